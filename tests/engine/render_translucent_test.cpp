#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/render/SdlPainter.h"

namespace {

// A translucent circle is one even shade inside: the triangles of the fan neither overlap (a darker
// line) nor leave a gap (a lighter one), also along the fan's first edge to the right of the centre.
TEST(RenderTranslucent, CircleInteriorIsOneShade) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 200, 200, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
    ASSERT_NE(r, nullptr);
    {
        engine::SdlPainter p(r);
        for (float radius : {31.f, 62.f, 90.f}) {
            p.clear({0, 0, 0, 1});
            p.fill_circle({100, 100}, radius, {1, 1, 1, 0.5f});
            SDL_RenderPresent(r);
            auto px = [&](int x, int y) { return static_cast<Uint32*>(s->pixels)[y * (s->pitch / 4) + x]; };
            Uint32 inside = px(100, 80);
            int odd = 0;
            for (int x = 101; x < 100 + static_cast<int>(radius) - 3; ++x)
                for (int y = 98; y <= 102; ++y) odd += px(x, y) != inside;
            EXPECT_EQ(odd, 0) << "radius " << radius;
        }
    }
    SDL_DestroyRenderer(r);
    SDL_FreeSurface(s);
}

}  // namespace
