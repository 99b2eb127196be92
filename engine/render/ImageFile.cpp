/*
 * Decodes PNG data into tightly packed RGBA pixels and writes such pixels back as PNG files,
 * through an SDL_image library loaded at run time. Reading a file passes its bytes to decode_png,
 * which loads an SDL surface and has image_of_surface copy it out. Failures come back as an empty
 * result or false, with the reason in the caller's error string if one was given.
 */
#include "engine/render/ImageFile.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/SharedLibrary.h"

namespace engine {

namespace {

void set_error(std::string* error, const std::string& text) {
    if (error) *error = text;
}

// SDL_image, opened on the first PNG read or written rather than with the program: it and the image
// libraries it brings are a part of every start, and most runs never touch a PNG file.
struct ImageLibrary {
    std::string error;  // empty once it is ready
    // The types come from the library's header, so calls through these pointers are checked like
    // direct ones.
    decltype(&IMG_isPNG) is_png = nullptr;
    decltype(&IMG_LoadPNG_RW) load_png = nullptr;
    decltype(&IMG_SavePNG) save_png = nullptr;
};

ImageLibrary open_image_library() {
    ImageLibrary l;
    using shared_library::find;
    void* lib = shared_library::open("libSDL2_image-2.0.so.0", "the image library", l.error);
    if (!lib) return l;
    // One missing function marks the whole library unusable, so callers never get a table with a
    // null pointer in it.
    if (!find(lib, "IMG_isPNG", l.is_png) || !find(lib, "IMG_LoadPNG_RW", l.load_png) ||
        !find(lib, "IMG_SavePNG", l.save_png))
        l.error = "the image library lacks an entry point";
    return l;
}

// Opened once per process, from whichever thread gets there first; nothing (reason in `error`) when it
// cannot be.
const ImageLibrary* image_library(std::string* error) {
    // A failed open is kept as well: later calls report the same reason without trying again.
    static const ImageLibrary l = open_image_library();
    if (!l.error.empty()) {
        set_error(error, l.error);
        return nullptr;
    }
    return &l;
}

}  // namespace

std::optional<ImageData> image_of_surface(SDL_Surface* s, std::string* error) {
    // RGBA32 means the bytes R, G, B, A in memory order on any machine. A surface already in that
    // format is read directly, without a converted copy.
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
    // The painter keeps converted images by id, so new pixels need a new id to avoid being drawn
    // as an older picture.
    img.id = ImageData::next_id();
    const auto row_bytes = static_cast<size_t>(rgba->w) * 4;
    img.rgba.resize(row_bytes * static_cast<size_t>(rgba->h));
    SDL_LockSurface(rgba);
    // Copied row by row because a surface may pad its rows: 3 pixels take 12 bytes, while the
    // pitch may be 16.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(img.rgba.data() + row_bytes * static_cast<size_t>(y),
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(y) * rgba->pitch,
                    row_bytes);
    SDL_UnlockSurface(rgba);
    // Only the converted copy is freed here; the surface passed in stays the caller's.
    if (rgba != s) SDL_FreeSurface(rgba);
    return img;
}

std::optional<ImageData> decode_png(const std::vector<std::uint8_t>& bytes, std::string* error) {
    if (bytes.empty()) {
        set_error(error, "no bytes to decode");
        return std::nullopt;
    }
    const ImageLibrary* img_lib = image_library(error);
    if (!img_lib) return std::nullopt;
    // The stream reads the vector's memory in place, so the bytes must stay alive until it is
    // closed.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) {
        set_error(error, SDL_GetError());
        return std::nullopt;
    }
    // The check puts the stream back where it was, so the loader below starts at the first byte.
    if (!img_lib->is_png(rw)) {
        SDL_RWclose(rw);
        set_error(error, "not a PNG image");
        return std::nullopt;
    }
    SDL_Surface* s = img_lib->load_png(rw);
    // The loader leaves the stream open, so it is closed here before the result is tested,
    // covering success and failure alike.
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
    // An empty file gives an empty vector, which decode_png refuses with its own message.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    return decode_png(bytes, error);
}

bool write_png_file(const ImageData& image, const std::string& path, std::string* error) {
    // Widened before multiplying so that large sizes do not overflow int. The surface below reads
    // straight from the vector, which must therefore hold exactly this many bytes: 24 for a 2 by 3
    // image.
    const auto expected = static_cast<size_t>(image.width) * static_cast<size_t>(image.height) * 4;
    if (image.width <= 0 || image.height <= 0 || image.rgba.size() != expected) {
        set_error(error, "the image has no pixels to write");
        return false;
    }
    const ImageLibrary* img_lib = image_library(error);
    if (!img_lib) return false;
    // SDL only reads the pixels while saving; the const is cast away for its surface header.
    SDL_Surface* s =
        SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                           image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        set_error(error, SDL_GetError());
        return false;
    }
    const bool ok = img_lib->save_png(s, path.c_str()) == 0;
    if (!ok) set_error(error, std::string("cannot write ") + path + ": " + IMG_GetError());
    // Frees only the surface header, since the pixels belong to the image. The error text is read
    // before this call, so freeing cannot disturb it.
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace engine
