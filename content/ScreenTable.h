#pragma once
#include <string>
#include <vector>

namespace content {

// One screen or popup of the game: what it is called, the game/ component that owns its behaviour (its
// class and the folder it lives in), the content/ file that builds its objects, and where it comes from:
// a template path below the template root (game::resources_controller_v1::PREFAB_ROOT), or, for a
// screen that is a scene or a panel of one, the scene's name.
struct ScreenRow {
    const char* name;
    const char* class_name;     // the component's type name, as ENGINE_COMPONENT gives it
    const char* class_file;     // its header, from the repository root
    const char* builder;        // the source that builds it, from the repository root
    std::string template_path;  // below the template root; empty for a scene's screen
    const char* scene;          // the scene it is built in when it has no template, else empty
};

// Every screen and popup, screens of the home scene first, then the popups, the race's screens and the
// car-template menus.
const std::vector<ScreenRow>& screen_table();

}  // namespace content
