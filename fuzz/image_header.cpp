// The image header check that runs before any decoder: a size it reads is a real one.
#include <string_view>

#include "FuzzCheck.h"
#include "runtime/net/ImageDecode.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto imageSize = rt::ReadImageSize(bytes);
    if (!imageSize) return 0;
    FUZZ_CHECK(imageSize->width >= 0 && imageSize->height >= 0);
    const auto again = rt::ReadImageSize(bytes);
    FUZZ_CHECK(again && again->width == imageSize->width && again->height == imageSize->height);
    return 0;
}
