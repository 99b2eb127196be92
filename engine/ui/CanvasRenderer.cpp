#include "engine/ui/CanvasRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/PaintRecorder.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTree.h"

namespace engine {

CanvasRenderer::CanvasRenderer() {
    layer_id_ = add_overlay_layer(kLayerOrder, [](Painter& p) { draw_all(p); });
}

CanvasRenderer::~CanvasRenderer() { remove_overlay_layer(layer_id_); }

namespace {

// Each object's calls of the last frame drawn into a painter, by their hash: an object whose calls come
// back the same is still.
struct StillParts {
    struct Seen {
        std::uint64_t hash = 0;
        int unchanged = 0;  // frames since it last changed
    };
    std::unordered_map<const GameObject*, Seen> last;
};

// An object counts as still once its calls have been the same for this many frames: one that changes
// now and then (a needle, a counter) stays out of the pictures, so that the runs around it keep theirs.
constexpr int kStillFrames = 30;

// A run of still objects is kept as one picture when it has at least this many calls: fewer cost about as
// much to draw as the picture does.
constexpr std::size_t kKeptRunCalls = 4;

// Whether `g` is a plain colour fill over the whole reference screen, unmasked, and so its colour as
// drawn (in `colour`) belongs in the bars beside or above the letterboxed screen as well.
bool backdrop_colour(const Graphic& g, const std::vector<Rect>& masks, const UiDrawContext& ctx, Color& colour) {
    const auto* img = dynamic_cast<const Image*>(&g);
    if (!img || img->sprite() || img->shape() != Image::Shape::Rect) return false;
    if (img->type() == Image::Type::Filled && img->fill_amount() < 1) return false;
    auto covers = [](const Rect& r) {
        constexpr float kSlack = 0.5f;
        return r.x <= kSlack && r.y <= kSlack && r.x + r.w >= Letterbox::kReferenceWidth - kSlack &&
               r.y + r.h >= Letterbox::kReferenceHeight - kSlack;
    };
    for (const Rect& m : masks)
        if (!covers(m)) return false;
    const RectTransform* rt = img->rect_transform();
    if (!rt || !covers(rt->screen_rect())) return false;
    const Canvas* canvas = rt->canvas();
    const float turned = img->transform()->rotation_raw() - (canvas ? canvas->transform()->rotation_raw() : 0.f);
    if (std::fabs(math::delta_angle(0, turned)) > 1e-3f) return false;
    colour = img->draw_color(ctx);
    return colour.a > 0;
}

}  // namespace

void CanvasRenderer::draw_all(Painter& out) {
    if (!Engine::exists()) return;
    EventSystem::layout_all();
    // The canvases are recorded first and then drawn: the objects whose calls are those of the frame
    // before are drawn, a run of them at a time, from a picture the painter keeps (when it keeps any), and
    // the rest call by call. Only what moved or changed is drawn again.
    static std::unordered_map<const Painter*, StillParts> still_by_painter;
    StillParts& still = still_by_painter[&out];
    PaintRecorder p(out);
    struct Chunk {
        const GameObject* object;
        std::size_t from, to;
    };
    std::vector<Chunk> chunks;
    Vec2 size{static_cast<float>(p.width()), static_cast<float>(p.height())};
    const Letterbox box = Letterbox::of(size);
    UiDrawContext ctx{p, 1, 1, {}, false, {}};
    ctx.scale = box.scale;
    ctx.offset = box.offset;
    // Nothing of the UI draws into the bars beside or above the letterboxed screen: the screen's own
    // area is the outermost mask, and each mask below it narrows it.
    const Rect screen{0, 0, Letterbox::kReferenceWidth, Letterbox::kReferenceHeight};
    size_t mask_depth = 0;
    auto apply_masks = [&](const std::vector<Rect>& masks) {
        if (masks.size() == mask_depth && ctx.has_clip) return;
        mask_depth = masks.size();
        float x0 = screen.x, y0 = screen.y, x1 = screen.x + screen.w, y1 = screen.y + screen.h;
        for (const Rect& m : masks) {
            x0 = std::max(x0, m.x);
            y0 = std::max(y0, m.y);
            x1 = std::min(x1, m.x + m.w);
            y1 = std::min(y1, m.y + m.h);
        }
        Vec2 a = ctx.to_output({x0, y0});
        ctx.clip = {a.x, a.y, std::max(0.f, x1 - x0) * ctx.scale, std::max(0.f, y1 - y0) * ctx.scale};
        ctx.has_clip = true;
        p.set_clip(&ctx.clip);
    };
    // A graphic wholly outside the output (or outside the mask it is drawn through) is not drawn: a row of
    // cards scrolled far off screen costs nothing. What a graphic paints may reach a little beyond its
    // rectangle (an outline, a shadow, a text running over), so only one more than its own size away
    // from the visible part counts as outside.
    auto outside = [&](const RectTransform* rt) {
        if (!rt) return false;
        const Rect s = rt->screen_rect();
        const float margin = std::max(s.w, s.h) * ctx.scale + 64.f;
        const Vec2 a = ctx.to_output({s.x, s.y});
        float vx0 = 0, vy0 = 0, vx1 = size.x, vy1 = size.y;
        if (ctx.has_clip) {
            vx0 = std::max(vx0, ctx.clip.x), vy0 = std::max(vy0, ctx.clip.y);
            vx1 = std::min(vx1, ctx.clip.x + ctx.clip.w), vy1 = std::min(vy1, ctx.clip.y + ctx.clip.h);
        }
        return a.x - margin > vx1 || a.y - margin > vy1 || a.x + s.w * ctx.scale + margin < vx0 ||
               a.y + s.h * ctx.scale + margin < vy0;
    };
    // A plain fill over the whole screen (the dimmed backdrop of a popup, a loading cover) covers the bars
    // too: the world is drawn over the whole output, and a modal popup's dim must not leave a strip of it
    // bright. Only the picture reaches the bars; pointers there still reach nothing.
    const Rect inner = box.area();
    Color colour;
    auto fill_bars = [&](Color c) {
        p.set_clip(nullptr);
        ctx.has_clip = false;  // the masks are set again for what follows
        const Rect bars[] = {{0, 0, size.x, inner.y},
                             {0, inner.y + inner.h, size.x, size.y - inner.y - inner.h},
                             {0, inner.y, inner.x, inner.h},
                             {inner.x + inner.w, inner.y, size.x - inner.x - inner.w, inner.h}};
        for (const Rect& r : bars)
            if (r.w > 0.5f && r.h > 0.5f) p.fill_rect(r, c);
    };
    UiTree::walk(
        [&](const UiTree::Visit& v) {
            const std::size_t from = p.size();
            apply_masks(*v.masks);
            ctx.alpha = v.alpha;
            const auto graphics = v.object->get_components<Graphic>();
            p.set_subject(v.object);
            if (!graphics.empty() && !outside(v.object->get_component<RectTransform>()))
                for (auto* g : graphics)
                    if (g->is_active_and_enabled()) {
                        g->draw(ctx);
                        if (backdrop_colour(*g, *v.masks, ctx, colour)) fill_bars(colour);
                    }
            p.set_subject(nullptr);
            if (p.size() > from) chunks.push_back({v.object, from, p.size()});
        },
        [&](const UiTree::Visit& v) {
            const std::size_t from = p.size();
            apply_masks(*v.masks);
            if (p.size() > from) chunks.push_back({nullptr, from, p.size()});
        });
    if (ctx.has_clip) p.set_clip(nullptr);

    std::unordered_map<const GameObject*, StillParts::Seen> now;
    now.reserve(chunks.size());
    // A run of still objects' calls waits to be drawn as one picture, a run of the others' to be drawn as
    // they are; the runs follow each other without gaps.
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    std::size_t run_from = kNone, run_to = 0, direct_from = kNone, direct_to = 0;
    Rect run_bounds{};  // around the run's calls
    auto draw_direct = [&] {
        if (direct_from != kNone) p.replay(out, direct_from, direct_to);
        direct_from = kNone;
    };
    auto draw_run = [&] {
        if (run_from == kNone) return;
        bool drawn = false;
        if (run_to - run_from >= kKeptRunCalls) {
            const std::uint64_t key = p.hash(run_from, run_to);
            drawn = out.draw_kept_picture(key);
            if (!drawn) {
                const Rect bounds = p.bounds(run_from, run_to);
                if (bounds.w > 0 && bounds.h > 0 && out.begin_picture(key, bounds)) {
                    p.replay(out, run_from, run_to);
                    out.end_picture();
                    drawn = true;
                }
            }
        }
        if (drawn)
            out.set_clip(p.clip_before(run_to));
        else
            p.replay(out, run_from, run_to);
        run_from = kNone;
    };
    for (const Chunk& c : chunks) {
        const std::uint64_t h = p.hash(c.from, c.to);
        bool same = true;  // a mask lifted belongs to the run it ends
        if (c.object) {
            auto it = still.last.find(c.object);
            StillParts::Seen seen{h, 0};
            if (it != still.last.end() && it->second.hash == h)
                seen.unchanged = std::min(it->second.unchanged + 1, kStillFrames);
            same = seen.unchanged >= kStillFrames;
            now[c.object] = seen;
        }
        if (same) {
            draw_direct();
            // A run's picture covers the rectangle around all its calls: pieces far apart (a dial at the
            // top, a pedal at the bottom) are kept as pictures of their own rather than one of the screen.
            const Rect b = p.bounds(c.from, c.to);
            const float area = b.w * b.h;
            if (run_from != kNone) {
                const float x0 = std::min(run_bounds.x, b.x), y0 = std::min(run_bounds.y, b.y);
                const float joined = (std::max(run_bounds.x + run_bounds.w, b.x + b.w) - x0) *
                                     (std::max(run_bounds.y + run_bounds.h, b.y + b.h) - y0);
                if (area > 0 && joined > 1.3f * (run_bounds.w * run_bounds.h + area)) draw_run();
            }
            if (run_from == kNone) {
                run_from = c.from;
                run_bounds = b;
            } else if (area > 0) {
                run_bounds = run_bounds.w > 0 ? Rect{std::min(run_bounds.x, b.x), std::min(run_bounds.y, b.y),
                                                     std::max(run_bounds.x + run_bounds.w, b.x + b.w) -
                                                         std::min(run_bounds.x, b.x),
                                                     std::max(run_bounds.y + run_bounds.h, b.y + b.h) -
                                                         std::min(run_bounds.y, b.y)}
                                              : b;
            }
            run_to = c.to;
        } else {
            draw_run();
            if (direct_from == kNone) direct_from = c.from;
            direct_to = c.to;
        }
    }
    draw_run();
    draw_direct();
    out.set_clip(nullptr);
    still.last = std::move(now);
}

}  // namespace engine
