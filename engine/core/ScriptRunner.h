#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Math.h"

namespace engine {

// An input script: one command per line, "at T press KEY", "at T release KEY", "at T click PATH",
// "at T tap X Y", "at T pointer-down X Y", "at T pointer-up X Y", "at T screenshot FILE", "at T quit"; T in
// seconds of unscaled time since start. A tap lifts its pointer in the next frame; a pointer put down by
// pointer-down stays held until the pointer-up at the same point (or, with none held there, the pointer
// put down last is lifted at the given point, as when a finger slides off before it lets go).
// The mouse of the window: "at T mouse-down X Y", "mouse-up X Y", "mouse-click X Y" (up in the next
// frame), "mouse-move X Y", "wheel X Y N" (N notches, positive away from the player), in window pixels;
// "at T window W H" resizes the window. "at T wait TEXT" holds every later command until a log line
// containing TEXT has been written since the previous wait was met (or since start), so a script follows
// what the game does rather than the clock. With the window hook set, keys and the mouse go through the window's events.
class ScriptRunner {
public:
    enum class Op {
        Press,
        Release,
        Click,
        Tap,
        PointerDown,
        PointerUp,
        Screenshot,
        Quit,
        MouseDown,
        MouseUp,
        MouseClick,
        MouseMove,
        Wheel,
        Window,
        Wait
    };
    struct Command {
        double at = 0;
        Op op = Op::Quit;
        Key key = Key::Unknown;
        std::string arg;
        Vec2 point;
        float amount = 0;  // wheel notches
        int line = 0;
    };
    struct Hooks {
        // Screen centre of the UI object at a hierarchy path (or with that name); false when none.
        std::function<bool(const std::string&, Vec2&)> locate;
        // Writes a PNG of the last frame; false on failure.
        std::function<bool(const std::string&)> capture;
        // Takes a key (Press, Release), the mouse (MouseDown, MouseUp, MouseMove, Wheel) or a new
        // window size (Window, point = width and height) into the window; false when there is none.
        // Without a window keys go to the input directly, the mouse is pointer 0 and window pixels are
        // the 1280x720 screen's own (a new size is dropped: the headless screen keeps its size).
        std::function<bool(const Command&)> window;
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
    // The text a wait holds the script for, empty when none.
    const std::string& waiting_for() const { return waiting_for_; }

private:
    std::vector<Command> commands_;
    Hooks hooks_;
    size_t next_ = 0;
    std::vector<Command> pending_after_;
    // Sends a command to the window hook, or for want of one straight to the input.
    void to_window(const Command& c);
    // Whether the pending wait's line has been written since it came due.
    bool wait_met();
    std::string waiting_for_;
    std::uint64_t waiting_since_ = 0;  // Log::written() when the last wait was met (0: from the start)
    std::vector<Command> mouse_releases_;  // mouse-clicks to lift in the next frame
    std::vector<std::pair<int, Vec2>> releases_;  // pointers to lift in the next frame
    std::vector<std::pair<int, Vec2>> held_;      // pointers down until their pointer-up, oldest first
    int next_pointer_ = 100;
};

}  // namespace engine
