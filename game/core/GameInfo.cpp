// The game library; its subsystems live in the folders beside this one.
namespace game {
const char* const kGameName = "Bracken Rush";
}
