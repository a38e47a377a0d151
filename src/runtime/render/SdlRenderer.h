// Draws a frame's draw list with SDL2: into a window, or into a software surface for screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <optional>
#include <unordered_map>
#include <vector>

#include "runtime/render/DrawList.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Window;
struct SDL_Rect;
struct SDL_Color;

namespace rt {

class SdlRenderer {
public:
    // Draws through an existing renderer (a window's); the caller keeps ownership.
    explicit SdlRenderer(SDL_Renderer* renderer);
    // Draws into a surface of its own; no display needed.
    static std::unique_ptr<SdlRenderer> CreateSoftware(int width, int height);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    void Clear(Color color);
    void Draw(const DrawList& list);
    // A whole frame: the background, then the list. On a software surface a frame equal to the
    // last one drawn this way (background, items, the versions of their images) leaves the pixels
    // as they are; a list whose first item covers the target opaquely needs no clearing.
    void DrawFrame(Color background, const DrawList& list);
    // Frames DrawFrame found unchanged and left as they were.
    uint64_t UnchangedFrames() const { return unchangedFrames_; }
    // Shows the frame (window) and ages the text cache.
    void Present();

    int width() const;
    int height() const;
    // The software surface, or none for a window renderer.
    SDL_Surface* surface() const { return surface_; }
    // Reads back what was drawn; works for both kinds.
    bool SavePNG(const std::string& path);
    // RGBA at a pixel of the last frame (software renderer only).
    Color ReadPixel(int x, int y) const;

    size_t CachedTextCount() const { return textCache_.size(); }

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        int width = 0, height = 0;
        uint64_t lastUsed = 0;
        bool opaque = false;
    };
    SDL_Texture* TextureFor(const Texture2D& tex);
    const CachedTexture* TextFor(const DrawItem& item, float pixelSize);
    void DrawQuad(const DrawItem& item);
    void DrawText(const DrawItem& item);
    void DrawTriangles(const DrawItem& item);
    void ApplyClip(const DrawItem& item);
    void DrawItems(const DrawList& list);
    bool SameAsLastFrame(Color background, const DrawList& list) const;
    bool CoversTarget(const DrawItem& item) const;
    void BlitAxisAligned(SDL_Texture* tex, const SDL_Rect* src, Vector2 a, Vector2 b, SDL_Color c, bool opaque = false);

    SDL_Renderer* renderer_;
    SDL_Surface* surface_ = nullptr;
    bool ownsRenderer_ = false;
    std::unordered_map<uint64_t, CachedTexture> textures_;
    std::unordered_map<std::string, CachedTexture> textCache_;
    uint64_t frame_ = 0;
    bool clipOn_ = false;
    Rect clip_;
    // The frame DrawFrame last drew into the surface; none once anything else has drawn there.
    std::optional<DrawList> lastFrame_;
    std::vector<uint64_t> lastVersions_;
    Color lastBackground_;
    uint64_t unchangedFrames_ = 0;
    // The frame being presented was left unchanged: the caches do not age for it.
    bool presentingUnchanged_ = false;
};

}  // namespace rt
