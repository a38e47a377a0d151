// Decodes an image file held in memory (PNG, JPEG, GIF, WebP) into a texture.
#pragma once

#include <memory>
#include <optional>
#include <string_view>

#include "runtime/ui/Texture.h"

namespace rt {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// The size an image file's header claims, read without decoding; none for other formats.
std::optional<ImageSize> ReadImageSize(std::string_view bytes);

// None when the bytes are not an image of those formats, or the image is implausibly large.
std::shared_ptr<Texture2D> DecodeImage(std::string_view bytes);

}  // namespace rt
