#include "game/services/ShareScreenshot.h"

#include <algorithm>
#include <cstring>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Log.h"
#include "engine/render/ImageFile.h"
#include "engine/render/Screen.h"
#include "engine/services/Services.h"
#include "engine/services/ShareSheet.h"

namespace game {

namespace {

std::string in_data_folder(const char* file) {
    return (std::filesystem::path(engine::Application::persistent_data_path()) / file).string();
}

}  // namespace

std::string ShareScreenshot::get_screenshot_path() { return in_data_folder(kScreenshotFile); }

std::string ShareScreenshot::get_square_path() { return in_data_folder(kSquareFile); }

void ShareScreenshot::Share(const std::string& text, const ui_callback& done) {
    if (is_sharing) return;
    is_sharing = true;
    share_ = start_routine(share_routine(text, done));
    if (!share_) {
        engine::Log::warning("share stopped: the sharing object is inactive");
        end_share(done);
    }
}

engine::Routine ShareScreenshot::share_routine(std::string text, ui_callback done) {
    // The capture shows the frame as drawn, with whatever the caller changed for it.
    co_await engine::end_of_frame();
    if (engine::Application::persistent_data_path().empty()) {
        engine::Log::warning("share stopped: there is no data folder for the screenshot");
        end_share(done);
        co_return;
    }
    if (!engine::Screen::capture(get_screenshot_path())) {
        engine::Log::warning("share stopped: the screen could not be captured");
        end_share(done);
        co_return;
    }
    co_await engine::wait_seconds(1);
    if (!make_square_screenshot()) {
        end_share(done);
        co_return;
    }
    co_await engine::wait_seconds(1);
    share_native(text, get_square_path());
    end_share(done);
}

void ShareScreenshot::reset_runtime_state() {
    is_sharing = false;
    share_ = {};
}

void ShareScreenshot::on_disable() {
    stop_routine(share_);
    share_ = {};
    is_sharing = false;
}

void ShareScreenshot::end_share(const ui_callback& done) {
    is_sharing = false;
    invoke_callback(done);
}

std::optional<engine::ImageData> ShareScreenshot::load_texture(const std::string& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        engine::Log::warning("share stopped: " + path + " does not exist");
        return std::nullopt;
    }
    std::string error;
    std::optional<engine::ImageData> image = engine::read_png_file(path, &error);
    if (!image) engine::Log::warning("share stopped: " + path + " could not be read: " + error);
    return image;
}

engine::ImageData ShareScreenshot::centre_square(const engine::ImageData& image) {
    const int side = std::max(0, std::min(image.width, image.height));
    const int x0 = (image.width - side) / 2;
    const int y0 = (image.height - side) / 2;
    engine::ImageData square;
    square.width = side;
    square.height = side;
    square.id = engine::ImageData::next_id();
    const auto row_bytes = static_cast<size_t>(side) * 4;
    square.rgba.resize(row_bytes * static_cast<size_t>(side));
    for (int y = 0; y < side; ++y) {
        const size_t from =
            (static_cast<size_t>(y0 + y) * static_cast<size_t>(image.width) + static_cast<size_t>(x0)) * 4;
        std::memcpy(square.rgba.data() + row_bytes * static_cast<size_t>(y), image.rgba.data() + from,
                    row_bytes);
    }
    return square;
}

bool ShareScreenshot::make_square_screenshot() {
    std::optional<engine::ImageData> shot = load_texture(get_screenshot_path());
    if (!shot) return false;
    std::string error;
    if (!engine::write_png_file(centre_square(*shot), get_square_path(), &error)) {
        engine::Log::warning("share stopped: the square picture could not be written: " + error);
        return false;
    }
    return true;
}

void ShareScreenshot::share_native(const std::string& text, const std::string& path) {
    engine::ShareRequest request;
    request.add_file(path);
    if (engine::Application::platform() == engine::RuntimePlatform::Android)
        request.set_subject(engine::Application::product_name()).set_text(text).set_title(kChooserTitle);
    engine::Services::share_sheet().open(request);
}

}  // namespace game
