/*
 * Opens fonts through SDL_ttf at a given pixel size, picks a face that suits a text's characters
 * and measures texts with it. Each font is kept by size and weight, and for the CJK faces by face
 * index too, until the destructor closes it; callers borrow the pointers and must not close them.
 */
#include "engine/render/FontSet.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/core/Log.h"

namespace engine {

FontSet::FontSet() {
    if (!TTF_WasInit()) TTF_Init();
}

FontSet::~FontSet() {
    for (auto& [k, f] : fonts_)
        if (f) TTF_CloseFont(f);
    for (auto& [k, f] : cjk_fonts_)
        if (f) TTF_CloseFont(f);
}

TTF_Font* FontSet::font(int px, bool bold) {
    px = std::clamp(px, 1, 512);
    auto key = std::make_pair(px, bold);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    std::string path = std::string(BR_FONT_DIR) + (bold ? "/DejaVuSans-Bold.ttf" : "/DejaVuSans.ttf");
    TTF_Font* f = TTF_OpenFont(path.c_str(), px);
    if (!f && !font_warned_) {
        font_warned_ = true;
        Log::warning("font not found: " + path);
    }
    // A failed open is stored as null too, so a missing file is tried once per size and weight.
    fonts_[key] = f;
    return f;
}

namespace {
std::vector<std::uint32_t> decode_utf8(const std::string& s) {
    std::vector<std::uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        auto c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the sequence length; a stray byte counts as one
        // character. Bytes E4 B8 AD yield 4, then 0x138, then 0x4E2D. A sequence cut off by the
        // end of the text yields the bits read so far.
        int n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        std::uint32_t cp = n == 1 ? c : n == 2 ? (c & 0x1f) : n == 3 ? (c & 0x0f) : (c & 0x07);
        for (int k = 1; k < n && i + static_cast<size_t>(k) < s.size(); ++k)
            cp = (cp << 6) | (static_cast<unsigned char>(s[i + static_cast<size_t>(k)]) & 0x3f);
        out.push_back(cp);
        i += static_cast<size_t>(n);
    }
    return out;
}
}  // namespace

TTF_Font* FontSet::font_for(const std::string& utf8, int px, bool bold) {
    TTF_Font* base = font(px, bold);
    if (!base) return base;
    // DejaVu has no Chinese, Japanese or Korean glyphs: such texts use the Noto CJK collection.
    int face = -1;
    for (std::uint32_t cp : decode_utf8(utf8)) {
        if (cp < 0x2E80 || TTF_GlyphIsProvided32(base, cp)) continue;
        // Hangul overrides everything, kana overrides only the Chinese choice, and ideographs
        // choose only when nothing else has. An ideograph followed by kana thus goes from face 2
        // to 0, and the reverse order stays at 0.
        if (cp >= 0xAC00 && cp <= 0xD7AF)
            face = 1;  // Hangul: the Korean face
        else if (cp >= 0x3040 && cp <= 0x30FF)
            face = face == 1 ? 1 : 0;  // kana: the Japanese face
        else if (face < 0)
            face = 2;  // other ideographs: simplified Chinese
    }
    if (face < 0) return base;
    // font() clamped only its own copy, so the size is limited again before it becomes a key.
    px = std::clamp(px, 1, 512);
    auto key = std::make_tuple(px, bold, face);
    auto it = cjk_fonts_.find(key);
    // A null entry records a collection that failed to open; the base font then stands in.
    if (it != cjk_fonts_.end()) return it->second ? it->second : base;
    std::string path = std::string("/usr/share/fonts/opentype/noto/") +
                       (bold ? "NotoSansCJK-Bold.ttc" : "NotoSansCJK-Regular.ttc");
    TTF_Font* f = TTF_OpenFontIndex(path.c_str(), px, face);
    cjk_fonts_[key] = f;
    return f ? f : base;
}

Vec2 FontSet::measure(const std::string& utf8, int px, bool bold) {
    TTF_Font* f = font_for(utf8, px, bold);
    if (!f || utf8.empty()) return {0, f ? static_cast<float>(TTF_FontHeight(f)) : 0.f};
    int w = 0, h = 0;
    TTF_SizeUTF8(f, utf8.c_str(), &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

}  // namespace engine
