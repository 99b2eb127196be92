#pragma once
// The garage's panels on the home screen, one file each. Every builder puts its panel under `panels` (the
// home screen's object "Panel"), inactive, and returns its root; content/flow/HomeContent.cpp wires them
// to the screen.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::home {

// "VehicleSelector" (VehiclePanelContent.cpp): carries vehicle_selector and garage_selector_GUI; its child
// "LevelRoot" holds a spacer cell, one cell per vehicle and a spacer cell, 800 units apart.
engine::GameObject* build_vehicle_panel(engine::Transform* panels);
// Gives the vehicle panel's carousel the upgrade panel it shows under an unlocked vehicle, and that
// panel's tyre picture (an image named "tired"), if it has one.
void wire_vehicle_panel(engine::GameObject* vehicle_panel, engine::GameObject* upgrade_panel);

// "UpgradeCar" (UpgradePanelContent.cpp): carries UpgradeCar, with the play control "play_btn"; shown
// below the vehicle carousel.
engine::GameObject* build_upgrade_panel(engine::Transform* panels);

}  // namespace content::home
