#include "engine/render/Renderer2D.h"

namespace engine {

namespace {
std::vector<Renderer2D*>& registry() {
    static std::vector<Renderer2D*> v;
    return v;
}
unsigned long long g_serial = 0;
}  // namespace

Renderer2D::Renderer2D() {
    registry_index_ = registry().size();
    serial_ = ++g_serial;
    registry().push_back(this);
}

Renderer2D::Renderer2D(const Renderer2D& o)
    : Component(o), simulates_(o.simulates_), sorting_order_(o.sorting_order_) {
    registry_index_ = registry().size();
    serial_ = ++g_serial;
    registry().push_back(this);
}

Renderer2D::~Renderer2D() {
    auto& v = registry();
    if (registry_index_ < v.size() && v[registry_index_] == this) v[registry_index_] = nullptr;
    // Compact now and then so the list stays about as long as the live renderers.
    static size_t removed = 0;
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

}  // namespace engine
