/*
 * Turns a text script into timed commands and plays them into the engine's input around each
 * frame. parse() checks the whole script up front and sorts it by time, so a mistake is reported
 * before anything runs. before_frame() first lifts what the previous call pressed, then checks a
 * pending wait, then delivers the commands that are due. Screenshots are set aside for
 * after_frame(), which must follow in the same frame for the picture to show that frame's input.
 */
#include "engine/core/ScriptRunner.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/SmallFile.h"

namespace engine {

namespace {
std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}
// Accepts a text only when the number uses all of it: "1.5" passes, "1.5x" stops before the end
// and fails. The classic locale keeps the decimal point a point whatever the global locale is.
bool parse_number(const std::string& s, double& out) {
    if (s.empty()) return false;
    std::istringstream is(s);
    is.imbue(std::locale::classic());
    is >> out;
    return !is.fail() && is.eof();
}
}  // namespace

std::optional<std::vector<ScriptRunner::Command>> ScriptRunner::parse(const std::string& text,
                                                                      const std::string& file_name,
                                                                      std::string& error) {
    std::vector<Command> out;
    std::istringstream in(text);
    std::string raw;
    int line_no = 0;
    auto fail = [&](const std::string& why) {
        error = file_name + ":" + std::to_string(line_no) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        // Counted before blank and # lines are skipped, so an error names the line as an editor
        // shows it.
        ++line_no;
        std::string line = trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream ls(line);
        std::string at, t, verb;
        ls >> at >> t >> verb;
        if (at != "at") return fail("expected 'at T COMMAND'");
        Command c;
        c.line = line_no;
        if (!parse_number(t, c.at) || c.at < 0) return fail("bad time " + Log::quoted(t));
        std::string rest;
        // Takes the remainder as one piece, so paths and texts keep their inner spaces: "at 2 wait
        // level 3 ready" waits for "level 3 ready".
        std::getline(ls, rest);
        rest = trim(rest);
        if (verb == "press" || verb == "release") {
            c.op = verb == "press" ? Op::Press : Op::Release;
            c.key = key_from_name(rest);
            if (c.key == Key::Unknown) return fail("unknown key " + Log::quoted(rest));
        } else if (verb == "click") {
            c.op = Op::Click;
            if (rest.empty()) return fail("click needs a path");
            c.arg = rest;
        } else if (verb == "tap" || verb == "pointer-down" || verb == "pointer-up") {
            c.op = verb == "tap" ? Op::Tap : verb == "pointer-down" ? Op::PointerDown : Op::PointerUp;
            std::istringstream ps(rest);
            std::string xs, ys, extra;
            ps >> xs >> ys >> extra;
            double x, y;
            // A missing number leaves its string empty, which parse_number refuses; a surplus word
            // lands in extra. Past this check both x and y have been set.
            if (!parse_number(xs, x) || !parse_number(ys, y) || !extra.empty())
                return fail(verb + " needs X Y");
            c.point = {static_cast<float>(x), static_cast<float>(y)};
        } else if (verb == "mouse-down" || verb == "mouse-up" || verb == "mouse-click" ||
                   verb == "mouse-move" || verb == "wheel" || verb == "window") {
            c.op = verb == "mouse-down"    ? Op::MouseDown
                   : verb == "mouse-up"    ? Op::MouseUp
                   : verb == "mouse-click" ? Op::MouseClick
                   : verb == "mouse-move"  ? Op::MouseMove
                   : verb == "wheel"       ? Op::Wheel
                                           : Op::Window;
            std::istringstream ps(rest);
            std::string xs, ys, ns, extra;
            ps >> xs >> ys;
            // Only wheel reads a third number. For the other verbs a third word falls into extra
            // and is refused.
            if (c.op == Op::Wheel) ps >> ns;
            ps >> extra;
            double x, y, n = 0;
            const bool wheel_ok = c.op != Op::Wheel || (parse_number(ns, n) && n != 0);
            if (!parse_number(xs, x) || !parse_number(ys, y) || !wheel_ok || !extra.empty())
                return fail(c.op == Op::Wheel    ? "wheel needs X Y N (N not 0)"
                            : c.op == Op::Window ? "window needs W H"
                                                 : verb + " needs X Y");
            if (c.op == Op::Window && (x < 1 || y < 1 || x > 16384 || y > 16384))
                return fail("window needs a width and height from 1 to 16384");
            c.point = {static_cast<float>(x), static_cast<float>(y)};
            c.amount = static_cast<float>(n);
        } else if (verb == "wait") {
            c.op = Op::Wait;
            if (rest.empty()) return fail("wait needs the text of a log line");
            c.arg = rest;
        } else if (verb == "screenshot") {
            c.op = Op::Screenshot;
            if (rest.empty()) return fail("screenshot needs a file");
            c.arg = rest;
        } else if (verb == "quit") {
            c.op = Op::Quit;
            if (!rest.empty()) return fail("quit takes no argument");
        } else {
            return fail("unknown command " + Log::quoted(verb));
        }
        out.push_back(c);
    }
    std::stable_sort(out.begin(), out.end(), [](const Command& a, const Command& b) { return a.at < b.at; });
    return out;
}

std::optional<std::vector<ScriptRunner::Command>> ScriptRunner::parse_file(const std::string& path,
                                                                           std::string& error) {
    std::string why;
    const std::optional<std::string> text = read_small_file(path, kScriptFileLimit, why);
    if (!text) {
        // The reason is worded to continue this sentence, as in "does not exist".
        error = "the script " + Log::quoted(path) + " " + why;
        return std::nullopt;
    }
    return parse(*text, path, error);
}

ScriptRunner::ScriptRunner(std::vector<Command> commands, Hooks hooks)
    : commands_(std::move(commands)), hooks_(std::move(hooks)) {}

// The window hook comes first, and the input is used directly only when the hook is unset or
// returns false. Both halves of a mouse-click pass through here as separate MouseDown and MouseUp
// commands.
void ScriptRunner::to_window(const Command& c) {
    if (hooks_.window && hooks_.window(c)) return;
    Input& input = Engine::instance().input();
    switch (c.op) {
        case Op::Press:
        case Op::Release:
            input.key_event(c.key, c.op == Op::Press);
            break;
        case Op::MouseDown:
            input.pointer_event(0, c.point, PointerPhase::Down);
            break;
        case Op::MouseUp:
            input.pointer_event(0, c.point, PointerPhase::Up);
            break;
        case Op::MouseMove:
            input.pointer_event(0, c.point, PointerPhase::Move);
            break;
        case Op::Wheel:
            // The pointer is moved before the notches are sent, so the scroll happens at the
            // command's point.
            input.pointer_event(0, c.point, PointerPhase::Move);
            input.wheel_event(c.amount);
            break;
        default:
            break;
    }
}

// Searches the log lines written since the previous wait was met, so a line that appeared before
// this wait came due also counts. With 50 lines kept, 200 written and waiting_since_ at 190, since
// is 10 and the search starts at index 40. If more were written than are kept, all the kept lines
// are searched.
bool ScriptRunner::wait_met() {
    const auto& lines = Log::lines();
    const std::uint64_t since = Log::written() - waiting_since_;
    const size_t from = since >= lines.size() ? 0 : lines.size() - static_cast<size_t>(since);
    for (size_t i = from; i < lines.size(); ++i)
        if (lines[i].find(waiting_for_) != std::string::npos) return true;
    return false;
}

void ScriptRunner::before_frame(double now) {
    Input& input = Engine::instance().input();
    // Lifting comes before the wait check, so a tap or click ends in the next frame even while a
    // wait holds the script. The press and the lift thus fall in different frames.
    for (auto& [id, p] : releases_) input.pointer_event(id, p, PointerPhase::Up);
    releases_.clear();
    for (const Command& c : mouse_releases_) to_window(c);
    mouse_releases_.clear();
    if (!waiting_for_.empty()) {
        if (!wait_met()) return;
        // This line contains the awaited text itself. Taking waiting_since_ after writing it keeps
        // it from meeting a later wait for the same text.
        Log::info("script waited for " + Log::quoted(waiting_for_));
        waiting_for_.clear();
        // The next wait looks at what is written from here on.
        waiting_since_ = Log::written();
    }
    // The small tolerance lets a command run when summed frame times end a hair below its time,
    // such as 0.2999999999 for 0.3. A wait sets waiting_for_ and so ends the loop; it is first
    // checked in the next call. Commands that fell due meanwhile run together once it is met.
    while (waiting_for_.empty() && next_ < commands_.size() && commands_[next_].at <= now + 1e-9) {
        const Command& c = commands_[next_++];
        switch (c.op) {
            case Op::Wait:
                waiting_for_ = c.arg;
                break;
            case Op::MouseDown:
            case Op::MouseUp:
            case Op::MouseMove:
            case Op::Wheel:
            case Op::Window:
                to_window(c);
                break;
            case Op::MouseClick: {
                Command down = c, up = c;
                down.op = Op::MouseDown;
                up.op = Op::MouseUp;
                to_window(down);
                mouse_releases_.push_back(up);
                break;
            }
            case Op::Press:
            case Op::Release:
                to_window(c);
                break;
            case Op::Click: {
                Vec2 p;
                // The path is looked up when the command runs, not when the script is parsed. If
                // nothing is found, the click is dropped with a warning and not tried again.
                if (hooks_.locate && hooks_.locate(c.arg, p)) {
                    int id = next_pointer_++;
                    input.pointer_event(id, p, PointerPhase::Down);
                    releases_.push_back({id, p});
                } else {
                    Log::warning("script line " + std::to_string(c.line) + ": nothing to click at " +
                                 Log::quoted(c.arg));
                }
                break;
            }
            case Op::Tap: {
                // Touch ids count up from 100, so they stay apart from the mouse, which is pointer
                // 0, and no two touches share one.
                int id = next_pointer_++;
                input.pointer_event(id, c.point, PointerPhase::Down);
                releases_.push_back({id, c.point});
                break;
            }
            case Op::PointerDown: {
                int id = next_pointer_++;
                input.pointer_event(id, c.point, PointerPhase::Down);
                held_.push_back({id, c.point});
                break;
            }
            case Op::PointerUp: {
                // Exact comparison works because both points come from script text through the
                // same conversion. With pointers held at 10 20 and 30 40, a pointer-up at 50 60
                // matches neither and lifts the one at 30 40.
                auto it = std::find_if(held_.begin(), held_.end(),
                                       [&](const auto& h) { return h.second == c.point; });
                if (it == held_.end() && !held_.empty()) it = held_.end() - 1;
                if (it == held_.end()) {
                    Log::warning("script line " + std::to_string(c.line) + ": no pointer is down to lift");
                    break;
                }
                // The event goes out before the erase, which invalidates the iterator holding the
                // id.
                input.pointer_event(it->first, c.point, PointerPhase::Up);
                held_.erase(it);
                break;
            }
            case Op::Screenshot:
                pending_after_.push_back(c);
                break;
            case Op::Quit:
                // The loop carries on, so other commands already due are still delivered in this
                // call.
                Engine::instance().request_quit();
                break;
        }
    }
}

void ScriptRunner::after_frame(double) {
    for (const Command& c : pending_after_) {
        if (hooks_.capture && hooks_.capture(c.arg))
            Log::info("screenshot written to " + c.arg);
        else
            Log::warning("screenshot " + c.arg + " could not be written");
    }
    // finished() stays false until this list is empty, so a last screenshot is attempted before
    // the script counts as done.
    pending_after_.clear();
}

}  // namespace engine
