#pragma once
// The panels of the home screen, one file each (the garage's two in content/garage/GaragePanels.h). Every
// builder puts its panel under `panels` (the home screen's object "Panel"), inactive, and returns its
// root; HomeContent.cpp wires them to the screen.

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::home {

// "MAP" (MapPanelContent.cpp): carries map_data, the scroll view and map_selector; its child "LevelRoot"
// holds one cell per map, 600 units apart, each with the map's card (map_item_GUI) as child 0.
engine::GameObject* build_map_panel(engine::Transform* panels);

// "Rank" (RankPanelContent.cpp): the best distance of every map.
engine::GameObject* build_rank_panel(engine::Transform* panels);

}  // namespace content::home
