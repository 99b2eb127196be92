/*
 * Draws the Painter primitives through an SDL renderer that it borrows. Polygons, circles and
 * lines are all cut into triangles and end in fill_triangles, which is where an empty clip stops
 * them. Images and texts become textures on first use, are kept in two maps and are tinted at each
 * draw. Every draw stamps its texture with the current frame number, and end_frame advances that
 * number and evicts stale entries, so it has to run once per frame for the caches to shrink.
 */
#include "engine/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Triangulate.h"

namespace engine {

namespace {
// Clamping first keeps the cast in range, and the added half rounds to nearest: 0.5 gives 127.5 +
// 0.5 = 128.
Uint8 to8(float v) { return static_cast<Uint8>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }
SDL_Color to_sdl(Color c) { return {to8(c.r), to8(c.g), to8(c.b), to8(c.a)}; }

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* r) : renderer_(r) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

SdlPainter::~SdlPainter() {
    // Textures belong to the SDL renderer that made them, so the painter must be destroyed before
    // that renderer is.
    for (auto& [k, t] : images_) SDL_DestroyTexture(t.tex);
    for (auto& [k, t] : texts_) SDL_DestroyTexture(t.tex);
}

int SdlPainter::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlPainter::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlPainter::clear(Color c) {
    SDL_Color s = to_sdl(c);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_RenderClear(renderer_);
    // The fills set only a draw colour and rely on this mode being BLEND, so translucent colours
    // need it restored here.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlPainter::fill_rect(Rect r, Color c) {
    if (clip_empty_) return;
    if (c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    SDL_Color s = to_sdl(c);
    SDL_SetRenderDrawColor(renderer_, s.r, s.g, s.b, s.a);
    SDL_FRect fr{r.x, r.y, r.w, r.h};
    SDL_RenderFillRectF(renderer_, &fr);
}

void SdlPainter::fill_triangles(const std::vector<Vec2>& v, Color c) {
    if (clip_empty_) return;
    if (c.a <= 0 || v.size() < 3) return;
    SDL_Color s = to_sdl(c);
    std::vector<SDL_Vertex> verts;
    verts.reserve(v.size());
    // Steps by whole triangles and ignores leftover vertices: 7 points give two triangles, and the
    // last point is dropped.
    for (size_t i = 0; i + 2 < v.size(); i += 3)
        for (size_t k = 0; k < 3; ++k) verts.push_back({{v[i + k].x, v[i + k].y}, s, {0, 0}});
    SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), nullptr, 0);
}

void SdlPainter::fill_polygon(const std::vector<Vec2>& pts, Color c) {
    if (pts.size() < 3 || c.a <= 0) return;
    // A convex outline can be fanned from its first point, giving n - 2 triangles: 5 points make 3
    // triangles, or 9 vertices. A concave one would spill outside its outline that way, so it goes
    // through triangulate.
    if (geometry::is_convex(pts)) {
        std::vector<Vec2> tris;
        tris.reserve((pts.size() - 2) * 3);
        for (size_t i = 1; i + 1 < pts.size(); ++i) tris.insert(tris.end(), {pts[0], pts[i], pts[i + 1]});
        fill_triangles(tris, c);
    } else {
        fill_triangles(geometry::triangulate(pts), c);
    }
}

void SdlPainter::fill_circle(Vec2 center, float radius, Color c) {
    if (radius <= 0 || c.a <= 0) return;
    // Segments grow with the radius within limits: radius 10 gets the minimum of 12, radius 40
    // gets 30 and radius 200 is capped at 96.
    int seg = std::clamp(static_cast<int>(radius * 0.75f), 12, 96);
    std::vector<Vec2> tris;
    tris.reserve(static_cast<size_t>(seg) * 3);
    const Vec2 first{center.x + radius, center.y};
    Vec2 prev = first;
    for (int i = 1; i <= seg; ++i) {
        float a = static_cast<float>(i) * 6.2831853f / static_cast<float>(seg);
        // The fan closes on its first point exactly: a rounded last point leaves a sliver along the
        // first edge that shows as a line through translucent circles.
        Vec2 cur = i == seg ? first : Vec2{center.x + radius * std::cos(a), center.y + radius * std::sin(a)};
        tris.insert(tris.end(), {center, prev, cur});
        prev = cur;
    }
    fill_triangles(tris, c);
}

void SdlPainter::draw_line(Vec2 a, Vec2 b, float w, Color c) {
    Vec2 d = (b - a).normalized();
    if (d.sqr_length() == 0 || w <= 0) return;
    // Half the width along the line's normal, applied to both sides: a horizontal line of width 4
    // reaches 2 pixels above and below. The ends are cut square at a and b.
    Vec2 n{-d.y * w * 0.5f, d.x * w * 0.5f};
    fill_triangles({a + n, b + n, b - n, a + n, b - n, a - n}, c);
}

void SdlPainter::draw_image(const ImageData& img, Rect dst, float rotation_deg, Color tint, bool flip_x) {
    if (clip_empty_) return;
    if (img.width <= 0 || img.height <= 0 ||
        img.rgba.size() < static_cast<size_t>(img.width * img.height * 4))
        return;
    // A nonzero id lets separate ImageData objects share one texture; without an id the object's
    // address identifies it.
    std::uint64_t key = img.id ? img.id : reinterpret_cast<std::uintptr_t>(&img);
    auto it = images_.find(key);
    if (it == images_.end()) {
        SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             img.width, img.height);
        if (!tex) return;
        SDL_UpdateTexture(tex, nullptr, img.rgba.data(), img.width * 4);
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        it = images_.emplace(key, CachedTexture{tex, img.width, img.height, frame_}).first;
    }
    it->second.last_used = frame_;
    SDL_Color s = to_sdl(tint);
    // The tint is state of the shared texture, so it is set before every copy; otherwise the
    // previous draw's colour would carry over.
    SDL_SetTextureColorMod(it->second.tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(it->second.tex, s.a);
    SDL_FRect fr{dst.x, dst.y, dst.w, dst.h};
    // SDL turns clockwise for positive angles, hence the minus sign: a positive rotation_deg turns
    // counter-clockwise on screen. The null centre makes it turn about the middle of dst.
    SDL_RenderCopyExF(renderer_, it->second.tex, nullptr, &fr, -rotation_deg, nullptr,
                      flip_x ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
}

Vec2 SdlPainter::measure_text(const std::string& utf8, int px, bool bold) {
    return fonts_.measure(utf8, px, bold);
}

void SdlPainter::draw_text(const std::string& utf8, int px, bool bold, Vec2 top_left, Color c) {
    if (clip_empty_) return;
    if (utf8.empty() || c.a <= 0) return;
    auto key = std::make_tuple(utf8, px, bold);
    auto it = texts_.find(key);
    if (it == texts_.end()) {
        TTF_Font* f = fonts_.font_for(utf8, px, bold);
        if (!f) return;
        // Rendered in white so that the colour mod below can produce any colour. That is why
        // colour is not part of the key, and a text that only changes colour reuses its texture.
        SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return;
        SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, s);
        // The size is read before the surface is freed, and the text is later drawn at exactly
        // this size.
        int w = s->w, h = s->h;
        SDL_FreeSurface(s);
        if (!tex) return;
        SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
        it = texts_.emplace(key, CachedTexture{tex, w, h, frame_}).first;
    }
    it->second.last_used = frame_;
    SDL_Color s = to_sdl(c);
    SDL_SetTextureColorMod(it->second.tex, s.r, s.g, s.b);
    SDL_SetTextureAlphaMod(it->second.tex, s.a);
    SDL_FRect fr{top_left.x, top_left.y, static_cast<float>(it->second.w), static_cast<float>(it->second.h)};
    SDL_RenderCopyF(renderer_, it->second.tex, nullptr, &fr);
}

void SdlPainter::set_clip(const Rect* r) {
    // Reset first, so that any later call, including one with null, ends an empty clip.
    clip_empty_ = false;
    if (!r) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    SDL_Rect sr{static_cast<int>(std::floor(r->x)), static_cast<int>(std::floor(r->y)),
                static_cast<int>(std::ceil(r->w)), static_cast<int>(std::ceil(r->h))};
    // SDL reads an empty rectangle as "no clipping", so an empty clip is kept here instead.
    if (sr.w <= 0 || sr.h <= 0) {
        // SDL keeps its previous clip rectangle here; the drawing methods test this flag instead,
        // while clear does not.
        clip_empty_ = true;
        return;
    }
    SDL_RenderSetClipRect(renderer_, &sr);
}

void SdlPainter::end_frame() {
    ++frame_;
    // Texts change often (counters, timers); drop the ones not drawn for a few seconds.
    for (auto it = texts_.begin(); it != texts_.end();) {
        // The age is in frames, not seconds: a text last drawn in frame 10 goes when frame_
        // reaches 311. At 60 frames a second that is about five seconds.
        if (frame_ - it->second.last_used > 300) {
            SDL_DestroyTexture(it->second.tex);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = images_.begin(); it != images_.end();) {
        // Images stay six times longer than texts before they have to be uploaded again.
        if (frame_ - it->second.last_used > 1800) {
            SDL_DestroyTexture(it->second.tex);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
