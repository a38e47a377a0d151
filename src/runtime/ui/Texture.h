// Images in memory: textures (RGBA pixels, from PNG files or made in code) and sprites cut from them.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ui/Geometry.h"

struct SDL_Surface;

namespace rt {

class Texture2D {
public:
    Texture2D(int width, int height, Color fill = Color::Clear());
    // A PNG (or any format the image library reads); none when it cannot be read.
    static std::shared_ptr<Texture2D> LoadImage(const std::string& path);
    // The pixels of a decoded image in RGBA order; frees the surface. None when it cannot be converted.
    static std::shared_ptr<Texture2D> FromSurface(SDL_Surface* loaded);

    int width() const { return width_; }
    int height() const { return height_; }
    // Rows top to bottom, 4 bytes per pixel in R, G, B, A order.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    // (x, y) with y from the top row.
    Color GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Color c);
    void SetPixels(std::vector<uint8_t> rgba);
    // Counts changes so the renderer knows when to upload the pixels again.
    uint64_t version() const { return version_; }
    uint64_t id() const { return id_; }
    std::string name;

private:
    int width_, height_;
    std::vector<uint8_t> pixels_;
    uint64_t version_ = 1;
    uint64_t id_;
};

// A rectangle of a texture (pixels, y from the texture's bottom) with its pivot.
struct Sprite {
    std::shared_ptr<Texture2D> texture;
    Rect rect;
    Vector2 pivot{0.5f, 0.5f};
    std::string name;

    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f});
    // A whole texture as one sprite.
    static std::shared_ptr<Sprite> FromTexture(std::shared_ptr<Texture2D> texture);
    // Cuts a sheet into cells of one size, left to right and top to bottom; an empty list when unreadable.
    static std::vector<std::shared_ptr<Sprite>> LoadSheet(const std::string& path, int cellWidth, int cellHeight);
};

}  // namespace rt
