#pragma once
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/render/Painter.h"
#include "game/core/ui_callback.h"

namespace game {

// Shares the screen: captures the frame as drawn to "screenshot.png" in the data folder, cuts its centre
// square into "screenshotSquare.png" and hands that file with a text to the share sheet. A share takes
// two seconds of game time and a couple of frames; while one runs, further shares are ignored.
class ShareScreenshot : public engine::Component {
    ENGINE_COMPONENT(ShareScreenshot)
public:
    static constexpr const char* kScreenshotFile = "screenshot.png";
    static constexpr const char* kSquareFile = "screenshotSquare.png";
    static constexpr const char* kChooserTitle = "Share via...";

    // Set from the start of a share to its end.
    bool is_sharing = false;

    // Shares the screen with `text`, then calls `done`. Ignored, and `done` never called, while a share
    // runs. A step that fails (capture, reading the capture back, writing the square) ends the share with
    // one log line: nothing is shared, and `done` still runs.
    void Share(const std::string& text, const ui_callback& done);
    // Hands the file to the share sheet: with the product name as subject, the text and the chooser title,
    // or on iOS the file alone.
    void share_native(const std::string& text, const std::string& path);
    // Reads the capture back and writes its centre square; false (with a log line) when either fails.
    bool make_square_screenshot();
    // The image in a PNG file; nothing (with a log line) when the file is missing or is no PNG.
    static std::optional<engine::ImageData> load_texture(const std::string& path);
    // The data folder joined with each file name.
    static std::string get_screenshot_path();
    static std::string get_square_path();

    // The centre square of an image: its smaller side, centred, always inside the image.
    static engine::ImageData centre_square(const engine::ImageData& image);

    // A copy is not in the middle of its original's share.
    void reset_runtime_state() override;
    // Switching the sharer off (or its object, which stops its routines) ends a running share without
    // its callback, and clears the flag so that later shares are not refused.
    void on_disable() override;

private:
    engine::Routine share_routine(std::string text, ui_callback done);
    void end_share(const ui_callback& done);
    engine::RoutineHandle share_;
};

}  // namespace game
