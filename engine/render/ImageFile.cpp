#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {

namespace {

void set_error(std::string* error, const std::string& text) {
    if (error) *error = text;
}

}  // namespace

std::optional<ImageData> image_of_surface(SDL_Surface* s, std::string* error) {
    SDL_Surface* rgba = s->format->format == SDL_PIXELFORMAT_RGBA32
                            ? s
                            : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        set_error(error, std::string("the image could not be converted: ") + SDL_GetError());
        return std::nullopt;
    }
    ImageData img;
    img.width = rgba->w;
    img.height = rgba->h;
    img.id = ImageData::next_id();
    const auto row_bytes = static_cast<size_t>(rgba->w) * 4;
    img.rgba.resize(row_bytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.rgba.data() + row_bytes * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    row_bytes);
    SDL_UnlockSurface(rgba);
    if (rgba != s) SDL_FreeSurface(rgba);
    return img;
}

std::optional<ImageData> decode_png(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (bytes.empty()) {
        set_error(error, "no bytes to decode");
        return std::nullopt;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        set_error(error, SDL_GetError());
        return std::nullopt;
    }
    if (!IMG_isPNG(rw)) {
        SDL_RWclose(rw);
        set_error(error, "not a PNG image");
        return std::nullopt;
    }
    SDL_Surface* s = IMG_LoadPNG_RW(rw);
    SDL_RWclose(rw);
    if (!s) {
        set_error(error, std::string("the PNG image could not be decoded: ") + IMG_GetError());
        return std::nullopt;
    }
    std::optional<ImageData> img = image_of_surface(s, error);
    SDL_FreeSurface(s);
    return img;
}

std::optional<ImageData> read_png_file(const std::string& path, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        set_error(error, "cannot open " + path);
        return std::nullopt;
    }
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return decode_png(bytes, error);
}

bool write_png_file(const ImageData& image, const std::string& path, std::string* error) {
    const auto expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        set_error(error, "the image has no pixels to write");
        return false;
    }
    // SDL only reads the pixels while saving; the const is cast away for its surface header.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        set_error(error, SDL_GetError());
        return false;
    }
    const bool ok = IMG_SavePNG(s, path.c_str()) == 0;
    if (!ok) set_error(error, std::string("cannot write ") + path + ": " + IMG_GetError());
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
