#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Signal.h"
#include "game/core/back_target.h"
#include "game/garage/home_panels.h"
#include "game/garage/home_screen.h"

namespace game {

class home_tabs;

// The home screen's panels (maps, vehicles, upgrades, rank, shop), at most one shown at a time; the home
// music; the tutorial or the welcome gift of the first visits; and the loading of the chosen race.
class HomeManager : public engine::Component, public home_panels {
    ENGINE_COMPONENT(HomeManager)
public:
    // The panels (mapPanel, vehiclePanel, upgradeCarPanel, shopPanel, rank_panel) are home_panels'.

    // The manager that woke last.
    static inline engine::Ref<HomeManager> _homeManager;
    // A run was left for the garage; the home screen's first panel reads and clears it.
    static inline bool loadGarage = false;

    // The manager on the home screen's object, if any.
    static HomeManager* Instance() {
        home_screen* home = home_screen::current();
        return home ? home->screen_object()->get_component<HomeManager>() : nullptr;
    }

    // Also listens to game_controller::close_all_GUI, which hides this manager's panels while it is the
    // home screen's.
    void awake() override;
    // The home music, then the tutorial until it was played, then the welcome gift until it was taken.
    void start() override;

    void OpenMapPanel();
    // The level popup and the daily gift stand in for a panel and clear or take the tab highlight. When one
    // of them closes by any path, this looks again a frame later: if no panel and no such popup is shown
    // (the player closed it rather than switching tabs), the map panel opens with its tab highlighted, so
    // that the highlighted tab and the panel shown agree again.
    void after_panel_popup_closed() override;
    // The hook above on a popup.
    using home_panels::watch_panel_popup;
    // Also draws the nitro row.
    void OpenVehiclePanel();
    void OpenUpgradeVehiclePanel();
    void OpenRank_panel();
    // The shop, filled, on its gold tab when `tab` else on its coin offers; the back button leads to `back`.
    void OpenShop(const std::string& source, back_target back, bool tab) override;
    void CloseShop();
    void PlayReward() { CloseShop(); }
    void SettingPanel();
    void sound_click();

    // Coins += n.
    static void AddCoin(int n) { ChangeCoin(-n); }
    static void AddCoin(double n) { ChangeCoin(-n); }
    // Coins -= n.
    static void ChangeCoin(int n) { ChangeCoin(static_cast<double>(n)); }
    static void ChangeCoin(double n);

    // Starts loading the chosen race: racing_controller::load_chosen_race.
    static void loadLevel();
    // racing_controller::race_scene_name.
    static std::string level_scene_name(int map, int group);

private:
    // Every panel hidden, and the garage's unlock button with the vehicle panel.
    void hide_panels();
    engine::Connection panels_closing_;
    engine::Routine show_map_if_nothing_shown();
    bool panel_or_panel_popup_shown() const;
    // Shows one panel over its background, with its tab active and the back button set.
    void show_panel(engine::GameObject* panel, bool garage_background,
                    engine::Ref<engine::GameObject> home_tabs::*tab, back_target back);
};

}  // namespace game
