#include "runtime/net/ImageDecode.h"

#include <SDL.h>
#include <SDL_image.h>

namespace rt {

namespace {
// A photo far beyond any avatar; refuses decompression bombs before the pixels are copied.
constexpr int MAX_SIDE = 8192;
}  // namespace

std::shared_ptr<Texture2D> DecodeImage(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) return nullptr;
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    if (!rw) return nullptr;
    SDL_Surface* loaded = IMG_Load_RW(rw, 1);
    if (!loaded) return nullptr;
    if (loaded->w <= 0 || loaded->h <= 0 || loaded->w > MAX_SIDE || loaded->h > MAX_SIDE) {
        SDL_FreeSurface(loaded);
        return nullptr;
    }
    return Texture2D::FromSurface(loaded);
}

}  // namespace rt
