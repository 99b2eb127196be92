#include "engine/ui/CanvasRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Painter.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/UiTree.h"

namespace engine {

CanvasRenderer::CanvasRenderer() {
    layer_id_ = add_overlay_layer(kLayerOrder, [](Painter& p) { draw_all(p); });
}

CanvasRenderer::~CanvasRenderer() { remove_overlay_layer(layer_id_); }

void CanvasRenderer::draw_all(Painter& p) {
    if (!Engine::exists()) return;
    EventSystem::layout_all();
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
    UiTree::walk(
        [&](const UiTree::Visit& v) {
            apply_masks(*v.masks);
            ctx.alpha = v.alpha;
            for (auto* g : v.object->get_components<Graphic>())
                if (g->is_active_and_enabled()) g->draw(ctx);
        },
        [&](const UiTree::Visit& v) { apply_masks(*v.masks); });
    if (ctx.has_clip) p.set_clip(nullptr);
}

}  // namespace engine
