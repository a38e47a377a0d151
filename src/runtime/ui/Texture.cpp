/*
 * Keeps images as tightly packed RGBA bytes on the CPU and describes sprites as rectangles over
 * them. A loaded file is decoded to an SDL surface, converted to one byte order and copied row by
 * row into a texture. Sprites share ownership of their texture, so the cells of a sheet all refer
 * to one set of pixels. Texture rows run from the top while sprite rectangles count from the
 * bottom, and the sheet cutter converts between the two.
 */
#include "runtime/ui/Texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <atomic>
#include <cassert>
#include <cstring>

#include "runtime/Debug.h"

namespace rt {
namespace {
// Starts at 1 and is atomic, so textures made on different threads still get distinct ids.
std::atomic<uint64_t> nextTextureId{1};
}

Texture2D::Texture2D(int width, int height, Color fill)
    : width_(width), height_(height), pixels_(static_cast<size_t>(width) * height * 4), id_(nextTextureId++) {
    assert(width >= 0 && height >= 0);
    for (size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = Color::ToByte(fill.r);
        pixels_[i + 1] = Color::ToByte(fill.g);
        pixels_[i + 2] = Color::ToByte(fill.b);
        pixels_[i + 3] = Color::ToByte(fill.a);
    }
}

// Takes ownership of the surface: it is freed even when the conversion fails, so the caller must
// not use it afterwards.
std::shared_ptr<Texture2D> Texture2D::FromSurface(SDL_Surface* loaded) {
    // RGBA32 names a byte order, not a packed integer, so the bytes are R, G, B, A on any
    // endianness.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (!rgba) return nullptr;
    auto tex = std::make_shared<Texture2D>(rgba->w, rgba->h);
    std::vector<uint8_t> px(static_cast<size_t>(rgba->w) * rgba->h * 4);
    SDL_LockSurface(rgba);
    // Rows are copied one at a time because a surface row may be padded. With width 3 and pitch
    // 16, row 1 is read from byte 16 and written to byte 12.
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(px.data() + static_cast<size_t>(y) * rgba->w * 4,
                    static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch,
                    static_cast<size_t>(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    tex->SetPixels(std::move(px));
    return tex;
}

std::shared_ptr<Texture2D> Texture2D::LoadImage(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) {
        Debug::LogError("Texture2D: cannot read image " + path);
        return nullptr;
    }
    auto tex = FromSurface(loaded);
    if (!tex) return nullptr;
    // The name keeps the extension: "ui/star.png" becomes "star.png", and a path without a slash
    // is used whole.
    auto slash = path.find_last_of('/');
    tex->name = path.substr(slash == std::string::npos ? 0 : slash + 1);
    return tex;
}

// Outside the image this reads as clear, so callers may sample past the edges.
Color Texture2D::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

// A write outside the image is dropped and leaves the version unchanged.
void Texture2D::SetPixel(int x, int y, Color c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    p[0] = Color::ToByte(c.r);
    p[1] = Color::ToByte(c.g);
    p[2] = Color::ToByte(c.b);
    p[3] = Color::ToByte(c.a);
    ++version_;
}

// The buffer must have exactly the texture's byte count, since width and height stay as they are.
void Texture2D::SetPixels(std::vector<uint8_t> rgba) {
    assert(rgba.size() == pixels_.size());
    pixels_ = std::move(rgba);
    ++version_;
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, Rect rect, Vector2 pivot) {
    auto s = std::make_shared<Sprite>();
    s->texture = std::move(texture);
    s->rect = rect;
    s->pivot = pivot;
    return s;
}

std::shared_ptr<Sprite> Sprite::FromTexture(std::shared_ptr<Texture2D> texture) {
    if (!texture) return nullptr;
    Rect r{0, 0, static_cast<float>(texture->width()), static_cast<float>(texture->height())};
    auto s = Create(texture, r);
    s->name = texture->name;
    return s;
}

std::vector<std::shared_ptr<Sprite>> Sprite::LoadSheet(const std::string& path, int cellWidth, int cellHeight) {
    std::vector<std::shared_ptr<Sprite>> out;
    auto tex = Texture2D::LoadImage(path);
    if (!tex || cellWidth <= 0 || cellHeight <= 0) return out;
    // Whole cells only: a 100x64 image with 32x32 cells gives 3 columns and 2 rows, and the last 4
    // pixel columns are left out. For row 0 the rectangle starts at y = 64 - 32 = 32, for row 1 at
    // 0.
    int cols = tex->width() / cellWidth, rows = tex->height() / cellHeight;
    for (int row = 0; row < rows; ++row)
        for (int col = 0; col < cols; ++col) {
            // Sprite rects count y from the bottom; row 0 is the top of the image.
            Rect r{static_cast<float>(col * cellWidth), static_cast<float>(tex->height() - (row + 1) * cellHeight),
                   static_cast<float>(cellWidth), static_cast<float>(cellHeight)};
            auto s = Create(tex, r);
            // The list's size before the push is the cell index, so names run "sheet.png_0",
            // "sheet.png_1" in reading order.
            s->name = tex->name + "_" + std::to_string(out.size());
            out.push_back(std::move(s));
        }
    return out;
}

}  // namespace rt
