#pragma once
// Pictures whose pixels are painted the first time they are needed instead of when a screen is built: a
// screen shows the pictures of its first frame at once and leaves the rest (the panels of other tabs, a
// card out of view) until they show. Such a picture has its size and id from the start and no pixels until
// it is made; painters draw nothing for it, so it must be made before the frame that first draws it.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Painter.h"
#include "engine/ui/Image.h"

namespace content::later {

// A `width` x `height` picture that `paint` makes when it is first needed. `paint` returns the finished
// picture, whose pixels this one takes (it keeps its own id); it must give the size promised here.
std::shared_ptr<engine::ImageData> picture(int width, int height,
                                           std::function<std::shared_ptr<engine::ImageData>()> paint);

// Whether `img` is a picture still to be made.
bool pending(const engine::ImageData* img);

// Makes `img` now if it is still to be made; any other picture is left as it is.
void make(const engine::ImageData* img);

// Makes the picture that has waited longest, if any still held waits; false when none does.
bool make_oldest();

// How many pictures wait to be made, and how many were painted since the program started (for tests and
// measurements: a frame that shows what was made before paints none).
std::size_t waiting_count();
std::uint64_t painted_count();

// Makes one waiting picture a frame, oldest first, from `after_frames` frames after the one its object
// was built in: a screen whose first frame shows only what it must gets the rest made while the player
// looks at it, one small piece of work a frame, so that other panels open without painting anything.
// Whatever is shown before its turn is still made when it shows (make_on_show, make_in_view).
class make_when_idle : public engine::Component {
    ENGINE_COMPONENT(make_when_idle)
public:
    int after_frames = 10;

    make_when_idle();
    void update() override;

private:
    std::uint64_t built_in_frame_;
};

// Makes, whenever its object becomes active, the pictures still to be made that the images under it show
// (inactive ones too, which may show later without a new activation; unless `images` is off) and those
// in `also` (pictures the screen's code may swap in while the object is on show).
class make_on_show : public engine::Component {
    ENGINE_COMPONENT(make_on_show)
public:
    std::vector<std::shared_ptr<engine::ImageData>> also;
    // Whether the pictures of the images under the object are made too.
    bool images = true;

    void on_enable() override;
};

// Makes the picture of each image in `watched` before the first frame in which the image is on show and
// comes within `reach` reference pixels of the screen, for cards in a row that scrolls: only the cards in
// view and next to it are painted, the others when they scroll near. It looks after every other late
// update of its object's components, so it must be added after the scroll view that moves the row.
class make_in_view : public engine::Component {
    ENGINE_COMPONENT(make_in_view)
public:
    std::vector<engine::Ref<engine::Image>> watched;
    float reach = 300;

    make_in_view();

    // Shown after the frame its scene was built in, the object may have been switched on during the
    // updates, and its start and late update wait for the next frame: it looks now. In the scene's first
    // frame it is switched on while the components start, and it looks when it starts, after the scroll
    // view's owner has put the row in its place.
    void on_enable() override;
    void start() override { look(); }
    void late_update() override { look(); }

private:
    void look();

    std::uint64_t built_in_frame_;
};

}  // namespace content::later
