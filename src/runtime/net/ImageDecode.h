// Decodes an image file held in memory (PNG, JPEG, anything SDL2_image reads) into a texture.
#pragma once

#include <memory>
#include <string_view>

#include "runtime/ui/Texture.h"

namespace rt {

// None when the bytes are not an image the decoder knows, or the image is implausibly large.
std::shared_ptr<Texture2D> DecodeImage(std::string_view bytes);

}  // namespace rt
