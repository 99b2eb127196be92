/*
 * Keeps two process-wide lists of renderers, filled by the constructors and thinned by the
 * destructor. The main list sets a destroyed entry to null through its stored index and is
 * compacted later, while the simulating list is erased from at once and so holds no nulls. Both
 * keep insertion order, since compaction slides entries down without reordering them.
 */
#include "engine/render/Renderer2D.h"

#include <algorithm>

#include "engine/render/Painter.h"

namespace engine {

namespace {
std::vector<Renderer2D*>& registry() {
    static std::vector<Renderer2D*> v;
    return v;
}
std::vector<Renderer2D*>& simulating_registry() {
    static std::vector<Renderer2D*> v;
    return v;
}
unsigned long long g_serial = 0;
std::uint64_t g_simulating_version = 0;
}  // namespace

float Renderer2D::covers_below(const Painter& p, const Camera& cam) const {
    (void)cam;
    return static_cast<float>(p.height());
}

Renderer2D::Renderer2D() {
    registry_index_ = registry().size();
    serial_ = ++g_serial;
    registry().push_back(this);
}

// A copy gets its own slot and serial. Its simulates_ flag starts false, so simulate_each_frame
// registers it instead of returning early.
Renderer2D::Renderer2D(const Renderer2D& o) : Component(o), sorting_order_(o.sorting_order_) {
    registry_index_ = registry().size();
    serial_ = ++g_serial;
    registry().push_back(this);
    if (o.simulates_) simulate_each_frame();
}

void Renderer2D::simulate_each_frame() {
    if (simulates_) return;
    simulates_ = true;
    simulating_registry().push_back(this);
    ++g_simulating_version;
}

Renderer2D::~Renderer2D() {
    if (simulates_) {
        auto& s = simulating_registry();
        s.erase(std::find(s.begin(), s.end(), this));
        ++g_simulating_version;
    }
    auto& v = registry();
    if (registry_index_ < v.size() && v[registry_index_] == this) v[registry_index_] = nullptr;
    // Compact now and then so the list stays about as long as the live renderers.
    static size_t removed = 0;
    // Compaction waits for over 256 removals that also exceed half the slots: with 1000 slots, the
    // 501st removal triggers it.
    if (++removed > 256 && removed * 2 > v.size()) {
        removed = 0;
        size_t w = 0;
        for (size_t r = 0; r < v.size(); ++r) {
            if (!v[r]) continue;
            v[w] = v[r];
            v[w]->registry_index_ = w;
            ++w;
        }
        v.resize(w);
    }
}

const std::vector<Renderer2D*>& Renderer2D::all() { return registry(); }

const std::vector<Renderer2D*>& Renderer2D::simulating() { return simulating_registry(); }

std::uint64_t Renderer2D::simulating_version() { return g_simulating_version; }

}  // namespace engine
