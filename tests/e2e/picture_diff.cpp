/*
 * Measures how much two image files differ, as the share of pixels whose red, green or blue is off
 * by more than a tolerance, after bringing both to one pixel layout.
 */
#include "tests/e2e/PictureDiff.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>
#include <cstdlib>

namespace e2e {

double differing_share(const std::string& a_path, const std::string& b_path, int channel_tolerance) {
    SDL_Surface* a0 = IMG_Load(a_path.c_str());
    SDL_Surface* b0 = IMG_Load(b_path.c_str());
    // Stays 1, wholly different, when a file does not load or the sizes differ, so a caller
    // expecting a small share fails.
    double share = 1;
    if (a0 && b0 && a0->w == b0->w && a0->h == b0->h) {
        SDL_Surface* a = SDL_ConvertSurfaceFormat(a0, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_Surface* b = SDL_ConvertSurfaceFormat(b0, SDL_PIXELFORMAT_RGBA32, 0);
        long differing = 0;
        for (int y = 0; y < a->h; ++y) {
            // Rows are stepped by pitch, which may be longer than the row's w * 4 bytes of pixels.
            const auto* pa = static_cast<const std::uint8_t*>(a->pixels) + y * a->pitch;
            const auto* pb = static_cast<const std::uint8_t*>(b->pixels) + y * b->pitch;
            for (int x = 0; x < a->w * 4; x += 4) {
                bool off = false;
                // Alpha is left out. With tolerance 40, 100 against 140 still matches and 100
                // against 141 does not.
                for (int k = 0; k < 3; ++k) off = off || std::abs(pa[x + k] - pb[x + k]) > channel_tolerance;
                differing += off;
            }
        }
        // On 1280x720, 1843 differing pixels give just under 0.002.
        share = static_cast<double>(differing) / (static_cast<double>(a->w) * a->h);
        SDL_FreeSurface(a);
        SDL_FreeSurface(b);
    }
    if (a0) SDL_FreeSurface(a0);
    if (b0) SDL_FreeSurface(b0);
    return share;
}

}  // namespace e2e
