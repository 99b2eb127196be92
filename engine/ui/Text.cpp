/*
 * Breaks a label into lines, aligns them in its rectangle and draws them with their effect layers.
 * draw measures with the painter in output pixels, while layout_lines and preferred_size use an
 * estimated width in reference pixels, so their line breaks can differ from those on screen. Both
 * paths share break_lines and differ in the measure they pass.
 */
#include "engine/ui/Text.h"

#include <cmath>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/RectTransform.h"

namespace engine {

namespace {
using Measure = std::function<float(const std::string&)>;

// Number of code points in a UTF-8 string (continuation bytes are not counted).
size_t code_points(const std::string& s) {
    // Bytes of the form 10xxxxxx continue a character, so a two-byte letter counts once.
    size_t n = 0;
    for (unsigned char ch : s)
        if ((ch & 0xC0) != 0x80) ++n;
    return n;
}

// Breaks at "\n", then (with a width limit) between words; a word wider than the limit stays whole.
std::vector<std::string> break_lines(const std::string& text, float max_width, const Measure& measure) {
    // Gets at least one entry, even for empty text, and a trailing line break adds an empty last
    // line. draw relies on this when it subtracts 1 from the line count.
    std::vector<std::string> out;
    size_t start = 0;
    while (true) {
        size_t nl = text.find('\n', start);
        std::string para = text.substr(start, nl == std::string::npos ? std::string::npos : nl - start);
        if (!para.empty() && para.back() == '\r') para.pop_back();
        if (max_width <= 0 || measure(para) <= max_width) {
            out.push_back(para);
        } else {
            std::string line;
            size_t i = 0;
            // Fills each line greedily: with a limit of 10 and one unit per character, "hello big
            // world" gives "hello big" and "world". i may equal the size after a trailing space,
            // where substr still returns an empty word.
            while (i <= para.size()) {
                size_t sp = para.find(' ', i);
                std::string word = para.substr(i, sp == std::string::npos ? std::string::npos : sp - i);
                std::string candidate = line.empty() ? word : line + " " + word;
                if (!line.empty() && measure(candidate) > max_width) {
                    out.push_back(line);
                    line = word;
                } else {
                    line = candidate;
                }
                if (sp == std::string::npos) break;
                i = sp + 1;
            }
            out.push_back(line);
        }
        if (nl == std::string::npos) break;
        start = nl + 1;
    }
    return out;
}

// Without a painter at hand: DejaVu Sans averages a little over half an em per character.
float estimate_width(const std::string& s, int size, bool bold) {
    return static_cast<float>(code_points(s)) * static_cast<float>(size) * (bold ? 0.62f : 0.56f);
}
}  // namespace

std::vector<std::string> Text::layout_lines() const {
    RectTransform* rt = rect_transform();
    // Zero means no width limit to break_lines.
    float width = (wrap_ && rt) ? rt->rect().w : 0;
    return break_lines(text_, width,
                       [&](const std::string& s) { return estimate_width(s, font_size_, bold_); });
}

Vec2 Text::preferred_size() const {
    auto lines = layout_lines();
    float w = 0;
    for (auto& l : lines) w = std::max(w, estimate_width(l, font_size_, bold_));
    // Two lines at size 14 with spacing 1 give 2 * 14 * 1.17 = 32.76.
    return {w, static_cast<float>(lines.size()) * static_cast<float>(font_size_) * 1.17f * line_spacing_};
}

void Text::draw(UiDrawContext& ctx) const {
    RectTransform* rt = rect_transform();
    if (!rt || text_.empty()) return;
    Color c = draw_color(ctx);
    if (c.a <= 0) return;
    Vec3 ls = transform()->lossy_scale();
    float sy = std::fabs(ls.y), sx = std::fabs(ls.x);
    // The font size follows the vertical scale only: size 14 at output scale 1.5 and object scale
    // 1 gives 21 pixels. A result that rounds to 0 draws nothing.
    int px = static_cast<int>(std::lround(static_cast<float>(font_size_) * ctx.scale * sy));
    if (px < 1) return;
    Painter& p = ctx.painter;
    Rect r = rt->rect();
    // The rectangle in output pixels (text is not turned with its object).
    Vec2 centre = ctx.to_output(rt->local_to_screen(r.center()));
    // Brought to output pixels because the painter's measurements at px are compared with it.
    float w = r.w * sx * ctx.scale, h = r.h * sy * ctx.scale;
    Rect box{centre.x - w / 2, centre.y - h / 2, w, h};

    auto lines = break_lines(text_, wrap_ ? w : 0,
                             [&](const std::string& s) { return p.measure_text(s, px, bold_).x; });
    float line_h = p.measure_text("Ag", px, bold_).y;
    if (line_h <= 0) line_h = static_cast<float>(px) * 1.17f;
    float step = line_h * line_spacing_;
    // Spacing applies between lines and not after the last: three lines of height 20 with spacing
    // 1.5 take 2 * 30 + 20 = 80.
    float total = step * static_cast<float>(lines.size() - 1) + line_h;
    int a = static_cast<int>(alignment_);
    // Relies on the order of TextAnchor, three columns per row: MiddleRight is 5, so row 1 and
    // column 2.
    int row = a / 3, col = a % 3;
    float y = row == 0 ? box.y : (row == 1 ? box.y + (box.h - total) / 2 : box.y + box.h - total);

    std::vector<Painter::TextCopy> copies;
    for (const EffectLayer& l : effect_layers(ctx, c)) copies.push_back({l.offset, l.color});
    for (const std::string& line : lines) {
        if (!line.empty()) {
            float lw = p.measure_text(line, px, bold_).x;
            float x = col == 0 ? box.x : (col == 1 ? box.x + (box.w - lw) / 2 : box.x + box.w - lw);
            // A single layer is drawn directly with its offset added here; otherwise the painter
            // gets all layers and the plain position.
            if (copies.size() == 1)
                p.draw_text(line, px, bold_, {x + copies[0].offset.x, y + copies[0].offset.y},
                            copies[0].color);
            else
                p.draw_text_stack(line, px, bold_, {x, y}, copies);
        }
        // Empty lines draw nothing but still take up their height.
        y += step;
    }
}

}  // namespace engine
