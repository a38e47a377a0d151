/*
 * Turns an encoded image held in memory into a texture, judging its size twice. ReadImageSize
 * recognises the format by its leading bytes and picks width and height out of the header with the
 * small byte readers. DecodeImage refuses sizes that are missing, zero or beyond MAX_SIDE before
 * SDL_image sees the data, then checks the decoded surface again.
 */
#include "runtime/net/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdint>

namespace rt {

namespace {
// A photo far beyond any avatar; refuses decompression bombs before the pixels are copied.
constexpr int MAX_SIDE = 8192;

// The cast matters: a plain char may be signed, and 0xFF would then widen to 0xFFFFFFFF. The
// readers check no bounds, so callers test the length first.
uint32_t Byte(std::string_view b, size_t i) { return static_cast<unsigned char>(b[i]); }
uint32_t Be16(std::string_view b, size_t i) { return Byte(b, i) << 8 | Byte(b, i + 1); }
uint32_t Le16(std::string_view b, size_t i) { return Byte(b, i) | Byte(b, i + 1) << 8; }
uint32_t Be32(std::string_view b, size_t i) { return Be16(b, i) << 16 | Be16(b, i + 2); }
uint32_t Le24(std::string_view b, size_t i) { return Le16(b, i) | Byte(b, i + 2) << 16; }

// JPEG: the first start-of-frame segment carries the size.
std::optional<ImageSize> JpegSize(std::string_view b) {
    size_t i = 2;
    // The furthest read below is at i + 8, the low byte of the width.
    while (i + 9 < b.size()) {
        if (Byte(b, i) != 0xFF) return std::nullopt;
        const uint32_t marker = Byte(b, i + 1);
        if (marker == 0xFF) {  // fill byte
            ++i;
            continue;
        }
        // These markers stand alone, with no length field to skip by.
        if (marker == 0xD8 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {
            i += 2;
            continue;
        }
        // C4, C8 and CC lie inside the range but are not frame headers.
        const bool startOfFrame = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        // JPEG stores the height before the width.
        if (startOfFrame) return ImageSize{static_cast<int>(Be16(b, i + 7)), static_cast<int>(Be16(b, i + 5))};
        const uint32_t length = Be16(b, i + 2);
        if (length < 2) return std::nullopt;
        // The length counts its own two bytes but not the marker: a length of 16 moves on by 18.
        i += 2 + length;
    }
    return std::nullopt;
}
}  // namespace

std::optional<ImageSize> ReadImageSize(std::string_view b) {
    if (b.size() >= 24 && b.substr(0, 8) == "\x89PNG\r\n\x1a\n" && b.substr(12, 4) == "IHDR") {
        const uint32_t w = Be32(b, 16), h = Be32(b, 20);
        // Larger values would turn negative as int; clamped, they still fail the MAX_SIDE check.
        if (w > INT32_MAX || h > INT32_MAX) return ImageSize{INT32_MAX, INT32_MAX};
        return ImageSize{static_cast<int>(w), static_cast<int>(h)};
    }
    if (b.size() >= 4 && Byte(b, 0) == 0xFF && Byte(b, 1) == 0xD8 && Byte(b, 2) == 0xFF) return JpegSize(b);
    if (b.size() >= 10 && (b.substr(0, 6) == "GIF87a" || b.substr(0, 6) == "GIF89a"))
        return ImageSize{static_cast<int>(Le16(b, 6)), static_cast<int>(Le16(b, 8))};
    if (b.size() >= 30 && b.substr(0, 4) == "RIFF" && b.substr(8, 4) == "WEBP") {
        const std::string_view chunk = b.substr(12, 4);
        if (chunk == "VP8X") return ImageSize{static_cast<int>(Le24(b, 24) + 1), static_cast<int>(Le24(b, 27) + 1)};
        if (chunk == "VP8 ") return ImageSize{static_cast<int>(Le16(b, 26) & 0x3FFF), static_cast<int>(Le16(b, 28) & 0x3FFF)};
        if (chunk == "VP8L") {
            const uint32_t bits = Le16(b, 21) | Le16(b, 23) << 16;
            // Each side is stored less one in 14 bits: 0xC063 gives 99 + 1 = 100 wide and 3 + 1 =
            // 4 high.
            return ImageSize{static_cast<int>((bits & 0x3FFF) + 1), static_cast<int>(((bits >> 14) & 0x3FFF) + 1)};
        }
    }
    return std::nullopt;
}

std::shared_ptr<Texture2D> DecodeImage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    // The size is read from the header first: the decoder would allocate the whole bitmap of a
    // small file that claims an enormous image before anything could refuse it.
    const std::optional<ImageSize> claimed = ReadImageSize(bytes);
    if (!claimed || claimed->width <= 0 || claimed->height <= 0 || claimed->width > MAX_SIDE ||
        claimed->height > MAX_SIDE)
        return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    // The 1 makes SDL_image close rw, on failure too.
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > MAX_SIDE || loaded->h > MAX_SIDE) {
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return Texture2D::FromSurface(loaded);
}

}  // namespace rt
