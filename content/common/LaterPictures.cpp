#include "content/common/LaterPictures.h"

#include <cstdint>
#include <map>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace content::later {

namespace {

struct Waiting {
    std::weak_ptr<engine::ImageData> target;
    std::function<std::shared_ptr<engine::ImageData>()> paint;
};

// By id, which no other picture ever takes, so that a picture freed unmade cannot be mistaken for a new
// one at the same address; ids grow, so the first entry is the picture that has waited longest.
std::map<std::uint64_t, Waiting>& waiting() {
    static std::map<std::uint64_t, Waiting> w;
    return w;
}

std::uint64_t painted = 0;

// Paints the waiting picture at `it` into its target, if the target is still held.
void paint(std::map<std::uint64_t, Waiting>::iterator it) {
    Waiting w = std::move(it->second);
    waiting().erase(it);
    std::shared_ptr<engine::ImageData> target = w.target.lock();
    if (!target) return;
    std::shared_ptr<engine::ImageData> made = w.paint();
    ++painted;
    if (!made) return;
    // A painter that broke its promise of size still shows what it painted. Pixels of a picture that
    // someone else keeps too (a painter may hand out a shared one) are copied, not taken from it.
    target->width = made->width;
    target->height = made->height;
    if (made.use_count() == 1)
        target->rgba = std::move(made->rgba);
    else
        target->rgba = made->rgba;
}

}  // namespace

std::shared_ptr<engine::ImageData> picture(int width, int height,
                                           std::function<std::shared_ptr<engine::ImageData>()> paint) {
    auto img = std::make_shared<engine::ImageData>();
    img->width = width;
    img->height = height;
    img->id = engine::ImageData::next_id();
    waiting()[img->id] = {img, std::move(paint)};
    return img;
}

bool pending(const engine::ImageData* img) { return img && waiting().count(img->id) != 0; }

void make(const engine::ImageData* img) {
    if (!img) return;
    auto it = waiting().find(img->id);
    if (it != waiting().end()) paint(it);
}

bool make_oldest() {
    while (!waiting().empty()) {
        auto it = waiting().begin();
        if (it->second.target.expired()) {
            waiting().erase(it);
            continue;
        }
        paint(it);
        return true;
    }
    return false;
}

std::size_t waiting_count() { return waiting().size(); }

std::uint64_t painted_count() { return painted; }

void make_on_show::on_enable() {
    for (const auto& img : also) make(img.get());
    if (!images || waiting().empty()) return;
    for (engine::Image* i : game_object()->get_components_in_children<engine::Image>(true))
        make(i->sprite().get());
}

make_when_idle::make_when_idle() : built_in_frame_(engine::Engine::instance().frame_count()) {}

void make_when_idle::update() {
    if (engine::Engine::instance().frame_count() >=
        built_in_frame_ + static_cast<std::uint64_t>(after_frames))
        make_oldest();
}

make_in_view::make_in_view() : built_in_frame_(engine::Engine::instance().frame_count()) {}

void make_in_view::on_enable() {
    if (engine::Engine::instance().frame_count() > built_in_frame_ + 1) look();
}

void make_in_view::look() {
    if (waiting().empty()) return;
    const float w = engine::Canvas::kReferenceWidth, h = engine::Canvas::kReferenceHeight;
    for (const engine::Ref<engine::Image>& ref : watched) {
        engine::Image* i = ref.get();
        if (!i || !pending(i->sprite().get()) || !i->game_object()->active_in_hierarchy()) continue;
        auto* rt = i->game_object()->get_component<engine::RectTransform>();
        if (!rt) continue;
        const engine::Rect r = rt->screen_rect();
        if (r.x <= w + reach && r.x + r.w >= -reach && r.y <= h + reach && r.y + r.h >= -reach)
            make(i->sprite().get());
    }
}

}  // namespace content::later
