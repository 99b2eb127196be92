#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace game {

// General tools of the car-template menus: the menu music, the first-run defaults, the screen mode, the
// reload of the menu scene, the developer keys, and handlers that show or hide objects, load scenes, open
// links and quit.
class MenuTools : public engine::Component {
    ENGINE_COMPONENT(MenuTools)
public:
    int startScore = 0;  // coins given at the first run and by the developer key
    engine::Ref<engine::Text> CoinsTXT;
    int ResolutionX = 1280;
    int ResolutionY = 720;
    engine::Ref<engine::GameObject> manuMusic;  // template of the menu music

    static constexpr float kAspect = 1.7777778f;

    void start() override;
    // Developer keys, only with --editor: H deletes every stored key, V adds startScore coins.
    void update() override;

    void SetTrue(engine::GameObject* target);
    void SetFalse(engine::GameObject* target);
    void ToggleObject(engine::GameObject* target);
    void LoadLevel(const std::string& scene);
    void LoadLevelAsync(const std::string& scene);
    void OpenURL(const std::string& url);
    void Exit();

private:
    void start_menu_music();
    void write_first_run_defaults();
};

}  // namespace game
