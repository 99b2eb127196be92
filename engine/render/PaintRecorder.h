#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

namespace engine {

// A painter that keeps the calls made to it, to be drawn later into another painter, with a hash of each
// stretch of calls (what they draw, where, in which colour) and the output rectangle they touch. Sizes and
// text measures are those of the painter it stands in for.
class PaintRecorder : public Painter {
public:
    explicit PaintRecorder(Painter& target) : target_(target) {}

    int width() const override { return target_.width(); }
    int height() const override { return target_.height(); }
    void clear(Color c) override;
    void fill_rect(Rect r, Color c) override;
    void fill_polygon(const std::vector<Vec2>& points, Color c) override;
    void fill_triangles(const std::vector<Vec2>& vertices, Color c) override;
    void fill_circle(Vec2 center, float radius, Color c) override;
    void fill_polygon_tiled(const std::vector<Vec2>& points, const ImageData& tile, Vec2 origin, float scale,
                            Color flat) override;
    void fill_vertical_gradient(Rect r, Color top, Color bottom) override;
    void draw_line(Vec2 a, Vec2 b, float width, Color c) override;
    void draw_image(const ImageData& img, Rect dst, float rotation_deg, Color tint, bool flip_x) override;
    Vec2 measure_text(const std::string& utf8, int px_size, bool bold) override;
    void draw_text(const std::string& utf8, int px_size, bool bold, Vec2 top_left, Color c) override;
    void draw_text_stack(const std::string& utf8, int px_size, bool bold, Vec2 top_left,
                         const std::vector<TextCopy>& copies) override;
    void set_clip(const Rect* r) override;

    // The calls kept so far.
    std::size_t size() const { return calls_.size(); }
    // Hash of calls [from, to) and the clip in effect before the first of them.
    std::uint64_t hash(std::size_t from, std::size_t to) const;
    // The output rectangle (whole pixels, within the output) that calls [from, to) may touch.
    Rect bounds(std::size_t from, std::size_t to) const;
    // The clip in effect after call `index - 1` (before call `index`); null for none.
    const Rect* clip_before(std::size_t index) const;
    // Draws calls [from, to) into p, after setting the clip that was in effect before the first.
    void replay(Painter& p, std::size_t from, std::size_t to) const;
    void reset();

private:
    enum class Kind { Clear, Rect, Polygon, Triangles, Circle, Tiled, Gradient, Line, Image, Text, TextStack, Clip };
    struct Call {
        Kind kind;
        Rect rect;                // fill_rect, gradient, image dst, clip (when has_clip)
        Color color, color2;      // colour; gradient bottom; image tint
        std::vector<Vec2> points;  // shapes; a line's two ends; a circle's centre; text corner; tiled origin
        float value = 0;          // circle radius, line width, image rotation, tiled scale
        int px = 0;
        bool flag = false;        // bold; image flipped; clip set
        const ImageData* image = nullptr;
        std::string text;
        std::vector<TextCopy> copies;
        std::uint64_t hash = 0;
        Rect touched;             // output pixels the call may change
        int clip = -1;            // index of the clip call in effect, -1 for none
    };
    Call& add(Kind k);
    void finish(Call& c);
    void draw(Painter& p, const Call& c) const;

    Painter& target_;
    std::vector<Call> calls_;
    int clip_ = -1;  // the clip call in effect
};

}  // namespace engine
