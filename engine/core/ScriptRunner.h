#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

// A headless input script: one command per line, "at T press KEY", "at T release KEY", "at T click PATH",
// "at T tap X Y", "at T pointer-down X Y", "at T pointer-up X Y", "at T screenshot FILE", "at T quit"; T in
// seconds of unscaled time since start. A tap lifts its pointer in the next frame; a pointer put down by
// pointer-down stays held until the pointer-up at the same point (or, with none held there, the pointer
// put down last is lifted at the given point, as when a finger slides off before it lets go).
class ScriptRunner {
public:
    enum class Op { Press, Release, Click, Tap, PointerDown, PointerUp, Screenshot, Quit };
    struct Command {
        double at = 0;
        Op op = Op::Quit;
        Key key = Key::Unknown;
        std::string arg;
        Vec2 point;
        int line = 0;
    };
    struct Hooks {
        // Screen centre of the UI object at a hierarchy path (or with that name); false when none.
        std::function<bool(const std::string&, Vec2&)> locate;
        // Writes a PNG of the last frame; false on failure.
        std::function<bool(const std::string&)> capture;
    };

    // Parses a script; on error returns nothing and sets error to "FILE:LINE: reason".
    static std::optional<std::vector<Command>> parse(const std::string& text, const std::string& file_name,
                                                     std::string& error);
    static std::optional<std::vector<Command>> parse_file(const std::string& path, std::string& error);

    ScriptRunner(std::vector<Command> commands, Hooks hooks);
    // Feeds the commands due by unscaled time now into the engine's input (call before a frame).
    void before_frame(double now);
    // Runs the commands due after the frame was rendered (screenshots).
    void after_frame(double now);
    bool finished() const { return next_ >= commands_.size() && pending_after_.empty(); }

private:
    std::vector<Command> commands_;
    Hooks hooks_;
    size_t next_ = 0;
    std::vector<Command> pending_after_;
    std::vector<std::pair<int, Vec2>> releases_;  // pointers to lift in the next frame
    std::vector<std::pair<int, Vec2>> held_;      // pointers down until their pointer-up, oldest first
    int next_pointer_ = 100;
};

}  // namespace engine
