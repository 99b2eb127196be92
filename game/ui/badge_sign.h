#pragma once
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/ui/badge_mark.h"
#include "game/ui/badge_type.h"

namespace game {

// An attention badge on a button or tab: its picture shows while its kind's rule holds (a gift to claim,
// something affordable, nitro running low, a level gain not yet seen, the rate request). The picture is
// made from "racing/badge_sign" when needed and destroyed when not; a picture placed in the content under
// the name "badge_sign_gameover" is only shown and hidden instead, and follows the state every frame.
class badge_sign : public engine::Component, public badge_mark {
    ENGINE_COMPONENT(badge_sign)
public:
    static constexpr const char* kTemplatePath = "racing/badge_sign";
    static constexpr const char* kToggledPictureName = "badge_sign_gameover";

    // Its kind (type) is badge_mark's.
    // The badge picture, or none.
    engine::Ref<engine::GameObject> sign_UI;

    // Joins the registry and draws itself.
    void start() override;
    // A toggled picture follows the state at once.
    void update() override;
    // Takes the picture along and leaves the registry.
    void on_destroy() override;

    // Shows or hides the picture by is_needed.
    void refresh() override;
    // The rule of this badge's kind.
    bool is_needed() const { return is_needed(type); }
    // Defined in badge_rules.cpp, beside the screens the rules read.
    static bool is_needed(badge_type kind);

private:
    bool has_toggled_picture() const;
};

}  // namespace game
