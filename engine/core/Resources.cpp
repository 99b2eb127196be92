/*
 * Maps resource paths to templates and assets. Registrations sit in process-wide maps, while built
 * objects are cached in the current engine's Resources, so load checks that cache before it runs a
 * registered builder.
 */
#include "engine/core/Resources.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {

std::map<std::string, Resources::TemplateBuilder>& Resources::builders() {
    // Built on first call, so registration from another file's static initializer finds a live
    // map.
    static std::map<std::string, TemplateBuilder> b;
    return b;
}

std::map<std::string, std::pair<std::type_index, std::function<std::shared_ptr<void>()>>>&
Resources::asset_factories() {
    static std::map<std::string, std::pair<std::type_index, std::function<std::shared_ptr<void>()>>> f;
    return f;
}

Resources& Resources::current() { return Engine::instance().resources(); }

void Resources::register_template(const std::string& path, TemplateBuilder builder) {
    builders()[path] = std::move(builder);
}

void Resources::unregister_template(const std::string& path) { builders().erase(path); }

bool Resources::has_template(const std::string& path) { return builders().count(path) > 0; }
bool Resources::has_asset(const std::string& path) { return asset_factories().count(path) > 0; }

std::vector<std::string> Resources::template_paths() {
    std::vector<std::string> out;
    for (auto& [p, _] : builders()) out.push_back(p);
    return out;
}

GameObject* Resources::load(const std::string& path) {
    auto& r = current();
    auto it = r.templates_.find(path);
    if (it != r.templates_.end()) return it->second;
    auto b = builders().find(path);
    if (b == builders().end()) return nullptr;
    // A count, not a flag: when a builder loads another template, building() stays true after the
    // inner load ends.
    ++r.building_;
    GameObject* root = nullptr;
    try {
        root = b->second();
    } catch (const std::exception& e) {
        Log::error("template " + path + " failed to build: " + e.what());
    }
    --r.building_;
    // A null result is not cached, so the next load runs the builder again.
    if (root) r.templates_[path] = root;
    return root;
}

// Callers still holding the shared_ptr keep the old asset alive.
void Resources::unload_asset(const std::string& path) { current().assets_.erase(path); }

}  // namespace engine
