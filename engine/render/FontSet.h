#pragma once
#include <map>
#include <string>
#include <tuple>
#include <utility>

#include "engine/core/Math.h"

typedef struct _TTF_Font TTF_Font;

namespace engine {

// The fonts the painters draw texts with, opened once per size: DejaVu Sans (regular and bold), and the
// Noto CJK faces for texts in Chinese, Japanese or Korean.
class FontSet {
public:
    FontSet();
    ~FontSet();
    FontSet(const FontSet&) = delete;
    FontSet& operator=(const FontSet&) = delete;

    TTF_Font* font(int px, bool bold);
    // The font that has the text's glyphs: DejaVu, or a Noto CJK face for Chinese, Japanese, Korean.
    TTF_Font* font_for(const std::string& utf8, int px, bool bold);
    // Size in pixels of one line of text; an empty text has the font's height.
    Vec2 measure(const std::string& utf8, int px, bool bold);

private:
    std::map<std::pair<int, bool>, TTF_Font*> fonts_;
    std::map<std::tuple<int, bool, int>, TTF_Font*> cjk_fonts_;
    bool font_warned_ = false;
};

}  // namespace engine
