#pragma once
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class GameObject;
struct ObjectToken;

// Pixels of an image in RGBA order (8 bits each), row by row from the top.
struct ImageData {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
    std::uint64_t id = 0;  // unique per image, for texture caching by the backend
    static std::uint64_t next_id();
};

// Immediate-mode drawing in output pixels (origin top left), used by the world renderer and the UI.
// One implementation serves the SDL window and the offscreen surface.
class Painter {
public:
    virtual ~Painter() = default;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void clear(Color c) = 0;
    virtual void fill_rect(Rect r, Color c) = 0;
    // A simple polygon (convex or not), filled.
    virtual void fill_polygon(const std::vector<Vec2>& points, Color c) = 0;
    // A list of triangles, three points each.
    virtual void fill_triangles(const std::vector<Vec2>& vertices, Color c) = 0;
    virtual void fill_circle(Vec2 center, float radius, Color c) = 0;
    // A simple polygon filled with a repeating picture: texel (0, 0) at `origin`, each texel `scale`
    // output pixels wide. Painters without pictured fills use the flat colour.
    virtual void fill_polygon_tiled(const std::vector<Vec2>& points, const ImageData& tile, Vec2 origin,
                                    float scale, Color flat) {
        (void)tile, (void)origin, (void)scale;
        fill_polygon(points, flat);
    }
    // A rectangle shading from `top` to `bottom`.
    virtual void fill_vertical_gradient(Rect r, Color top, Color bottom) {
        constexpr int kBands = 48;
        for (int i = 0; i < kBands; ++i) {
            const float t = (static_cast<float>(i) + 0.5f) / kBands;
            fill_rect({r.x, r.y + r.h * static_cast<float>(i) / kBands, r.w, r.h / kBands + 1},
                      Color::lerp(top, bottom, t));
        }
    }
    virtual void draw_line(Vec2 a, Vec2 b, float width, Color c) = 0;
    // An image stretched into dst, rotated by degrees (counter-clockwise on screen) about dst's centre.
    virtual void draw_image(const ImageData& img, Rect dst, float rotation_deg, Color tint, bool flip_x) = 0;
    // Text in the DejaVu fonts; size in pixels.
    virtual Vec2 measure_text(const std::string& utf8, int px_size, bool bold) = 0;
    virtual void draw_text(const std::string& utf8, int px_size, bool bold, Vec2 top_left, Color c) = 0;
    // One text drawn several times, back to front, each copy shifted by its offset in its colour (an
    // outline and a shadow under the text itself, for instance). Painters may keep the stack as one
    // picture, blended at the alpha of the last copy.
    struct TextCopy {
        Vec2 offset;
        Color color;
    };
    virtual void draw_text_stack(const std::string& utf8, int px_size, bool bold, Vec2 top_left,
                                 const std::vector<TextCopy>& copies) {
        for (const TextCopy& c : copies)
            draw_text(utf8, px_size, bold, {top_left.x + c.offset.x, top_left.y + c.offset.y}, c.color);
    }
    // Restricts drawing to a rectangle; null lifts the restriction.
    virtual void set_clip(const Rect* r) = 0;

    // Kept pictures of parts of a frame that come back unchanged (the still parts of a screen): a painter
    // that keeps them draws the picture kept under `key` (over what is there, as the calls it was drawn
    // from would), or, between begin_picture and end_picture, draws the calls into a new picture of the
    // whole-pixel rectangle `bounds` and then that picture. Painters that keep none return false and are
    // drawn into directly. A picture not drawn for a few frames is let go.
    virtual bool draw_kept_picture(std::uint64_t key) {
        (void)key;
        return false;
    }
    virtual bool begin_picture(std::uint64_t key, Rect bounds) {
        (void)key, (void)bounds;
        return false;
    }
    virtual void end_picture() {}

    // The object being drawn (null: none), named when one of its drawing calls is refused. The render
    // system and the canvases set it around each object they draw.
    void set_subject(const GameObject* o) { subject_ = o; }
    const GameObject* subject() const { return subject_; }

protected:
    // A drawing call with a coordinate, size or angle that is not a finite number draws nothing: it is
    // refused with one warning for each object it came from, and the rest of the frame draws as usual.
    // True when `ok` is false, so that a call reads `if (refused(finite(...), "fill_rect")) return;`.
    bool refused(bool ok, const char* call);
    static bool finite(float v) { return std::isfinite(v); }
    static bool finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }
    static bool finite(Rect r) {
        return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
    }
    static bool finite(const std::vector<Vec2>& pts);

private:
    const GameObject* subject_ = nullptr;
    // The objects warned about, by their liveness cells: an object made later in a freed object's place
    // is warned about afresh.
    std::vector<std::weak_ptr<const ObjectToken>> refused_subjects_;
    bool refused_frame_ = false;  // the warning for calls made outside any object was written
};

// Layers drawn after the world each frame, lowest order first (the UI canvases, the video overlay).
// Returns an id for remove_overlay_layer. Without a render module the layers are never drawn.
int add_overlay_layer(int order, std::function<void(Painter&)> draw);
void remove_overlay_layer(int id);
// Size of the output in pixels (1280x720 headless; the window's size otherwise).
Vec2 screen_size();

// The largest centred area of the 1280x720 reference shape inside an output, with bars on the two
// sides or above and below when the output's shape differs: the UI is drawn there, and pointers are read
// through the same scale and offset, so a click lands on what is drawn under it.
struct Letterbox {
    static constexpr float kReferenceWidth = 1280.f;
    static constexpr float kReferenceHeight = 720.f;
    float scale = 1;  // output pixels per reference pixel
    Vec2 offset;      // output position of the reference screen's top left corner

    static Letterbox of(Vec2 output_size);
    // Reference screen pixels (origin top left) <-> output pixels.
    Vec2 to_output(Vec2 reference) const { return offset + reference * scale; }
    Vec2 to_reference(Vec2 output) const { return (output - offset) / scale; }
    // The area in output pixels.
    Rect area() const { return {offset.x, offset.y, kReferenceWidth * scale, kReferenceHeight * scale}; }
};

}  // namespace engine
