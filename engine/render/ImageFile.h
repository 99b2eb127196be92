#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/Painter.h"

struct SDL_Surface;

namespace engine {

// PNG images in memory and in files, as RGBA pixels (8 bits each, rows from the top).

// Decodes the bytes of a PNG file; nothing when they are no PNG or the image is damaged, with the reason
// in `error` when one is given.
std::optional<ImageData> decode_png(const std::vector<std::uint8_t>& bytes, std::string* error = nullptr);
// Reads and decodes a PNG file; nothing when it is missing, unreadable or no PNG (reason in `error`).
std::optional<ImageData> read_png_file(const std::string& path, std::string* error = nullptr);
// Encodes an image as a 32-bit PNG with alpha and writes it to `path`, replacing the file. False (reason
// in `error`) when the image is empty or malformed or the file cannot be written.
bool write_png_file(const ImageData& image, const std::string& path, std::string* error = nullptr);

// The pixels of an SDL surface, converted to RGBA when it has another layout (for the render module).
std::optional<ImageData> image_of_surface(SDL_Surface* surface, std::string* error = nullptr);

}  // namespace engine
