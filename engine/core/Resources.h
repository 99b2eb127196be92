#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class GameObject;

// Templates, sprites, sounds and other assets registered by their full resource path. A template is
// built once, the first time it is loaded, into the never-active asset scene; instantiate copies it.
class Resources {
public:
    using TemplateBuilder = std::function<GameObject*()>;

    // Registrations are global: content registers once per process, every engine sees them.
    static void register_template(const std::string& path, TemplateBuilder builder);
    // Takes a registration back (a template already built in an engine stays built there).
    static void unregister_template(const std::string& path);
    template <class T>
    static void register_asset(const std::string& path, std::function<std::shared_ptr<T>()> factory) {
        asset_factories().insert_or_assign(
            path,
            std::make_pair(std::type_index(typeid(T)), std::function<std::shared_ptr<void>()>([factory] {
                               return std::shared_ptr<void>(factory());
                           })));
    }
    static bool has_template(const std::string& path);
    static bool has_asset(const std::string& path);
    static std::vector<std::string> template_paths();

    // The template at path (built on first use), or null.
    static GameObject* load(const std::string& path);
    template <class T>
    static std::shared_ptr<T> load_asset(const std::string& path) {
        auto& r = current();
        auto it = r.assets_.find(path);
        if (it != r.assets_.end())
            return it->second.first == std::type_index(typeid(T))
                       ? std::static_pointer_cast<T>(it->second.second)
                       : nullptr;
        auto f = asset_factories().find(path);
        if (f == asset_factories().end() || f->second.first != std::type_index(typeid(T))) return nullptr;
        auto made = f->second.second();
        r.assets_.insert_or_assign(path, std::make_pair(f->second.first, made));
        return std::static_pointer_cast<T>(made);
    }
    // Drops a built asset (the next load builds it again).
    static void unload_asset(const std::string& path);

    // While true, new root objects go into the asset scene (set while a template is built).
    bool building() const { return building_ > 0; }

private:
    static Resources& current();
    static std::map<std::string, TemplateBuilder>& builders();
    static std::map<std::string, std::pair<std::type_index, std::function<std::shared_ptr<void>()>>>&
    asset_factories();
    std::map<std::string, GameObject*> templates_;
    std::map<std::string, std::pair<std::type_index, std::shared_ptr<void>>> assets_;
    int building_ = 0;
    friend class Engine;
};

}  // namespace engine
