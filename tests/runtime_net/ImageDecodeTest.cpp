// Downloaded images: the claimed size is read from the header before anything is decoded.
#include "runtime/net/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

// Builds small PNG and JPEG images in memory with SDL_image and passes them to rt::ReadImageSize
// and rt::DecodeImage. One test compares the claimed sizes; the other checks that decoding works
// and that an oversized claim, patched into a good PNG with PutBe32, yields no image.
enum class Format { PNG, JPEG };

std::string Encode(int w, int h, Format format) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 200, 30, 30, 255));
    // A fixed 64 KiB buffer: SDL_RWFromMem cannot grow it, so the encoded image must fit. The
    // resize below trims it to what was written.
    std::string out(1 << 16, '\0');
    SDL_RWops* rw = SDL_RWFromMem(out.data(), static_cast<int>(out.size()));
    // The 0 leaves rw open, which SDL_RWtell needs afterwards.
    if (format == Format::PNG) IMG_SavePNG_RW(s, rw, 0);
    else IMG_SaveJPG_RW(s, rw, 0, 90);
    out.resize(static_cast<size_t>(SDL_RWtell(rw)));
    SDL_RWclose(rw);
    SDL_FreeSurface(s);
    return out;
}

void PutBe32(std::string& b, size_t at, uint32_t v) {
    // Highest byte first: 30000 is 0x7530 and becomes 00 00 75 30. The string must already reach
    // to at + 4.
    for (int i = 0; i < 4; ++i) b[at + i] = static_cast<char>(v >> (24 - 8 * i));
}

TEST(ImageDecode, ReadsTheSizeEachFormatClaims) {
    struct Case {
        const char* name;
        std::string bytes;
        int width, height;
    };
    // The GIF row is just the signature and two little-endian 16-bit numbers, 7 and 9.
    const Case cases[] = {
        {"png", Encode(3, 2, Format::PNG), 3, 2},
        {"jpeg", Encode(5, 4, Format::JPEG), 5, 4},
        {"gif", std::string("GIF89a\x07\x00\x09\x00", 10), 7, 9},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto size = rt::ReadImageSize(c.bytes);
        ASSERT_TRUE(size.has_value());
        EXPECT_EQ(size->width, c.width);
        EXPECT_EQ(size->height, c.height);
    }
    EXPECT_FALSE(rt::ReadImageSize("not an image at all").has_value());
    EXPECT_FALSE(rt::ReadImageSize(Encode(3, 2, Format::JPEG).substr(0, 3)).has_value());
}

TEST(ImageDecode, DecodesSmallImagesAndRefusesAClaimedGiantBeforeDecoding) {
    auto png = rt::DecodeImage(Encode(3, 2, Format::PNG));
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 3);
    auto jpeg = rt::DecodeImage(Encode(5, 4, Format::JPEG));
    ASSERT_NE(jpeg, nullptr);
    EXPECT_EQ(jpeg->width(), 5);

    // A few hundred bytes that claim 30000 x 30000 pixels: refused from the header alone.
    std::string bomb = Encode(3, 2, Format::PNG);
    // A PNG has 8 bytes of signature, then 4 of chunk length and 4 of chunk type, so the width
    // starts at 16 and the height at 20.
    PutBe32(bomb, 16, 30000);
    PutBe32(bomb, 20, 30000);
    EXPECT_EQ(rt::ReadImageSize(bomb)->width, 30000);
    EXPECT_EQ(rt::DecodeImage(bomb), nullptr);
    EXPECT_EQ(rt::DecodeImage("not an image at all"), nullptr);
    EXPECT_EQ(rt::DecodeImage(""), nullptr);
}

}  // namespace
