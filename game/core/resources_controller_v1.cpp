/*
 * Loads templates, sprites and sounds by prefixing a short path with a fixed root, and reuses what
 * was loaded before under the same full path. Each load looks in its cache first, then asks the
 * engine's resources, then records the result. The template copies sit in one static list shared
 * by the controllers, while sprites and sounds sit in lists owned by a controller, so a newly
 * woken one starts with those empty. The static sprite and sound calls work through the current
 * Instance.
 */
#include "game/core/resources_controller_v1.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

namespace {
// Sprites and sounds come from the engine's asset registry by full path.
template <class T>
std::shared_ptr<T> fetch_asset(const std::string& full_path) {
    return engine::Resources::load_asset<T>(full_path);
}
}  // namespace

std::vector<resource_item_prefab> resources_controller_v1::list_prefabs;

void resources_controller_v1::awake() {
    take_instance();
    // The static list outlasts a controller, so it may still hold copies that went with an earlier
    // scene.
    drop_dead_prefabs();
}

void resources_controller_v1::drop_dead_prefabs() {
    list_prefabs.erase(std::remove_if(list_prefabs.begin(), list_prefabs.end(),
                                      [](const resource_item_prefab& p) { return !p.alive(); }),
                       list_prefabs.end());
}

engine::GameObject* resources_controller_v1::load_prefab_CLONE(const std::string& path,
                                                               engine::Transform* parent, bool new_instance) {
    const std::string full = PREFAB_ROOT + path;
    // A fresh copy skips the lookup and is not recorded below either, so a later reuse call cannot
    // return it.
    engine::GameObject* result = new_instance ? nullptr : check_prefab(full);
    if (!result) {
        engine::GameObject* original = engine::Resources::load(full);
        if (!original) {
            engine::Log::error("resources_controller_v1: no template at " + full);
            return nullptr;
        }
        result = engine::instantiate(original, parent);
        if (!new_instance) add_prefab(full, result);
    }
    // A reused copy may have been switched off since its last use.
    result->set_active(true);
    return result;
}

engine::GameObject* resources_controller_v1::load_prefab(const std::string& path) {
    return engine::Resources::load(PREFAB_ROOT + path);
}

std::shared_ptr<engine::ImageData> resources_controller_v1::load_sprite(const std::string& path) {
    const std::string full = SPRITE_ROOT + path;
    // With no controller awake the sprite is still loaded, just not cached.
    resources_controller_v1* self = Instance.get();
    if (self)
        if (auto cached = self->check_sprite(full)) return cached;
    auto sprite = fetch_asset<engine::ImageData>(full);
    // A failed load is not recorded, so the next call for that path tries again.
    if (sprite && self) self->add_sprite(full, sprite);
    return sprite;
}

std::shared_ptr<engine::AudioClip> resources_controller_v1::load_sound(const std::string& path) {
    const std::string full = SOUND_ROOT + path;
    resources_controller_v1* self = Instance.get();
    if (self)
        if (auto cached = self->check_sound(full)) return cached;
    auto sound = fetch_asset<engine::AudioClip>(full);
    if (sound && self) self->add_sound(full, sound);
    return sound;
}

void resources_controller_v1::unload_sprite(const std::string& path) {
    if (resources_controller_v1* self = Instance.get()) self->remove_sprite(SPRITE_ROOT + path);
}

void resources_controller_v1::unload_sound(const std::string& path) {
    if (resources_controller_v1* self = Instance.get()) self->remove_sound(SOUND_ROOT + path);
}

engine::GameObject* resources_controller_v1::check_prefab(const std::string& full_path) {
    // Dropping dead entries first means that a match below has a live copy, and that a path whose
    // copy was destroyed yields null, which makes load_prefab_CLONE build and record a new one.
    drop_dead_prefabs();
    for (resource_item_prefab& item : list_prefabs) {
        if (item.name != full_path) continue;
        item.mark_used();
        return item.go.get();
    }
    return nullptr;
}

void resources_controller_v1::add_prefab(const std::string& full_path, engine::GameObject* copy) {
    list_prefabs.emplace_back(full_path, copy);
    // A prefab entry starts at count 0, so this counts the first hand-out: a copy of
    // "settings_GUI" becomes "[1]settings_GUI", and its first reuse makes it "[2]settings_GUI".
    list_prefabs.back().mark_used();
}

std::shared_ptr<engine::ImageData> resources_controller_v1::check_sprite(const std::string& full_path) {
    if (!list_sprites) list_sprites.emplace();
    for (resource_item_sprite& item : *list_sprites) {
        if (item.name != full_path) continue;
        ++item.count_use;
        return item.sprite;
    }
    return nullptr;
}

std::shared_ptr<engine::AudioClip> resources_controller_v1::check_sound(const std::string& full_path) {
    if (!list_sound) list_sound.emplace();
    for (resource_item_sound& item : *list_sound) {
        if (item.name != full_path) continue;
        ++item.count_use;
        return item.sound;
    }
    return nullptr;
}

void resources_controller_v1::add_sprite(const std::string& full_path,
                                         std::shared_ptr<engine::ImageData> sprite) {
    if (!list_sprites) list_sprites.emplace();
    // The entry's count_use already starts at 1 for this first load. Duplicates are not checked
    // here; load_sprite looks the path up before adding.
    list_sprites->emplace_back(full_path, std::move(sprite));
}

void resources_controller_v1::add_sound(const std::string& full_path,
                                        std::shared_ptr<engine::AudioClip> sound) {
    if (!list_sound) list_sound.emplace();
    list_sound->emplace_back(full_path, std::move(sound));
}

namespace {
// Shared by both removals. Returns false when the list was never made or has no entry for the
// path.
template <class List>
bool remove_first(std::optional<List>& list, const std::string& full_path) {
    if (!list) return false;
    auto it =
        std::find_if(list->begin(), list->end(), [&](const auto& item) { return item.name == full_path; });
    if (it == list->end()) return false;
    // This releases only the cache's own shared_ptr; anyone still holding the asset keeps it
    // alive.
    list->erase(it);
    return true;
}
}  // namespace

bool resources_controller_v1::remove_sprite(const std::string& full_path) {
    return remove_first(list_sprites, full_path);
}

bool resources_controller_v1::remove_sound(const std::string& full_path) {
    return remove_first(list_sound, full_path);
}

}  // namespace game
