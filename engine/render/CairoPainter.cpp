#include "engine/render/CairoPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"
#include "engine/render/PixelBlend.h"

namespace engine {

namespace {
constexpr double kPi = 3.14159265358979323846;

std::uint8_t to8(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

std::uint32_t pack_rgb(Color c) {
    return static_cast<std::uint32_t>(to8(c.r)) << 16 | static_cast<std::uint32_t>(to8(c.g)) << 8 | to8(c.b);
}
}  // namespace

CairoPainter::CairoPainter(int width, int height) : width_(std::max(1, width)), height_(std::max(1, height)) {
    make_target();
}

void CairoPainter::make_target() {
    // Into the outside pixels when the painter was given them, else into an image of its own.
    target_ = outside_pixels_ ? cairo_image_surface_create_for_data(outside_pixels_, CAIRO_FORMAT_ARGB32, width_,
                                                                    height_, outside_stride_)
                              : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width_, height_);
    cr_ = cairo_create(target_);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    if (erasing_) set_erasing(true);
    sdl_surface_ =
        SDL_CreateRGBSurfaceWithFormatFrom(cairo_image_surface_get_data(target_), width_, height_, 32,
                                           cairo_image_surface_get_stride(target_), SDL_PIXELFORMAT_ARGB8888);
    clip_empty_ = false;
    has_clip_ = false;
    if (cairo_surface_status(target_) != CAIRO_STATUS_SUCCESS || !sdl_surface_)
        Log::error("the drawing surface could not be made");
}

CairoPainter::CairoPainter(std::uint8_t* pixels, int width, int height, int stride)
    : width_(std::max(1, width)), height_(std::max(1, height)), outside_pixels_(pixels), outside_stride_(stride) {
    make_target();
}

CairoPainter::~CairoPainter() {
    for (auto& [k, t] : images_) cairo_surface_destroy(t.surface);
    for (auto& [k, t] : texts_) cairo_surface_destroy(t.surface);
    for (auto& [k, t] : scaled_)
        if (t.surface) cairo_surface_destroy(t.surface);
    for (auto& [k, t] : stacks_) cairo_surface_destroy(t.picture.surface);
    for (auto& [k, m] : masks_)
        if (m.surface) cairo_surface_destroy(m.surface);
    if (gradient_.surface) cairo_surface_destroy(gradient_.surface);
    for (auto& [k, t] : kept_) cairo_surface_destroy(t.surface);
    if (frame_cr_) {
        cairo_destroy(cr_);
        cairo_surface_destroy(drawing_.surface);
        cr_ = frame_cr_;
    }
    if (sdl_surface_) SDL_FreeSurface(sdl_surface_);
    cairo_destroy(cr_);
    cairo_surface_destroy(target_);
}

const std::uint8_t* CairoPainter::pixels() const {
    cairo_surface_flush(target_);
    return cairo_image_surface_get_data(target_);
}

int CairoPainter::stride() const { return cairo_image_surface_get_stride(target_); }

Color CairoPainter::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::clear();
    std::uint32_t v = 0;
    std::memcpy(&v, pixels() + static_cast<std::ptrdiff_t>(y) * stride() + static_cast<std::ptrdiff_t>(x) * 4,
                4);
    const float a = static_cast<float>(v >> 24) / 255.f;
    if (a <= 0) return Color::clear();
    auto ch = [&](int shift) { return std::min(1.f, static_cast<float>((v >> shift) & 0xff) / 255.f / a); };
    return {ch(16), ch(8), ch(0), a};
}

void CairoPainter::set_colour(Color c) {
    cairo_set_source_rgba(cr_, std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                          std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f));
}

void CairoPainter::set_erasing(bool on) {
    erasing_ = on;
    cairo_set_operator(cr_, on ? CAIRO_OPERATOR_DEST_OUT : CAIRO_OPERATOR_OVER);
}

void CairoPainter::clear(Color c) {
    cairo_save(cr_);
    cairo_reset_clip(cr_);
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    set_colour(c);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

void CairoPainter::fill_rect(Rect r, Color c) {
    if (refused(finite(r), "fill_rect")) return;
    if (clip_empty_ || c.a <= 0 || r.w <= 0 || r.h <= 0) return;
    set_colour(c);
    cairo_rectangle(cr_, r.x, r.y, r.w, r.h);
    cairo_fill(cr_);
}

namespace {
void trace_polygon(cairo_t* cr, const std::vector<Vec2>& pts, Vec2 shift) {
    cairo_move_to(cr, pts[0].x + shift.x, pts[0].y + shift.y);
    for (size_t i = 1; i < pts.size(); ++i) cairo_line_to(cr, pts[i].x + shift.x, pts[i].y + shift.y);
    cairo_close_path(cr);
}

// Each triangle turned the same way: with the non-zero rule overlaps fill once and shared edges leave
// no seam.
void trace_triangles(cairo_t* cr, const std::vector<Vec2>& v, Vec2 shift) {
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        Vec2 a = v[i] + shift, b = v[i + 1] + shift, d = v[i + 2] + shift;
        if ((b.x - a.x) * (d.y - a.y) - (b.y - a.y) * (d.x - a.x) < 0) std::swap(b, d);
        cairo_move_to(cr, a.x, a.y);
        cairo_line_to(cr, b.x, b.y);
        cairo_line_to(cr, d.x, d.y);
        cairo_close_path(cr);
    }
}

// A circle given as its centre and a point on its edge.
void trace_circle(cairo_t* cr, const std::vector<Vec2>& v, Vec2 shift) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, v[0].x + shift.x, v[0].y + shift.y, v[1].x - v[0].x, 0, 2 * kPi);
}

// Shapes up to this many pixels are kept as masks: the HUD's buttons, dials and icons.
constexpr float kMaskedShapeArea = 320.f * 320.f;

// A shape's extent in output pixels; false when it is too large to keep or not finite.
bool keepable_extent(char kind, const std::vector<Vec2>& pts, float& x0, float& y0, float& x1, float& y1) {
    x0 = pts[0].x, y0 = pts[0].y, x1 = x0, y1 = y0;
    for (const Vec2& p : pts) {
        x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
    }
    if (kind == 'c') {  // the circle's extent
        const float r = pts[1].x - pts[0].x;
        x0 = pts[0].x - r, y0 = pts[0].y - r, x1 = pts[0].x + r, y1 = pts[0].y + r;
    }
    return (x1 - x0) * (y1 - y0) <= kMaskedShapeArea && std::isfinite(x0 + y0 + x1 + y1);
}

// The key of a kept shape: its kind and points relative to the whole pixel (ox, oy), in sixteenths of a
// pixel.
std::string shape_key(char kind, const std::vector<Vec2>& pts, float ox, float oy) {
    std::string key(1, kind);
    key.reserve(1 + pts.size() * 8);
    for (const Vec2& p : pts) {
        const std::int32_t q[2] = {static_cast<std::int32_t>(std::lround((p.x - ox) * 16)),
                                   static_cast<std::int32_t>(std::lround((p.y - oy) * 16))};
        key.append(reinterpret_cast<const char*>(q), sizeof q);
    }
    return key;
}

// Blends one colour through a row's coverage.
void solid_row(const blend::Solid& src, std::uint32_t* row, const PolygonCoverage::Row& r) {
    for (std::size_t k = 0; k < r.count; ++k) {
        const PolygonCoverage::Span& s = r.spans[k];
        if (s.cover)
            src.row(row + s.x0, s.cover, s.x1 - s.x0);
        else
            src.run(row + s.x0, s.x1 - s.x0, s.value);
    }
}
}  // namespace

bool CairoPainter::fill_cached(char kind, const std::vector<Vec2>& pts, Trace trace, Color c) {
    float x0, y0, x1, y1;
    if (!keepable_extent(kind, pts, x0, y0, x1, y1)) return false;
    const float ox = std::floor(x0), oy = std::floor(y0);
    const std::string key = shape_key(kind, pts, ox, oy);
    Mask& m = masks_[key];
    if (!m.surface && !m.recurring) {
        // Seen once: drawn directly, and kept as a mask if it comes back in a later frame.
        m.last_used = frame_;
        m.recurring = true;
        return false;
    }
    if (!m.surface) {
        const int w = static_cast<int>(std::ceil(x1 - ox)) + 1, h = static_cast<int>(std::ceil(y1 - oy)) + 1;
        m.surface = cairo_image_surface_create(CAIRO_FORMAT_A8, w, h);
        cairo_t* cr = cairo_create(m.surface);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
        trace(cr, pts, {-ox, -oy});
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    m.last_used = frame_;
    set_colour(c);
    cairo_mask_surface(cr_, m.surface, ox, oy);
    return true;
}

void CairoPainter::fill_polygon(const std::vector<Vec2>& pts, Color c) {
    if (clip_empty_ || c.a <= 0 || pts.size() < 3) return;
    if (refused(finite(pts), "fill_polygon")) return;
    if (fill_direct(pts, false, c)) return;
    if (fill_cached('p', pts, trace_polygon, c)) return;
    set_colour(c);
    // Filled by the non-zero rule: no triangulation, and outlines that touch themselves fill whole.
    trace_polygon(cr_, pts, {0, 0});
    cairo_fill(cr_);
}

void CairoPainter::fill_triangles(const std::vector<Vec2>& v, Color c) {
    if (clip_empty_ || c.a <= 0 || v.size() < 3) return;
    if (refused(finite(v), "fill_triangles")) return;
    if (fill_direct(v, true, c)) return;
    if (fill_cached('t', v, trace_triangles, c)) return;
    set_colour(c);
    trace_triangles(cr_, v, {0, 0});
    cairo_fill(cr_);
}

void CairoPainter::fill_circle(Vec2 center, float radius, Color c) {
    if (refused(finite(center) && finite(radius), "fill_circle")) return;
    if (clip_empty_ || radius <= 0 || c.a <= 0) return;
    // Centres on a grid of quarter pixels: a circle that moves (a wheel, a cloud) comes back to one of
    // sixteen places within a pixel and is drawn through a kept mask instead of being traced again; an
    // eighth of a pixel off at most, which the anti-aliased edge does not show.
    center = {std::round(center.x * 4) / 4, std::round(center.y * 4) / 4};
    if (fill_circle_direct(center, radius, c)) return;
    const std::vector<Vec2> circle{center, {center.x + radius, center.y}};
    if (fill_cached('c', circle, trace_circle, c)) return;
    set_colour(c);
    trace_circle(cr_, circle, {0, 0});
    cairo_fill(cr_);
}

bool CairoPainter::direct_pixels(DirectPixels& out) {
    // An erasing fill goes through Cairo's operator: the straight fills only paint over.
    if (erasing_) return false;
    // Into the output or a kept picture (moved by whole pixels), so that both draw the same edge.
    cairo_surface_t* target = cairo_get_target(cr_);
    cairo_matrix_t ctm;
    cairo_get_matrix(cr_, &ctm);
    if (cairo_surface_get_type(target) != CAIRO_SURFACE_TYPE_IMAGE ||
        cairo_image_surface_get_format(target) != CAIRO_FORMAT_ARGB32 || ctm.xx != 1 || ctm.yx != 0 ||
        ctm.xy != 0 || ctm.yy != 1 || ctm.x0 != std::floor(ctm.x0) || ctm.y0 != std::floor(ctm.y0) ||
        std::fabs(ctm.x0) > 1e6 || std::fabs(ctm.y0) > 1e6)
        return false;
    cairo_surface_flush(target);
    out.surface = target;
    out.data = cairo_image_surface_get_data(target);
    out.stride = cairo_image_surface_get_stride(target);
    if (!out.data) return false;
    out.mx = static_cast<int>(ctm.x0), out.my = static_cast<int>(ctm.y0);
    out.box = {0, 0, cairo_image_surface_get_width(target), cairo_image_surface_get_height(target)};
    if (has_clip_) {
        out.box.x0 = std::max(out.box.x0, clip_x0_ + out.mx), out.box.y0 = std::max(out.box.y0, clip_y0_ + out.my);
        out.box.x1 = std::min(out.box.x1, clip_x1_ + out.mx), out.box.y1 = std::min(out.box.y1, clip_y1_ + out.my);
    }
    return true;
}

void CairoPainter::wrote(const DirectPixels& d, PixelBox t) {
    t = {std::max(t.x0, d.box.x0), std::max(t.y0, d.box.y0), std::min(t.x1, d.box.x1), std::min(t.y1, d.box.y1)};
    if (!t.empty()) cairo_surface_mark_dirty_rectangle(d.surface, t.x0, t.y0, t.x1 - t.x0, t.y1 - t.y0);
}

bool CairoPainter::fill_circle_direct(Vec2 center, float radius, Color c) {
    // Small circles keep the path fill: on a few pixels the distance says little about the coverage.
    if (!(radius >= 3.f && radius < 4096.f)) return false;
    DirectPixels d;
    if (!direct_pixels(d)) return false;
    const double cx = static_cast<double>(center.x) + d.mx, cy = static_cast<double>(center.y) + d.my, r = radius;
    const int y0 = std::max(d.box.y0, static_cast<int>(std::floor(cy - r)));
    const int y1 = std::min(d.box.y1, static_cast<int>(std::ceil(cy + r)));
    const int x0 = std::max(d.box.x0, static_cast<int>(std::floor(cx - r)));
    const int x1 = std::min(d.box.x1, static_cast<int>(std::ceil(cx + r)));
    if (y0 >= y1 || x0 >= x1) return true;
    const blend::Solid src(c);
    // A pixel whose centre lies d from the centre is covered r - d + 1/2 (clamped): whole within r - 1/2,
    // not at all from r + 1/2.
    const double outer = r + 0.5, inner = r - 0.5;
    for (int py = y0; py < y1; ++py) {
        const double dy = py + 0.5 - cy;
        if (std::fabs(dy) >= outer) continue;
        const double wo = std::sqrt(outer * outer - dy * dy);
        const double wi = std::fabs(dy) < inner ? std::sqrt(inner * inner - dy * dy) : -1;
        std::uint32_t* row = d.row(py);
        // Pixels by their centres: x + 1/2 within (cx - wo, cx + wo) is touched, within [cx - wi, cx + wi] whole.
        const int e0 = std::max(x0, static_cast<int>(std::ceil(cx - wo - 0.5)));
        const int e1 = std::min(x1, static_cast<int>(std::floor(cx + wo - 0.5)) + 1);
        int s0 = e1, s1 = e1;
        if (wi >= 0) {
            s0 = std::clamp(static_cast<int>(std::ceil(cx - wi - 0.5)), e0, e1);
            s1 = std::clamp(static_cast<int>(std::floor(cx + wi - 0.5)) + 1, s0, e1);
        }
        auto edge = [&](int x) {
            const double dx = x + 0.5 - cx;
            const double cover = std::clamp(r - std::sqrt(dx * dx + dy * dy) + 0.5, 0.0, 1.0);
            src.onto(row[x], static_cast<std::uint32_t>(cover * 255 + 0.5));
        };
        for (int x = e0; x < s0; ++x) edge(x);
        src.fill(row + s0, s1 - s0);
        for (int x = s1; x < e1; ++x) edge(x);
    }
    wrote(d, {x0, y0, x1, y1});
    return true;
}

bool CairoPainter::fill_direct(const std::vector<Vec2>& pts, bool triangles, Color c) {
    DirectPixels d;
    if (!direct_pixels(d)) return false;
    const blend::Solid src(c);
    auto blend_row = [&](const PolygonCoverage::Row& r) { solid_row(src, d.row(r.y), r); };
    auto trace = [&](Vec2 shift) {
        coverage_.clear();
        return triangles ? coverage_.add_triangles(pts, shift) : coverage_.add_outline(pts, shift);
    };
    // A shape that comes back at the same place within a pixel (the HUD's, frame after frame) is blended
    // from the coverage kept the second time it was seen; one seen once, or too large, is scanned.
    const char kind = triangles ? 't' : 'p';
    float x0, y0, x1, y1;
    if (keepable_extent(kind, pts, x0, y0, x1, y1)) {
        const float ox = std::floor(x0), oy = std::floor(y0);
        KeptShape& k = shapes_[shape_key(kind, pts, ox, oy)];
        k.last_used = frame_;
        const int ix = static_cast<int>(ox), iy = static_cast<int>(oy);
        if (k.recurring && k.coverage.empty()) {
            if (!trace({-ox, -oy})) return true;
            const PixelBox own = coverage_.bounds();
            // One that covers nothing is scanned below and recorded again if it comes back.
            k.coverage.record(coverage_, own, PolygonCoverage::Rule::NonZero, 0, 0);
        }
        if (!k.coverage.empty()) {
            k.coverage.replay(ix + d.mx, iy + d.my, d.box, blend_row);
            wrote(d, {ix + d.mx, iy + d.my, static_cast<int>(std::ceil(x1)) + 1 + d.mx,
                      static_cast<int>(std::ceil(y1)) + 1 + d.my});
            return true;
        }
        k.recurring = true;
    }
    if (!trace({static_cast<float>(d.mx), static_cast<float>(d.my)})) return true;
    coverage_.scan(d.box, PolygonCoverage::Rule::NonZero, blend_row);
    wrote(d, coverage_.bounds());
    return true;
}

bool CairoPainter::fill_tiled_direct(const std::vector<Vec2>& pts, const Cached& tile, Vec2 origin, float scale) {
    DirectPixels d;
    if (!direct_pixels(d)) return false;
    cairo_surface_flush(tile.surface);
    const std::uint8_t* texels = cairo_image_surface_get_data(tile.surface);
    const int tile_stride = cairo_image_surface_get_stride(tile.surface);
    if (!texels || tile.w <= 0 || tile.h <= 0) return false;
    coverage_.clear();
    if (!coverage_.add_outline(pts, {static_cast<float>(d.mx), static_cast<float>(d.my)})) return true;
    // The texel under each pixel's centre, in 16.16 fixed point as the nearest filter finds it: a pixel's
    // centre x + 1/2 lies (x + 1/2 - origin) / scale texels from texel (0, 0), and the texel is the one
    // that position falls in, a position on a boundary going to the texel before it.
    const std::int64_t unit = std::llround(65536.0 / static_cast<double>(scale));
    const std::int64_t wrap_x = static_cast<std::int64_t>(tile.w) << 16, wrap_y = static_cast<std::int64_t>(tile.h) << 16;
    auto start = [&](double o, int shift) {
        return std::llround(-(o + shift) / static_cast<double>(scale) * 65536.0) + (unit + 1) / 2 - 1;
    };
    const std::int64_t start_x = start(origin.x, d.mx), start_y = start(origin.y, d.my);
    auto wrapped = [](std::int64_t v, std::int64_t period) {
        v %= period;
        return v < 0 ? v + period : v;
    };
    // Every row takes the same texel columns: found once for the columns drawn into.
    const PixelBox area = coverage_.bounds();
    const int c0 = std::max(area.x0, d.box.x0), c1 = std::min(area.x1, d.box.x1);
    if (c0 >= c1) return true;
    columns_.resize(static_cast<std::size_t>(c1 - c0));
    std::int64_t vx = wrapped(start_x + unit * c0, wrap_x);
    for (int& column : columns_) {
        column = static_cast<int>(vx >> 16);
        vx += unit;
        while (vx >= wrap_x) vx -= wrap_x;
    }
    const int* texel_x = columns_.data() - c0;
    coverage_.scan({c0, d.box.y0, c1, d.box.y1}, PolygonCoverage::Rule::NonZero,
                   [&](const PolygonCoverage::Row& r) {
        const std::int64_t vy = wrapped(start_y + unit * r.y, wrap_y);
        const auto* texel_row =
            reinterpret_cast<const std::uint32_t*>(texels + static_cast<std::ptrdiff_t>(vy >> 16) * tile_stride);
        std::uint32_t* row = d.row(r.y);
        for (std::size_t k = 0; k < r.count; ++k) {
            const PolygonCoverage::Span& s = r.spans[k];
            if (!s.cover && s.value == 255) {
                if (tile.opaque) {
                    int x = s.x0;
                    for (; x + 4 <= s.x1; x += 4) {
                        const std::uint32_t a = texel_row[texel_x[x]], b = texel_row[texel_x[x + 1]],
                                            c = texel_row[texel_x[x + 2]], e = texel_row[texel_x[x + 3]];
                        row[x] = a, row[x + 1] = b, row[x + 2] = c, row[x + 3] = e;
                    }
                    for (; x < s.x1; ++x) row[x] = texel_row[texel_x[x]];
                    continue;
                }
                for (int x = s.x0; x < s.x1; ++x) {
                    const std::uint32_t t = texel_row[texel_x[x]];
                    row[x] = t >> 24 == 255 ? t : blend::over(row[x], t, 255);
                }
                continue;
            }
            for (int x = s.x0; x < s.x1; ++x) {
                const std::uint32_t m = s.cover ? s.cover[x - s.x0] : s.value;
                if (m != 0) row[x] = blend::over(row[x], texel_row[texel_x[x]], m);
            }
        }
    });
    wrote(d, area);
    return true;
}

void CairoPainter::draw_line(Vec2 a, Vec2 b, float w, Color c) {
    if (refused(finite(a) && finite(b) && finite(w), "draw_line")) return;
    if (clip_empty_ || w <= 0 || c.a <= 0 || (b - a).sqr_length() == 0) return;
    set_colour(c);
    cairo_set_line_width(cr_, w);
    cairo_set_line_cap(cr_, CAIRO_LINE_CAP_BUTT);
    cairo_move_to(cr_, a.x, a.y);
    cairo_line_to(cr_, b.x, b.y);
    cairo_stroke(cr_);
}

void CairoPainter::fill_polygon_tiled(const std::vector<Vec2>& pts, const ImageData& tile, Vec2 origin,
                                      float scale, Color flat) {
    if (clip_empty_ || pts.size() < 3) return;
    if (refused(finite(pts) && finite(origin) && finite(scale), "fill_polygon_tiled")) return;
    Cached* c =
        scale > 0 && tile.width > 0 && tile.height > 0 &&
                tile.rgba.size() >= static_cast<size_t>(tile.width) * static_cast<size_t>(tile.height) * 4
            ? image_surface(tile, Color::white())
            : nullptr;
    if (!c) {
        fill_polygon(pts, flat);
        return;
    }
    c->last_used = frame_;
    // The picture repeats, so the origin is taken to within one period of the output's corner: the
    // pattern's matrix is kept in 16.16 fixed point, and an origin more than 32768 pixels away (a world
    // origin some 800 units behind the camera) would leave nothing drawn.
    const double period_x = static_cast<double>(tile.width) * static_cast<double>(scale);
    const double period_y = static_cast<double>(tile.height) * static_cast<double>(scale);
    const double ox = std::isfinite(origin.x) ? std::fmod(static_cast<double>(origin.x), period_x) : 0.0;
    const double oy = std::isfinite(origin.y) ? std::fmod(static_cast<double>(origin.y), period_y) : 0.0;
    // Near one texel per pixel the nearest texel is as good as a blend, and much cheaper.
    const bool nearest = std::fabs(scale - 1.f) < 0.35f;
    if (nearest && fill_tiled_direct(pts, *c, {static_cast<float>(ox), static_cast<float>(oy)}, scale)) return;
    cairo_pattern_t* pattern = cairo_pattern_create_for_surface(c->surface);
    cairo_pattern_set_extend(pattern, CAIRO_EXTEND_REPEAT);
    cairo_pattern_set_filter(pattern, nearest ? CAIRO_FILTER_FAST : CAIRO_FILTER_GOOD);
    cairo_matrix_t m;
    cairo_matrix_init_scale(&m, 1.0 / static_cast<double>(scale), 1.0 / static_cast<double>(scale));
    cairo_matrix_translate(&m, -ox, -oy);
    cairo_pattern_set_matrix(pattern, &m);
    cairo_set_source(cr_, pattern);
    trace_polygon(cr_, pts, {0, 0});
    cairo_fill(cr_);
    cairo_pattern_destroy(pattern);
    recover();
}

void CairoPainter::fill_vertical_gradient(Rect r, Color top, Color bottom) {
    if (refused(finite(r), "fill_vertical_gradient")) return;
    if (clip_empty_ || r.w <= 0 || r.h <= 0) return;
    // Bands of whole rows, each one solid colour: the cheapest fill there is, and at three rows a band
    // no step shows.
    const int y0 = static_cast<int>(std::floor(r.y)), y1 = static_cast<int>(std::ceil(r.y + r.h));
    const double x0 = std::floor(r.x), x1 = std::ceil(r.x + r.w);
    const bool opaque = top.a >= 1 && bottom.a >= 1;
    constexpr int kRows = 3;
    auto band_colour = [&](int y) {
        return Color::lerp(top, bottom, std::clamp((static_cast<float>(y) + kRows / 2.f - r.y) / r.h, 0.f, 1.f));
    };
    auto bands = [&](cairo_t* cr, double dx, double dy) {
        for (int y = y0; y < y1; y += kRows) {
            const Color c = band_colour(y);
            cairo_set_source_rgba(cr, std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f),
                                  std::clamp(c.b, 0.f, 1.f), std::clamp(c.a, 0.f, 1.f));
            cairo_rectangle(cr, x0 + dx, y + dy, x1 - x0, std::min(kRows, y1 - y));
            cairo_fill(cr);
        }
    };
    if (!opaque || erasing_) {
        bands(cr_, 0, 0);
        return;
    }
    // Opaque bands replace what is under them: written straight into the pixels drawn into, one colour a
    // band, without reading what was there.
    DirectPixels d;
    if (direct_pixels(d)) {
        auto held = [](double v, int lo, int hi) { return static_cast<int>(std::clamp(v, double(lo), double(hi))); };
        const int left = held(x0 + d.mx, d.box.x0, d.box.x1), right = held(x1 + d.mx, d.box.x0, d.box.x1);
        // Only the bands that reach the rows drawn into, from the first of them.
        const long top_row = static_cast<long>(d.box.y0) - d.my, end_row = static_cast<long>(d.box.y1) - d.my;
        const long first = top_row > y0 ? y0 + (top_row - y0) / kRows * kRows : y0;
        for (long y = first; y < std::min<long>(y1, end_row) && left < right; y += kRows) {
            const std::uint32_t pixel = blend::Solid(band_colour(static_cast<int>(y))).pixel;
            const long from = std::max(y, top_row), to = std::min({y + kRows, static_cast<long>(y1), end_row});
            for (long row = from; row < to; ++row)
                blend::fill_pixels(d.row(static_cast<int>(row + d.my)) + left, right - left, pixel);
        }
        wrote(d, {left, y0 + d.my, right, y1 + d.my});
        return;
    }
    // Else the picture does not depend on what is under the bands: the same gradient (a sky, every frame)
    // is drawn once into a picture of its own and then copied.
    const int w = static_cast<int>(x1 - x0), h = y1 - y0;
    Gradient key{x0, static_cast<double>(y0), w, h, r, top, bottom};
    if (!gradient_.surface || !(gradient_ == key)) {
        if (gradient_.surface) cairo_surface_destroy(gradient_.surface);
        key.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::max(1, w), std::max(1, h));
        cairo_t* cr = cairo_create(key.surface);
        cairo_set_operator(cr, CAIRO_OPERATOR_SOURCE);
        bands(cr, -x0, -y0);
        cairo_destroy(cr);
        gradient_ = key;
    }
    cairo_set_operator(cr_, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_surface(cr_, gradient_.surface, x0, y0);
    cairo_rectangle(cr_, x0, y0, w, h);
    cairo_fill(cr_);
    set_erasing(erasing_);  // the operator the other calls draw with
}

CairoPainter::Cached* CairoPainter::image_surface(const ImageData& img, Color tint) {
    const std::uint32_t rgb = pack_rgb(tint);
    std::uint64_t id = img.id ? img.id : reinterpret_cast<std::uintptr_t>(&img);
    auto key = std::make_pair(id, rgb);
    auto it = images_.find(key);
    if (it != images_.end()) return &it->second;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, img.width, img.height);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return nullptr;
    }
    cairo_surface_flush(s);
    std::uint8_t* data = cairo_image_surface_get_data(s);
    const int stride = cairo_image_surface_get_stride(s);
    const std::uint32_t tr = (rgb >> 16) & 0xff, tg = (rgb >> 8) & 0xff, tb = rgb & 0xff;
    bool opaque = true;
    for (int y = 0; y < img.height; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(data + static_cast<std::ptrdiff_t>(y) * stride);
        const std::uint8_t* in =
            img.rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(img.width) * 4;
        for (int x = 0; x < img.width; ++x, in += 4) {
            // Tinted (multiplied) and premultiplied, rounded to the nearest value.
            const std::uint32_t a = in[3];
            opaque = opaque && a == 255;
            auto ch = [&](std::uint32_t v, std::uint32_t t) { return (v * t * a + 32512) / 65025; };
            row[x] = a << 24 | ch(in[0], tr) << 16 | ch(in[1], tg) << 8 | ch(in[2], tb);
        }
    }
    cairo_surface_mark_dirty(s);
    return &images_.emplace(key, Cached{s, img.width, img.height, frame_, opaque}).first->second;
}

void CairoPainter::draw_image(const ImageData& img, Rect dst, float rotation_deg, Color tint, bool flip_x) {
    // A transform that is not finite would leave the drawing context failed for good.
    if (refused(finite(dst) && finite(rotation_deg), "draw_image")) return;
    // Below a thousandth of a pixel the image shows nothing, and its scale would not be invertible.
    if (clip_empty_ || tint.a <= 0 || dst.w < 1e-3f || dst.h < 1e-3f) return;
    if (img.width <= 0 || img.height <= 0 ||
        img.rgba.size() < static_cast<size_t>(img.width) * static_cast<size_t>(img.height) * 4)
        return;
    Cached* c = image_surface(img, tint);
    if (!c) return;
    c->last_used = frame_;
    if (rotation_deg == 0 && !flip_x && draw_scaled_copy(img, *c, dst, tint)) return;
    cairo_save(cr_);
    cairo_translate(cr_, dst.x + dst.w / 2, dst.y + dst.h / 2);
    // Counter-clockwise on screen is a negative angle with y running down.
    if (rotation_deg != 0) cairo_rotate(cr_, -static_cast<double>(rotation_deg) * kPi / 180.0);
    cairo_scale(cr_, (flip_x ? -1.0 : 1.0) * static_cast<double>(dst.w) / img.width,
                static_cast<double>(dst.h) / img.height);
    cairo_translate(cr_, -img.width / 2.0, -img.height / 2.0);
    cairo_set_source_surface(cr_, c->surface, 0, 0);
    cairo_pattern_t* source = cairo_get_source(cr_);
    cairo_pattern_set_filter(source, smooth_images_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
    // The edge pixels reach the image's edge instead of fading into the transparent outside.
    cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
    cairo_rectangle(cr_, 0, 0, img.width, img.height);
    if (tint.a >= 1) {
        cairo_fill(cr_);
    } else {
        cairo_clip(cr_);
        cairo_paint_with_alpha(cr_, std::clamp(tint.a, 0.f, 1.f));
    }
    cairo_restore(cr_);
}

bool CairoPainter::draw_scaled_copy(const ImageData& img, Cached& c, Rect dst, Color tint) {
    auto whole = [](float v) { return std::fabs(v - std::round(v)) < 1e-3f; };
    if (!whole(dst.x) || !whole(dst.y) || !whole(dst.w) || !whole(dst.h)) return false;
    const int w = static_cast<int>(std::lround(dst.w)), h = static_cast<int>(std::lround(dst.h));
    if ((w == img.width && h == img.height) || static_cast<long>(w) * h > 4096L * 4096L) return false;
    const auto key = std::make_tuple(img.id ? img.id : reinterpret_cast<std::uintptr_t>(&img), pack_rgb(tint), w,
                                     h, smooth_images_);
    Cached& s = scaled_[key];
    s.last_used = frame_;
    if (!s.surface) {
        if (s.w == 0) {  // seen once: drawn directly this time
            s.w = -1;
            return false;
        }
        // The copy is drawn as the image itself would be at this place: the same scale, filter and edges.
        s.surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        s.w = w, s.h = h;
        cairo_t* cr = cairo_create(s.surface);
        cairo_scale(cr, static_cast<double>(w) / img.width, static_cast<double>(h) / img.height);
        cairo_set_source_surface(cr, c.surface, 0, 0);
        cairo_pattern_t* source = cairo_get_source(cr);
        cairo_pattern_set_filter(source, smooth_images_ ? CAIRO_FILTER_BILINEAR : CAIRO_FILTER_NEAREST);
        cairo_pattern_set_extend(source, CAIRO_EXTEND_PAD);
        cairo_rectangle(cr, 0, 0, img.width, img.height);
        cairo_fill(cr);
        cairo_destroy(cr);
    }
    const double x = std::round(dst.x), y = std::round(dst.y);
    cairo_set_source_surface(cr_, s.surface, x, y);
    if (tint.a >= 1) {
        cairo_rectangle(cr_, x, y, w, h);
        cairo_fill(cr_);
    } else {
        cairo_save(cr_);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_clip(cr_);
        cairo_paint_with_alpha(cr_, std::clamp(tint.a, 0.f, 1.f));
        cairo_restore(cr_);
    }
    return true;
}

Vec2 CairoPainter::measure_text(const std::string& utf8, int px, bool bold) {
    auto key = std::make_tuple(utf8, px, bold);
    auto it = measures_.find(key);
    if (it == measures_.end())
        it = measures_.emplace(std::move(key), Measured{fonts_.measure(utf8, px, bold)}).first;
    it->second.last_used = frame_;
    return it->second.size;
}

CairoPainter::Cached* CairoPainter::text_mask(const std::string& utf8, int px, bool bold) {
    auto key = std::make_tuple(utf8, px, bold);
    auto it = texts_.find(key);
    if (it != texts_.end()) return &it->second;
    TTF_Font* f = fonts_.font_for(utf8, px, bold);
    if (!f) return nullptr;
    SDL_Surface* rendered = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    if (!rendered) return nullptr;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_FreeSurface(rendered);
    if (!s) return nullptr;
    // The glyphs' coverage only: drawn as a mask through the text's colour.
    cairo_surface_t* mask = cairo_image_surface_create(CAIRO_FORMAT_A8, s->w, s->h);
    cairo_surface_flush(mask);
    std::uint8_t* data = cairo_image_surface_get_data(mask);
    const int stride = cairo_image_surface_get_stride(mask);
    SDL_LockSurface(s);
    for (int y = 0; y < s->h; ++y) {
        const auto* in = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) +
                                                                static_cast<std::ptrdiff_t>(y) * s->pitch);
        std::uint8_t* out = data + static_cast<std::ptrdiff_t>(y) * stride;
        for (int x = 0; x < s->w; ++x) out[x] = static_cast<std::uint8_t>(in[x] >> 24);
    }
    SDL_UnlockSurface(s);
    cairo_surface_mark_dirty(mask);
    Cached made{mask, s->w, s->h, frame_};
    SDL_FreeSurface(s);
    return &texts_.emplace(key, made).first->second;
}

void CairoPainter::draw_text(const std::string& utf8, int px, bool bold, Vec2 top_left, Color c) {
    if (refused(finite(top_left), "draw_text")) return;
    if (clip_empty_ || utf8.empty() || c.a <= 0) return;
    Cached* t = text_mask(utf8, px, bold);
    if (!t) return;
    t->last_used = frame_;
    set_colour(c);
    // Whole pixels keep the glyphs crisp and take the mask's fast path.
    cairo_mask_surface(cr_, t->surface, std::round(top_left.x), std::round(top_left.y));
}

void CairoPainter::draw_text_stack(const std::string& utf8, int px, bool bold, Vec2 top_left,
                                   const std::vector<TextCopy>& copies) {
    if (clip_empty_ || utf8.empty() || copies.empty()) return;
    bool ok = finite(top_left);
    for (const TextCopy& c : copies) ok = ok && finite(c.offset);
    if (refused(ok, "draw_text_stack")) return;
    const float alpha = std::clamp(copies.back().color.a, 0.f, 1.f);
    if (alpha <= 0) return;
    StackKey key{utf8, px, bold, {}};
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    for (const TextCopy& c : copies) {
        const int ox = static_cast<int>(std::lround(c.offset.x)),
                  oy = static_cast<int>(std::lround(c.offset.y));
        x0 = std::min(x0, ox), y0 = std::min(y0, oy), x1 = std::max(x1, ox), y1 = std::max(y1, oy);
        Color rel = c.color;
        rel.a = std::min(1.f, std::clamp(rel.a, 0.f, 1.f) / alpha);
        key.copies.insert(key.copies.end(), {ox, oy, static_cast<std::int64_t>(pack_rgb(rel)), to8(rel.a)});
    }
    auto it = stacks_.find(key);
    if (it == stacks_.end()) {
        Cached* mask = text_mask(utf8, px, bold);
        if (!mask) return;
        mask->last_used = frame_;
        const int w = mask->w + x1 - x0, h = mask->h + y1 - y0;
        cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
        cairo_t* cr = cairo_create(s);
        for (const TextCopy& c : copies) {
            const float a = std::min(1.f, std::clamp(c.color.a, 0.f, 1.f) / alpha);
            cairo_set_source_rgba(cr, std::clamp(c.color.r, 0.f, 1.f), std::clamp(c.color.g, 0.f, 1.f),
                                  std::clamp(c.color.b, 0.f, 1.f), a);
            cairo_mask_surface(cr, mask->surface, static_cast<double>(std::lround(c.offset.x) - x0),
                               static_cast<double>(std::lround(c.offset.y) - y0));
        }
        cairo_destroy(cr);
        it = stacks_.emplace(std::move(key), Stack{Cached{s, w, h, frame_}, x0, y0}).first;
    }
    Stack& st = it->second;
    st.picture.last_used = frame_;
    cairo_set_source_surface(cr_, st.picture.surface, std::round(top_left.x) + static_cast<float>(st.dx),
                             std::round(top_left.y) + static_cast<float>(st.dy));
    if (alpha >= 1)
        cairo_paint(cr_);
    else
        cairo_paint_with_alpha(cr_, alpha);
}

void CairoPainter::set_clip(const Rect* r) {
    clip_empty_ = false;
    has_clip_ = false;
    cairo_reset_clip(cr_);
    if (!r) return;
    if (refused(finite(*r), "set_clip")) {
        clip_empty_ = true;
        return;
    }
    const double x0 = std::floor(r->x), y0 = std::floor(r->y);
    const double w = std::ceil(r->w), h = std::ceil(r->h);
    if (w <= 0 || h <= 0) {
        clip_empty_ = true;
        return;
    }
    cairo_rectangle(cr_, x0, y0, w, h);
    cairo_clip(cr_);
    has_clip_ = true;
    constexpr double kFar = 1 << 24;
    clip_x0_ = static_cast<int>(std::clamp(x0, -kFar, kFar));
    clip_y0_ = static_cast<int>(std::clamp(y0, -kFar, kFar));
    clip_x1_ = static_cast<int>(std::clamp(x0 + w, -kFar, kFar));
    clip_y1_ = static_cast<int>(std::clamp(y0 + h, -kFar, kFar));
}

void CairoPainter::composite(const Kept& k) {
    cairo_save(cr_);
    cairo_reset_clip(cr_);
    cairo_set_source_surface(cr_, k.surface, k.x, k.y);
    cairo_paint(cr_);
    cairo_restore(cr_);
}

bool CairoPainter::draw_kept_picture(std::uint64_t key) {
    if (frame_cr_) return false;
    auto it = kept_.find(key);
    if (it == kept_.end()) return false;
    it->second.last_used = frame_;
    composite(it->second);
    return true;
}

bool CairoPainter::begin_picture(std::uint64_t key, Rect bounds) {
    const int x = static_cast<int>(std::floor(bounds.x)), y = static_cast<int>(std::floor(bounds.y));
    const int w = static_cast<int>(std::ceil(bounds.x + bounds.w)) - x,
              h = static_cast<int>(std::ceil(bounds.y + bounds.h)) - y;
    if (frame_cr_ || w <= 0 || h <= 0) return false;
    cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, w, h);
    if (cairo_surface_status(s) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(s);
        return false;
    }
    // The calls draw in output coordinates: the picture's context is moved by whole pixels, so texts,
    // masks and edges land on the same pixel grid as they would on the frame.
    frame_cr_ = cr_;
    cr_ = cairo_create(s);
    cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
    cairo_translate(cr_, -x, -y);
    drawing_key_ = key;
    drawing_ = Kept{s, x, y, frame_};
    clip_empty_ = false;
    // The picture's context starts without a clip; the frame's comes back with the frame's context.
    frame_has_clip_ = has_clip_;
    has_clip_ = false;
    return true;
}

void CairoPainter::end_picture() {
    if (!frame_cr_) return;
    cairo_destroy(cr_);
    cr_ = frame_cr_;
    frame_cr_ = nullptr;
    has_clip_ = frame_has_clip_;
    cairo_surface_flush(drawing_.surface);
    auto [it, added] = kept_.try_emplace(drawing_key_, drawing_);
    if (!added) {
        cairo_surface_destroy(it->second.surface);
        it->second = drawing_;
    }
    clip_empty_ = false;
    composite(it->second);
}

void CairoPainter::recover() {
    // A failed context or surface draws nothing from then on, in every later frame too: it is made
    // again, so that the rest of the frame, or at the latest the next frame, draws whole. While a kept
    // picture is drawn, its own context is left to end with the picture.
    if (frame_cr_) return;
    const cairo_status_t surface = cairo_surface_status(target_), context = cairo_status(cr_);
    if (surface == CAIRO_STATUS_SUCCESS && context == CAIRO_STATUS_SUCCESS) return;
    Log::error(std::string("the drawing ") + (surface != CAIRO_STATUS_SUCCESS ? "surface" : "context") +
               " failed (" + cairo_status_to_string(surface != CAIRO_STATUS_SUCCESS ? surface : context) +
               "); it was made again");
    cairo_destroy(cr_);
    if (surface == CAIRO_STATUS_SUCCESS) {
        cr_ = cairo_create(target_);
        cairo_set_fill_rule(cr_, CAIRO_FILL_RULE_WINDING);
        if (erasing_) set_erasing(true);
        clip_empty_ = false;
        has_clip_ = false;
        return;
    }
    if (sdl_surface_) SDL_FreeSurface(sdl_surface_);
    cairo_surface_destroy(target_);
    make_target();
}

void CairoPainter::end_frame() {
    ++frame_;
    recover();
    cairo_surface_flush(target_);
    // What was not used for a while is let go every sixteenth frame: walking every cache each frame costs
    // more than holding an entry a few frames longer.
    if (frame_ % 16 != 0) return;
    // Kept pictures are the still parts of the frames just drawn; one not drawn lately has changed.
    for (auto it = kept_.begin(); it != kept_.end();) {
        if (frame_ - it->second.last_used > 3) {
            cairo_surface_destroy(it->second.surface);
            it = kept_.erase(it);
        } else {
            ++it;
        }
    }
    // Texts change often (counters, timers); drop the ones not drawn for a few seconds.
    for (auto it = texts_.begin(); it != texts_.end();) {
        if (frame_ - it->second.last_used > 300) {
            cairo_surface_destroy(it->second.surface);
            it = texts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = measures_.begin(); it != measures_.end();)
        it = frame_ - it->second.last_used > 300 ? measures_.erase(it) : std::next(it);
    // Shapes that stopped recurring (a moving or fading piece) give their masks back soon.
    for (auto it = masks_.begin(); it != masks_.end();) {
        if (frame_ - it->second.last_used > 30) {
            if (it->second.surface) cairo_surface_destroy(it->second.surface);
            it = masks_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = shapes_.begin(); it != shapes_.end();)
        it = frame_ - it->second.last_used > 30 ? shapes_.erase(it) : std::next(it);
    for (auto it = stacks_.begin(); it != stacks_.end();) {
        if (frame_ - it->second.picture.last_used > 300) {
            cairo_surface_destroy(it->second.picture.surface);
            it = stacks_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto it = scaled_.begin(); it != scaled_.end();) {
        if (frame_ - it->second.last_used > 120) {
            if (it->second.surface) cairo_surface_destroy(it->second.surface);
            it = scaled_.erase(it);
        } else {
            ++it;
        }
    }
    // Tinted copies expire sooner: a tint that changes every frame would otherwise pile them up.
    for (auto it = images_.begin(); it != images_.end();) {
        const std::uint64_t keep = it->first.second == 0xffffffu ? 1800 : 120;
        if (frame_ - it->second.last_used > keep) {
            cairo_surface_destroy(it->second.surface);
            it = images_.erase(it);
        } else {
            ++it;
        }
    }
}

}  // namespace engine
