#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/core/has_instance.h"
#include "game/core/resource_item_prefab.h"
#include "game/core/resource_item_sound.h"
#include "game/core/resource_item_sprite.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// Turns template paths into scene objects and caches sprites and sounds by path. A reuse call hands back
// the copy it made before for the same path, as long as that copy lives: a popup under the kept popup
// root is the same object in every later scene, and a copy that went with its scene is made anew.
class resources_controller_v1 : public engine::Component, public has_instance<resources_controller_v1> {
    ENGINE_COMPONENT(resources_controller_v1)
public:
    static constexpr const char* PREFAB_ROOT = "vesk/prefab/";
    static constexpr const char* SPRITE_ROOT = "vesk/sprite/";
    static constexpr const char* SOUND_ROOT = "vesk/sound/";

    // The controller that woke last.
    using has_instance::Instance;
    // Template copies made for reuse, in order of creation. Shared by every controller, because a cached
    // copy can outlive the scene of the controller that made it; entries whose copy is gone are dropped.
    static std::vector<resource_item_prefab> list_prefabs;
    // Made on first use.
    std::optional<std::vector<resource_item_sprite>> list_sprites;
    std::optional<std::vector<resource_item_sound>> list_sound;

    void awake() override;

    // A copy of the template at PREFAB_ROOT + path under parent, made fresh when new_instance is true;
    // otherwise the copy made by an earlier reuse call for that path (left under its first parent), or a
    // new cached copy. The result is active. Null (and an error in the log) when there is no such template.
    static engine::GameObject* load_prefab_CLONE(const std::string& path, engine::Transform* parent,
                                                 bool new_instance);
    // The template itself; nothing is copied or cached.
    static engine::GameObject* load_prefab(const std::string& path);
    static std::shared_ptr<engine::ImageData> load_sprite(const std::string& path);
    static std::shared_ptr<engine::AudioClip> load_sound(const std::string& path);
    static void unload_sprite(const std::string& path);
    static void unload_sound(const std::string& path);

    // First live cached copy of a full path, marked used; null when there is none.
    static engine::GameObject* check_prefab(const std::string& full_path);
    static void add_prefab(const std::string& full_path, engine::GameObject* copy);
    std::shared_ptr<engine::ImageData> check_sprite(const std::string& full_path);
    std::shared_ptr<engine::AudioClip> check_sound(const std::string& full_path);
    void add_sprite(const std::string& full_path, std::shared_ptr<engine::ImageData> sprite);
    void add_sound(const std::string& full_path, std::shared_ptr<engine::AudioClip> sound);
    bool remove_sprite(const std::string& full_path);
    bool remove_sound(const std::string& full_path);

private:
    static void drop_dead_prefabs();
};

}  // namespace game
