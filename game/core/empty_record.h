#pragma once

namespace game {

// A record without fields.
struct empty_record {};

}  // namespace game
