#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Painter.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TerrainRenderer.h"
#include "support/EngineFixture.h"
#include "support/TempDir.h"

using namespace engine;

namespace {

class Render : public testsupport::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto* cam_obj = GameObject::create("Main Camera");
        cam_obj->transform()->set_position({0, 0, -15});
        cam = cam_obj->add_component<Camera>();
        cam->set_background_color(Color::rgb(0, 0, 40));
    }
    SpriteRenderer* sprite(const std::string& name, Vec2 pos, SpriteShape shape, Vec2 size, Color c,
                           int order = 0) {
        auto* g = GameObject::create(name);
        g->transform()->set_position(Vec3(pos));
        auto* s = g->add_component<SpriteRenderer>();
        s->set_shape(shape);
        s->set_size(size);
        s->set_color(c);
        s->set_sorting_order(order);
        return s;
    }
    Color pixel_at_world(Vec2 w) {
        Vec3 s = cam->world_to_screen_point(Vec3(w));
        return RenderSystem::instance()->offscreen_pixel(static_cast<int>(s.x), static_cast<int>(s.y));
    }
    static void expect_color(Color got, Color want, const char* where) {
        EXPECT_NEAR(got.r, want.r, 0.02f) << where;
        EXPECT_NEAR(got.g, want.g, 0.02f) << where;
        EXPECT_NEAR(got.b, want.b, 0.02f) << where;
    }
    Camera* cam = nullptr;
};

TEST_F(Render, CameraAtMinus15SeesAbout17Point3UnitsOfHeight) {
    EXPECT_NEAR(cam->view_height(), 17.32f, 0.01f);
    EXPECT_NEAR(cam->view_width(), 17.32f * 1280.f / 720.f, 0.02f);
    Vec3 centre = cam->world_to_screen_point({0, 0, 0});
    EXPECT_NEAR(centre.x, 640.f, 1e-3f);
    EXPECT_NEAR(centre.y, 360.f, 1e-3f);
    EXPECT_NEAR(centre.z, 15.f, 1e-4f);
    // World up is screen up (smaller y); the top edge of the view is 8.66 units above the camera.
    EXPECT_NEAR(cam->world_to_screen_point({0, 8.66f, 0}).y, 0.f, 0.1f);
    Vec3 vp = cam->world_to_viewport_point({2, -3, 0});
    Vec3 back = cam->viewport_to_world_point(vp);
    EXPECT_NEAR(back.x, 2.f, 1e-4f);
    EXPECT_NEAR(back.y, -3.f, 1e-4f);
    EXPECT_NEAR(back.z, 0.f, 1e-4f);
    Vec2 plane = cam->screen_to_plane({100, 650});
    Vec3 again = cam->world_to_screen_point(Vec3(plane));
    EXPECT_NEAR(again.x, 100.f, 1e-2f);
    EXPECT_NEAR(again.y, 650.f, 1e-2f);
    // Moving the camera back zooms out.
    cam->transform()->set_position({0, 0, -30});
    EXPECT_NEAR(cam->view_height(), 34.64f, 0.01f);
}

// A lens shift moves the view across the plane and leaves the camera where it is: its own point shows
// off the middle, conversions stay each other's inverse, and the view rectangle (what renderers cull
// against) moves with the picture. Shifts past half a view are refused.
TEST_F(Render, LensShiftMovesTheViewNotTheCamera) {
    cam->set_lens_shift({0.1f, 0.2f});
    const Vec3 own = cam->world_to_screen_point({0, 0, 0});
    EXPECT_NEAR(own.x, 640.f - 128.f, 1e-2f);
    EXPECT_NEAR(own.y, 360.f + 144.f, 1e-2f);
    const Vec2 back = cam->screen_to_plane({own.x, own.y});
    EXPECT_NEAR(back.x, 0.f, 1e-4f);
    EXPECT_NEAR(back.y, 0.f, 1e-4f);
    const Rect view = cam->world_view_rect();
    EXPECT_NEAR(view.x + view.w / 2, 0.1f * cam->view_width(), 1e-3f);
    EXPECT_NEAR(view.y + view.h / 2, 0.2f * cam->view_height(), 1e-3f);
    sprite("Box", {0, 0}, SpriteShape::Rectangle, {2, 2}, Color::rgb(255, 0, 0));
    RenderSystem::instance()->render_offscreen();
    expect_color(RenderSystem::instance()->offscreen_pixel(512, 504), Color::rgb(255, 0, 0), "shifted box");
    expect_color(RenderSystem::instance()->offscreen_pixel(640, 360), Color::rgb(0, 0, 40), "the middle");
    for (Vec2 bad : {Vec2{0.6f, 0}, Vec2{0, -0.7f}, Vec2{std::nanf(""), 0}}) cam->set_lens_shift(bad);
    EXPECT_EQ(cam->lens_shift().x, 0.1f);
    EXPECT_EQ(cam->lens_shift().y, 0.2f);
}

// A new field of view changes every conversion and what is drawn at once, a copy of the camera keeps
// its angle, and a refused angle leaves them as they were. At depth 0 every viewport point is the
// camera's own place.
TEST_F(Render, TheFieldOfViewReachesEveryConversionAndTheDrawing) {
    // The view's height is, bit for bit, what the tangent of the angle gives while the game runs.
    const auto runtime_height = [&](float distance) {
        return 2.f * distance * std::tan(cam->field_of_view() * 0.5f * math::deg2rad);
    };
    EXPECT_EQ(std::bit_cast<std::uint32_t>(cam->view_height()),
              std::bit_cast<std::uint32_t>(runtime_height(15)));
    sprite("High", {0, 12}, SpriteShape::Rectangle, {2, 2}, Color::rgb(255, 0, 0));
    const auto red_at_top = [&] {
        RenderSystem::instance()->render_offscreen();
        const Vec3 s = cam->world_to_screen_point({0, 12, 0});
        if (s.y < 0) return false;
        const Color c =
            RenderSystem::instance()->offscreen_pixel(static_cast<int>(s.x), static_cast<int>(s.y));
        return c.r > 0.9f && c.b < 0.1f;
    };
    EXPECT_FALSE(red_at_top());  // 8.66 units above the camera is the top of a 60-degree view
    cam->set_field_of_view(90);
    EXPECT_NEAR(cam->view_height(), 30.f, 1e-3f);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(cam->view_height()),
              std::bit_cast<std::uint32_t>(runtime_height(15)));
    EXPECT_NEAR(cam->world_to_screen_point({0, 15, 0}).y, 0.f, 1e-2f);
    EXPECT_NEAR(cam->world_to_viewport_point({0, 15, 0}).y, 1.f, 1e-5f);
    const Vec3 corner = cam->viewport_to_world_point({1, 1, 15});
    EXPECT_NEAR(corner.y, 15.f, 1e-4f);
    EXPECT_NEAR(corner.x, 15.f * 1280.f / 720.f, 1e-3f);
    EXPECT_TRUE(red_at_top());
    cam->set_field_of_view(std::nanf(""));
    EXPECT_NEAR(cam->view_height(), 30.f, 1e-3f);

    GameObject* copy = instantiate(cam->game_object());
    auto* copied = copy->get_component<Camera>();
    EXPECT_EQ(copied->field_of_view(), 90.f);
    EXPECT_NEAR(copied->view_height(), 30.f, 1e-3f);
    copied->set_field_of_view(60);
    EXPECT_NEAR(copied->view_height(), 17.32f, 0.01f);
    EXPECT_NEAR(cam->view_height(), 30.f, 1e-3f);

    cam->transform()->set_position({3.5f, -2.25f, -15});
    cam->set_lens_shift({0.1f, -0.2f});
    for (Vec2 v : {Vec2{0.3f, 0.5f}, Vec2{0, 1}, Vec2{0.5f, 0.5f}})
        EXPECT_EQ(cam->viewport_to_world_point({v.x, v.y, 0}), (Vec3{3.5f, -2.25f, -15}));
}

TEST_F(Render, MainCameraIsTheFirstActiveOne) {
    auto* second = GameObject::create("Second")->add_component<Camera>();
    EXPECT_EQ(Camera::main(), cam);
    cam->game_object()->set_active(false);
    EXPECT_EQ(Camera::main(), second);
    second->set_enabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(Render, OffscreenFrameOfKnownShapes) {
    const Color red = Color::rgb(255, 0, 0), green = Color::rgb(0, 255, 0), blue = Color::rgb(0, 0, 255);
    const Color brown = Color::rgb(120, 80, 40), grass = Color::rgb(40, 200, 40), white = Color::white();
    sprite("Box", {0, 0}, SpriteShape::Rectangle, {2, 2}, red);
    sprite("Ball", {5, 0}, SpriteShape::Circle, {2, 2}, blue);
    sprite("OnTop", {-4, 0}, SpriteShape::Rectangle, {1, 1}, green, 5);
    sprite("Below", {-4, 0}, SpriteShape::Rectangle, {3, 3}, red, 1);
    auto* tilted = sprite("Tilted", {-6, 5}, SpriteShape::Rectangle, {4, 0.4f}, white);
    tilted->transform()->set_rotation(90);  // now a tall thin bar
    auto* tri = sprite("Tri", {5, 5}, SpriteShape::Polygon, {1, 1}, green);
    tri->set_polygon({{-1, -1}, {1, -1}, {0, 1}});
    auto* ground = GameObject::create("Ground");
    auto* terrain = ground->add_component<TerrainRenderer>();
    terrain->set_points({{-20, -5}, {0, -4}, {20, -5}});
    terrain->set_bottom_y(-20);
    terrain->set_fill_color(brown);
    terrain->set_stripe_color(grass);
    terrain->set_stripe_width(0.4f);
    int layer = add_overlay_layer(100, [](Painter& p) { p.fill_rect({0, 0, 20, 20}, Color::white()); });

    ASSERT_NE(RenderSystem::instance()->render_offscreen(), nullptr);
    remove_overlay_layer(layer);

    expect_color(pixel_at_world({0, 0}), red, "box centre");
    expect_color(pixel_at_world({0.9f, 0.9f}), red, "box corner");
    expect_color(pixel_at_world({1.2f, 0}), Color::rgb(0, 0, 40), "beside the box");
    expect_color(pixel_at_world({5, 0}), blue, "ball centre");
    expect_color(pixel_at_world({5.9f, 0}), blue, "ball edge");
    expect_color(pixel_at_world({5.8f, 0.8f}), Color::rgb(0, 0, 40), "outside the ball's curve");
    expect_color(pixel_at_world({-4, 0}), green, "higher sorting order on top");
    expect_color(pixel_at_world({-5.2f, 0}), red, "lower order around it");
    expect_color(pixel_at_world({-6, 6.5f}), white, "rotated bar, high end");
    expect_color(pixel_at_world({-7, 5}), Color::rgb(0, 0, 40), "rotated bar, old extent");
    expect_color(pixel_at_world({5, 4.5f}), green, "triangle body");
    expect_color(pixel_at_world({5.8f, 5.8f}), Color::rgb(0, 0, 40), "beside the triangle tip");
    expect_color(pixel_at_world({0, -4.2f}), grass, "terrain stripe");
    expect_color(pixel_at_world({0, -6}), brown, "terrain fill");
    expect_color(pixel_at_world({0, -3.8f}), Color::rgb(0, 0, 40), "above the terrain");
    expect_color(RenderSystem::instance()->offscreen_pixel(5, 5), white, "overlay layer");
    expect_color(RenderSystem::instance()->offscreen_pixel(1270, 10), Color::rgb(0, 0, 40), "background");
}

TEST_F(Render, AlphaBlendsAndDisabledRenderersAreNotDrawn) {
    sprite("Half", {0, 0}, SpriteShape::Rectangle, {2, 2}, {1, 1, 1, 0.5f});
    auto* hidden = sprite("Hidden", {4, 0}, SpriteShape::Rectangle, {2, 2}, Color::white());
    hidden->set_enabled(false);
    auto* gone = sprite("Gone", {-4, 0}, SpriteShape::Rectangle, {2, 2}, Color::white());
    gone->game_object()->set_active(false);
    RenderSystem::instance()->render_offscreen();
    Color half = pixel_at_world({0, 0});
    EXPECT_NEAR(half.r, 0.5f, 0.03f);
    EXPECT_NEAR(half.b, (0.5f + 40.f / 255.f * 0.5f), 0.03f);
    expect_color(pixel_at_world({4, 0}), Color::rgb(0, 0, 40), "disabled");
    expect_color(pixel_at_world({-4, 0}), Color::rgb(0, 0, 40), "inactive");
}

TEST_F(Render, ImagesAndTextDraw) {
    auto img = std::make_shared<ImageData>();
    img->width = 2;
    img->height = 1;
    img->rgba = {255, 0, 0, 255, 0, 0, 255, 255};  // red left, blue right
    img->id = ImageData::next_id();
    auto* s = sprite("Pic", {0, 0}, SpriteShape::Image, {4, 2}, Color::white());
    s->set_image(img);
    auto* flipped = sprite("Flipped", {0, 5}, SpriteShape::Image, {4, 2}, Color::white());
    flipped->set_image(img);
    flipped->set_flip_x(true);
    Vec2 text_size;
    int layer = add_overlay_layer(0, [&](Painter& p) {
        text_size = p.measure_text("Bracken", 32, true);
        p.draw_text("Bracken", 32, true, {0, 600}, Color::white());
    });
    RenderSystem::instance()->render_offscreen();
    remove_overlay_layer(layer);
    expect_color(pixel_at_world({-1.5f, 0}), Color::rgb(255, 0, 0), "image left");
    expect_color(pixel_at_world({1.5f, 0}), Color::rgb(0, 0, 255), "image right");
    expect_color(pixel_at_world({-1.5f, 5}), Color::rgb(0, 0, 255), "flipped left");
    EXPECT_GT(text_size.x, 60.f);
    EXPECT_GT(text_size.y, 20.f);
    int lit = 0;
    for (int y = 600; y < 600 + static_cast<int>(text_size.y); ++y)
        for (int x = 0; x < static_cast<int>(text_size.x); ++x)
            if (RenderSystem::instance()->offscreen_pixel(x, y).r > 0.9f) ++lit;
    EXPECT_GT(lit, 100);
}

TEST_F(Render, EmptyClipDrawsNothing) {
    int layer = add_overlay_layer(0, [](Painter& p) {
        Rect none{10, 10, 0, 0};
        p.set_clip(&none);
        p.fill_rect({0, 0, 100, 100}, Color::white());
        Rect some{200, 200, 10, 10};
        p.set_clip(&some);
        p.fill_rect({150, 150, 100, 100}, Color::white());
    });
    RenderSystem::instance()->render_offscreen();
    remove_overlay_layer(layer);
    expect_color(RenderSystem::instance()->offscreen_pixel(50, 50), Color::rgb(0, 0, 40), "empty clip");
    expect_color(RenderSystem::instance()->offscreen_pixel(205, 205), Color::white(), "inside the clip");
    expect_color(RenderSystem::instance()->offscreen_pixel(160, 160), Color::rgb(0, 0, 40),
                 "outside the clip");
}

TEST_F(Render, CaptureWritesAPngOfTheFrame) {
    sprite("Box", {0, 0}, SpriteShape::Rectangle, {2, 2}, Color::rgb(255, 0, 0));
    step();
    testsupport::TempDir dir;
    const std::filesystem::path path = dir.file("capture.png");
    ASSERT_TRUE(RenderSystem::instance()->capture_screen(path.string()));
    SDL_Surface* s = IMG_Load(path.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1280);
    EXPECT_EQ(s->h, 720);
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    const auto* px = static_cast<const std::uint8_t*>(rgba->pixels) + 360 * rgba->pitch + 640 * 4;
    EXPECT_EQ(px[0], 255);
    EXPECT_EQ(px[1], 0);
    SDL_FreeSurface(rgba);
    SDL_FreeSurface(s);
    EXPECT_FALSE(RenderSystem::instance()->capture_screen("/nonexistent-dir/x.png"));
}

TEST_F(Render, ParticlesEmitWhileOnAndDieAfterTheirLifetime) {
    auto* g = GameObject::create("Dust");
    g->transform()->set_position({3, 1, 0});
    auto* pe = g->add_component<ParticleEmitter>();
    pe->set_rate(50);
    pe->set_lifetime(0.5f);
    pe->set_start_speed(0);
    pe->set_start_size(1);
    pe->set_end_size(1);
    pe->set_color(Color::rgb(255, 255, 0));
    advance(1.0);
    EXPECT_NEAR(pe->particle_count(), 25, 2);
    RenderSystem::instance()->render_offscreen();
    Color c = pixel_at_world({3, 1});
    EXPECT_GT(c.r, 0.5f);
    EXPECT_GT(c.g, 0.5f);
    pe->set_emission_enabled(false);
    advance(0.6);
    EXPECT_EQ(pe->particle_count(), 0);
}

// Only emitters advance each frame, and every live, active one does: copies of an emitter, emitters made
// after others were destroyed, never one on an inactive object or one being destroyed.
TEST_F(Render, EveryActiveEmitterAdvancesAndNoOtherDoes) {
    auto emitter = [](const char* name) {
        auto* pe = GameObject::create(name)->add_component<ParticleEmitter>();
        pe->set_rate(60);
        pe->set_lifetime(10);
        return pe;
    };
    ParticleEmitter* first = emitter("First");
    ParticleEmitter* doomed = emitter("Doomed");
    ParticleEmitter* hidden = emitter("Hidden");
    hidden->game_object()->set_active(false);
    ParticleEmitter* copy = instantiate(first);
    ASSERT_NE(copy, nullptr);
    auto* plain = GameObject::create("Plain")->add_component<SpriteRenderer>();
    EXPECT_EQ(std::count(Renderer2D::simulating().begin(), Renderer2D::simulating().end(), plain), 0);
    step();
    destroy(doomed->game_object());
    step();
    ParticleEmitter* late = emitter("Late");
    const int before = first->particle_count();
    advance(0.5);
    const int grown = first->particle_count() - before;
    EXPECT_GT(grown, 20);
    EXPECT_EQ(copy->particle_count() - before, grown) << "a copy advances like its original";
    EXPECT_EQ(late->particle_count(), grown) << "one made after a destroyed one";
    EXPECT_EQ(hidden->particle_count(), 0) << "inactive";
    hidden->game_object()->set_active(true);
    advance(0.5);
    EXPECT_EQ(hidden->particle_count(), grown);
}

// An emitter that stood still for a while, with nothing else changing, advances again from the frame it is
// let go, however it is: switched on again, its parent switched on, moved out from under an inactive parent,
// or made anew. One that is switched off stops at once.
TEST_F(Render, AnEmitterLetGoAfterFramesOfStandingStillAdvancesAgain) {
    auto emitter = [](const char* name, Transform* parent = nullptr) {
        auto* pe = GameObject::create(name, parent)->add_component<ParticleEmitter>();
        pe->set_rate(60);
        pe->set_lifetime(10);
        return pe;
    };
    GameObject* shelf = GameObject::create("Shelf");
    shelf->set_active(false);
    struct Case {
        const char* what;
        std::function<ParticleEmitter*()> stop;  // an emitter that does not advance
        std::function<void(ParticleEmitter*)> let_go;
        bool advances;
    } cases[] = {
        {"switched on again",
         [&] {
             ParticleEmitter* pe = emitter("Switched");
             pe->set_enabled(false);
             return pe;
         },
         [](ParticleEmitter* pe) { pe->set_enabled(true); }, true},
        {"its parent switched on",
         [&] {
             GameObject* parent = GameObject::create("Parent");
             parent->set_active(false);
             return emitter("Child", parent->transform());
         },
         [](ParticleEmitter* pe) { pe->transform()->parent()->game_object()->set_active(true); }, true},
        {"moved from an inactive parent to the scene", [&] { return emitter("Shelved", shelf->transform()); },
         [](ParticleEmitter* pe) { pe->transform()->set_parent(nullptr); }, true},
        {"switched off", [&] { return emitter("Running"); },
         [](ParticleEmitter* pe) { pe->set_enabled(false); }, false},
    };
    ParticleEmitter* steady = emitter("Steady");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ParticleEmitter* pe = c.stop();
        step(5);  // frames in which nothing is switched on or made
        const int steady_before = steady->particle_count();
        const int before = pe->particle_count();
        c.let_go(pe);
        step(30);
        EXPECT_GT(steady->particle_count(), steady_before);
        if (c.advances) {
            EXPECT_GT(pe->particle_count(), before + 20);
        } else {
            EXPECT_EQ(pe->particle_count(), before);
        }
    }
    // One made while the others stand still advances from its first frame.
    step(5);
    ParticleEmitter* late = emitter("Late");
    step(30);
    EXPECT_GT(late->particle_count(), 20);
}

TEST_F(Render, ScreenSizeIsTheOffscreenSizeHeadless) {
    EXPECT_EQ(screen_size(), Vec2(1280, 720));
    EXPECT_TRUE(RenderSystem::instance()->headless());
}

// Kept log lines that mention `text`.
int lines_with(const std::string& text) {
    int n = 0;
    for (const std::string& l : Log::lines()) n += l.find(text) != std::string::npos;
    return n;
}

const Color kBackground = Color::rgb(0, 0, 40);
const Color kRed = Color::rgb(255, 0, 0), kBlue = Color::rgb(0, 0, 255), kWhite = Color::white();

struct BadValue {
    const char* name;
    float value;
};
const BadValue kBadValues[] = {
    {"NaN", std::numeric_limits<float>::quiet_NaN()},
    {"+inf", std::numeric_limits<float>::infinity()},
    {"-inf", -std::numeric_limits<float>::infinity()},
};

// Each of position, rotation and scale given each non-finite value: the transform keeps what it had, one
// warning names the object however often the value comes, and the frame draws the object where it was
// and everything else.
TEST_F(Render, NonFiniteTransformIsRefusedAndTheFrameStillDraws) {
    struct Field {
        const char* name;
        void (*set)(Transform&, float);
    };
    const Field fields[] = {
        {"position", [](Transform& t, float v) { t.set_position({v, 1, 0}); }},
        {"local position", [](Transform& t, float v) { t.set_local_position({0, v, 0}); }},
        {"rotation", [](Transform& t, float v) { t.set_rotation(v); }},
        {"local rotation", [](Transform& t, float v) { t.set_local_rotation(v); }},
        {"local scale", [](Transform& t, float v) { t.set_local_scale({1, v, 1}); }},
    };
    for (const Field& f : fields) {
        for (const BadValue& bad : kBadValues) {
            const std::string what = std::string(f.name) + " " + bad.name;
            SCOPED_TRACE(what);
            Log::clear();
            SpriteRenderer* hit = sprite("Struck", {0, 0}, SpriteShape::Rectangle, {2, 2}, kRed);
            SpriteRenderer* other = sprite("Bystander", {5, 0}, SpriteShape::Circle, {2, 2}, kBlue);
            Transform& t = *hit->transform();
            t.set_rotation(10);
            const Vec3 pos = t.position(), scale = t.local_scale();
            const float rot = t.local_rotation();

            f.set(t, bad.value);
            f.set(t, bad.value);
            EXPECT_EQ(lines_with("'Struck'"), 1) << "one warning naming the object";
            EXPECT_EQ(t.position().x, pos.x);
            EXPECT_EQ(t.position().y, pos.y);
            EXPECT_EQ(t.local_rotation(), rot);
            EXPECT_EQ(t.local_scale().y, scale.y);
            EXPECT_TRUE(t.refused_non_finite());

            ASSERT_NE(RenderSystem::instance()->render_offscreen(), nullptr);
            expect_color(pixel_at_world({0, 0}), kRed, (what + ": the refused object where it was").c_str());
            expect_color(pixel_at_world({5, 0}), kBlue, (what + ": the other object").c_str());
            expect_color(pixel_at_world({-5, 0}), kBackground, (what + ": the background").c_str());
            // A finite value is taken again afterwards.
            t.set_position({0, 0.5f, 0});
            EXPECT_EQ(t.position().y, 0.5f);
            engine::destroy(hit->game_object());
            engine::destroy(other->game_object());
            step();
        }
    }
}

// The camera's own place is a transform: refused the same way, and the view stays where it was. A field
// of view that is not an angle is refused too.
TEST_F(Render, NonFiniteCameraPlaceIsRefusedAndTheViewStays) {
    sprite("Box", {0, 0}, SpriteShape::Rectangle, {2, 2}, kRed);
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.name);
        Log::clear();
        cam->transform()->set_position({bad.value, 0, -15});
        cam->transform()->set_position({0, 0, bad.value});
        cam->set_field_of_view(bad.value);
        cam->set_field_of_view(bad.value);
        EXPECT_EQ(cam->transform()->position().z, -15.f);
        EXPECT_EQ(cam->field_of_view(), 60.f);
        EXPECT_LE(lines_with("'Main Camera'"), 2) << "at most one for its place and one for its angle";
        ASSERT_NE(RenderSystem::instance()->render_offscreen(), nullptr);
        expect_color(pixel_at_world({0, 0}), kRed, "the box in view");
        expect_color(pixel_at_world({-5, 0}), kBackground, "the background");
    }
}

// Calls to the painter with a non-finite place, size or angle draw nothing and warn once for the object
// they came from; the calls around them draw, in this frame and the next.
TEST_F(Render, NonFinitePainterCallIsRefusedAndTheRestDraws) {
    auto img = std::make_shared<ImageData>();
    img->width = 1;
    img->height = 1;
    img->rgba = {255, 255, 255, 255};
    img->id = ImageData::next_id();
    for (const BadValue& bad : kBadValues) {
        SCOPED_TRACE(bad.name);
        Log::clear();
        const float v = bad.value;
        GameObject* source = GameObject::create("Gauge needle");
        int layer = add_overlay_layer(0, [&](Painter& p) {
            p.fill_rect({0, 0, 50, 50}, kWhite);
            p.set_subject(source);
            p.draw_image(*img, {100, 100, 40, 40}, v, kWhite, false);
            p.draw_image(*img, {v, 100, 40, 40}, 0, kWhite, false);
            p.fill_polygon({{200, 200}, {v, 260}, {260, 200}}, kWhite);
            p.fill_circle({300, v}, 10, kWhite);
            p.draw_line({0, 400}, {v, 400}, 3, kWhite);
            p.draw_text("x", 20, false, {v, 0}, kWhite);
            Rect clip{0, 0, v, 10};
            p.set_clip(&clip);
            p.set_clip(nullptr);
            p.set_subject(nullptr);
            p.fill_rect({600, 600, 50, 50}, kWhite);
        });
        for (int frame = 0; frame < 2; ++frame) {
            ASSERT_NE(RenderSystem::instance()->render_offscreen(), nullptr);
            const RenderSystem& rs = *RenderSystem::instance();
            expect_color(rs.offscreen_pixel(10, 10), kWhite, "before the refused calls");
            expect_color(rs.offscreen_pixel(620, 620), kWhite, "after them");
            expect_color(rs.offscreen_pixel(120, 120), kBackground, "the refused image");
        }
        remove_overlay_layer(layer);
        EXPECT_EQ(lines_with("'Gauge needle'"), 1);
        engine::destroy(source);
        step();
    }
}

// A call that leaves the drawing context failed (here a text stack too wide for any picture) costs at
// most the rest of its frame: the next frame draws.
TEST_F(Render, AFailedDrawingContextIsMadeAgain) {
    bool wide = true;
    int layer = add_overlay_layer(0, [&](Painter& p) {
        if (wide) p.draw_text_stack("x", 20, false, {0, 0}, {{{3e6f, 0}, kWhite}, {{0, 0}, kWhite}});
        p.fill_rect({0, 0, 10, 10}, kWhite);
    });
    RenderSystem::instance()->render_offscreen();
    wide = false;
    RenderSystem::instance()->render_offscreen();
    remove_overlay_layer(layer);
    expect_color(RenderSystem::instance()->offscreen_pixel(5, 5), kWhite, "the next frame");
}

// The soil picture is fixed to the world. Far from the world's origin, past the reach of the painter's
// fixed-point pattern (some 800 units at the race camera's zoom), it still fills the ground under the
// stripe, whatever the zoom, and what is drawn after it, in that frame and the next, still draws: a
// pattern out of that reach drew nothing or, worse, left the drawing context failed for good.
TEST_F(Render, SoilPictureFillsTheGroundFarFromTheOrigin) {
    const Color soil = Color::rgb(150, 90, 40);
    auto tile = std::make_shared<ImageData>();
    tile->width = 256;
    tile->height = 256;
    for (int i = 0; i < 256 * 256; ++i) tile->rgba.insert(tile->rgba.end(), {150, 90, 40, 255});
    tile->id = ImageData::next_id();
    auto* ground = GameObject::create("Ground");
    auto* terrain = ground->add_component<TerrainRenderer>();
    std::vector<Vec2> pts;
    for (float x = -50; x <= 4000; x += 5) pts.push_back({x, 0});
    terrain->set_points(pts);
    terrain->set_bottom_y(-60);
    terrain->set_fill_color(Color::rgb(0, 255, 0));
    terrain->set_stripe_width(0.3f);
    terrain->set_texture(tile, 40.f);
    int layer = add_overlay_layer(0, [](Painter& p) { p.fill_rect({0, 0, 10, 10}, kWhite); });
    for (float distance : {15.f, 20.f, 25.f}) {
        for (float x : {0.f, 850.f, 1643.f, 3900.f}) {
            SCOPED_TRACE(std::to_string(x) + " at zoom " + std::to_string(distance));
            cam->transform()->set_position({x, 0, -distance});
            ASSERT_NE(RenderSystem::instance()->render_offscreen(), nullptr);
            for (float dx : {-5.f, 0.f, 5.f})
                expect_color(pixel_at_world({x + dx, -4}), soil, "under the stripe");
            expect_color(RenderSystem::instance()->offscreen_pixel(5, 5), kWhite, "drawn after the ground");
        }
    }
    remove_overlay_layer(layer);
}

}  // namespace

// The grass along the top of the ground keeps one thickness measured along the surface's normal, on
// the flat and on steep slopes alike; the soil starts below it.
TEST_F(Render, GroundStripeKeepsItsThicknessOnSlopes) {
    const Color soil = Color::rgb(120, 80, 40), grass = Color::rgb(40, 200, 40);
    struct Case {
        float degrees;
    } cases[] = {{0}, {40}, {60}};
    for (const Case& c : cases) {
        const float rad = c.degrees * 3.14159265f / 180.f;
        const Vec2 dir{std::cos(rad), std::sin(rad)};
        auto* ground = GameObject::create("Ground");
        auto* terrain = ground->add_component<TerrainRenderer>();
        terrain->set_points({dir * -30.f, {0, 0}, dir * 30.f});
        terrain->set_bottom_y(-60);
        terrain->set_fill_color(soil);
        terrain->set_stripe_color(grass);
        terrain->set_stripe_width(0.8f);
        RenderSystem::instance()->render_offscreen();
        const Vec2 down{dir.y, -dir.x};  // the normal into the ground
        expect_color(pixel_at_world(down * (0.8f * 0.6f)), grass, "inside the stripe");
        expect_color(pixel_at_world(down * (0.8f * 0.9f)), grass, "near the stripe's lower edge");
        expect_color(pixel_at_world(down * (0.8f * 2.5f)), soil, "under the stripe");
        engine::destroy(ground);
        step();
    }
}
