#pragma once
#include <string>

#include "engine/core/Component.h"

namespace game {

// Remarks left on a scene object for whoever edits the content; it does nothing.
class notes : public engine::Component {
    ENGINE_COMPONENT(notes)
public:
    std::string note;
    std::string note1;
    std::string note2;
    // The fourth remark (a member cannot share the class's name).
    std::string notes_text;
};

}  // namespace game
