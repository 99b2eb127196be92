/*
 * Checks PNG writing and reading by sending small RGBA images through a file in a temporary folder
 * and comparing them byte for byte. Refusals are tested from both sides: input that is not a whole
 * PNG, and images or paths that cannot be written. Each failing call must return a false result,
 * and most must also leave a message in the caller's error string.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/ImageFile.h"
#include "support/TempDir.h"

namespace {

using engine::ImageData;
namespace fs = std::filesystem;

// Does not check that the bytes match w * h * 4, which lets a test build an image with too few
// pixels.
ImageData image(int w, int h, std::vector<std::uint8_t> rgba) {
    ImageData img;
    img.width = w;
    img.height = h;
    img.rgba = std::move(rgba);
    return img;
}

// Stream buffer iterators copy raw bytes without skipping whitespace; a file that cannot be opened
// gives an empty vector.
std::vector<std::uint8_t> bytes_of(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(PngFile, WrittenImagesReadBackPixelForPixel) {
    testsupport::TempDir tmp;
    const ImageData cases[] = {
        image(1, 1, {10, 20, 30, 255}),
        // Alpha below full and odd sizes keep every channel.
        image(3, 2,
              {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 0, 1, 2, 3, 4, 250, 251, 252, 253, 7, 8, 9, 10}),
        image(2, 3,
              {0, 0, 0, 0, 9, 9, 9, 9, 40, 50, 60, 70, 80, 90, 100, 110, 120, 130, 140, 150, 5, 6, 7, 8}),
    };
    // All cases share this path, so each write must fully replace the picture before it.
    const fs::path path = fs::path(tmp.file("roundtrip.png"));
    for (const ImageData& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        std::string error;
        ASSERT_TRUE(engine::write_png_file(c, path.string(), &error)) << error;
        auto back = engine::read_png_file(path.string(), &error);
        ASSERT_TRUE(back) << error;
        EXPECT_EQ(back->width, c.width);
        EXPECT_EQ(back->height, c.height);
        EXPECT_EQ(back->rgba, c.rgba);
        // Decoding the same file from memory must agree with reading it by path.
        auto decoded = engine::decode_png(bytes_of(path), &error);
        ASSERT_TRUE(decoded) << error;
        EXPECT_EQ(decoded->rgba, c.rgba);
    }
}

TEST(PngFile, BytesThatAreNoWholePngAreRefusedWithAReason) {
    testsupport::TempDir tmp;
    const fs::path good = fs::path(tmp.file("good.png"));
    // 4 x 4 pixels of 4 channels need exactly 64 bytes.
    ASSERT_TRUE(engine::write_png_file(image(4, 4, std::vector<std::uint8_t>(64, 200)), good.string()));
    const std::vector<std::uint8_t> png = bytes_of(good);
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"nothing", {}},
        {"text", {'n', 'o', 't', ' ', 'a', ' ', 'p', 'n', 'g'}},
        {"a PNG cut short",
         std::vector<std::uint8_t>(png.begin(), png.begin() + static_cast<long>(png.size() / 2))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh string per case, so a message can only come from this decode.
        std::string error;
        EXPECT_FALSE(engine::decode_png(c.bytes, &error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_FALSE(engine::read_png_file(tmp.file("missing.png"), &error));
    EXPECT_FALSE(error.empty());
}

TEST(PngFile, WritingRefusesAnEmptyImageAndAMissingFolder) {
    testsupport::TempDir tmp;
    std::string error;
    EXPECT_FALSE(engine::write_png_file(ImageData{}, tmp.file("empty.png"), &error));
    EXPECT_FALSE(error.empty());
    // A 2 x 2 image needs 16 bytes and gets 3.
    EXPECT_FALSE(engine::write_png_file(image(2, 2, {1, 2, 3}), tmp.file("short.png"), &error))
        << "fewer pixels than the size says";
    // Drops text left by earlier refusals, which would otherwise satisfy the last check.
    error.clear();
    EXPECT_FALSE(engine::write_png_file(image(1, 1, {1, 2, 3, 4}), "/nonexistent-folder/x.png", &error));
    EXPECT_FALSE(error.empty());
}

}  // namespace
