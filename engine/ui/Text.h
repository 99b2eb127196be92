#pragma once
#include <string>
#include <vector>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

// The outline and shadow of a label (see Graphic).
using TextEffect = GraphicEffect;

// A UTF-8 label in the DejaVu fonts. "\n" breaks a line; with wrapping on, lines also break between
// words to fit the rectangle's width. Text that does not fit in height overflows the rectangle.
class Text : public Graphic {
    ENGINE_COMPONENT(Text)
public:
    const std::string& text() const { return text_; }
    // A label set to the text it shows keeps it as it is (the HUD sets its labels every frame).
    void set_text(const std::string& t) {
        if (t != text_) text_ = t;
    }
    void set_text(std::string&& t) {
        if (t != text_) text_ = std::move(t);
    }
    int font_size() const { return font_size_; }
    void set_font_size(int s) { font_size_ = s; }
    bool bold() const { return bold_; }
    void set_bold(bool b) { bold_ = b; }
    TextAnchor alignment() const { return alignment_; }
    void set_alignment(TextAnchor a) { alignment_ = a; }
    bool wrap() const { return wrap_; }
    void set_wrap(bool w) { wrap_ = w; }
    float line_spacing() const { return line_spacing_; }
    void set_line_spacing(float s) { line_spacing_ = s; }

    // The lines as laid out for the current rectangle width (reference pixels).
    std::vector<std::string> layout_lines() const;
    // Width and height of the laid-out text in reference pixels.
    Vec2 preferred_size() const;

    void draw(UiDrawContext& ctx) const override;

private:
    std::string text_;
    int font_size_ = 14;
    bool bold_ = false;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    bool wrap_ = true;
    float line_spacing_ = 1;
};

}  // namespace engine
