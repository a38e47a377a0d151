/*
 * Draws a DrawList through an SDL renderer, either borrowed from a window or a software one that
 * draws into a surface owned here. DrawFrame prepares the background, DrawItems sets each item's
 * clip and picks the quad, triangle or text path, and Present ends the frame and ages the caches.
 * Images are uploaded once per version and text is rasterised once per size, style and string;
 * both kinds of entry are stamped with frame_. With a surface, the last list is remembered so that
 * an identical frame can be skipped.
 */
#include "runtime/render/SdlRenderer.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <cmath>
#include <utility>
#include <vector>

#include "runtime/Debug.h"
#include "runtime/render/FontCache.h"

namespace rt {
namespace {
constexpr uint64_t TEXT_CACHE_FRAMES = 120;  // a text unused this long is dropped

SDL_Color ToSdl(Color c) {
    return {Color::ToByte(c.r), Color::ToByte(c.g), Color::ToByte(c.b), Color::ToByte(c.a)};
}

// Exact float comparison is enough: a tiny difference merely causes a redraw.
bool SameTransform(const Affine2D& x, const Affine2D& y) {
    return x.a == y.a && x.b == y.b && x.c == y.c && x.d == y.d && x.tx == y.tx && x.ty == y.ty;
}

bool SameVertices(const std::vector<DrawVertex>& x, const std::vector<DrawVertex>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i)
        if (!(x[i].position == y[i].position) || !(x[i].color == y[i].color) || !(x[i].uv == y[i].uv)) return false;
    return true;
}

// The same drawing; an image by identity (its version is compared apart).
bool SameDrawing(const DrawItem& x, const DrawItem& y) {
    // Every field counts, even one the item's kind does not use; a stray difference costs a
    // redraw, never a stale picture. The vertex arrays are walked last, after the short
    // comparisons have had their chance to fail.
    return x.kind == y.kind && SameTransform(x.transform, y.transform) && x.rect == y.rect && x.color == y.color &&
           x.texture == y.texture && x.textureRect == y.textureRect && x.textOrigin == y.textOrigin &&
           x.text == y.text && x.fontSize == y.fontSize && x.bold == y.bold && x.italic == y.italic &&
           x.blend == y.blend && x.clip == y.clip && SameVertices(x.vertices, y.vertices);
}

SDL_Vertex Vertex(Vector2 p, SDL_Color c, float u, float v) {
    SDL_Vertex vx;
    vx.position = {p.x, p.y};
    vx.color = c;
    vx.tex_coord = {u, v};
    return vx;
}
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

std::unique_ptr<SdlRenderer> SdlRenderer::CreateSoftware(int width, int height) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) {
        Debug::LogError(std::string("SdlRenderer: no surface: ") + SDL_GetError());
        return nullptr;
    }
    SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
    if (!r) {
        // No SdlRenderer exists yet to own the surface, so it is freed by hand.
        SDL_FreeSurface(surface);
        Debug::LogError(std::string("SdlRenderer: no software renderer: ") + SDL_GetError());
        return nullptr;
    }
    auto out = std::make_unique<SdlRenderer>(r);
    // A non-null surface_ also marks the mode: DrawFrame, Present, SavePNG and ReadPixel all
    // branch on it.
    out->surface_ = surface;
    out->ownsRenderer_ = true;
    return out;
}

SdlRenderer::~SdlRenderer() {
    // Textures go before the renderer that made them, and the renderer before the surface it draws
    // into.
    for (auto& [k, t] : textures_) SDL_DestroyTexture(t.texture);
    for (auto& [k, t] : textCache_) SDL_DestroyTexture(t.texture);
    if (ownsRenderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

int SdlRenderer::width() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return w;
}

int SdlRenderer::height() const {
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    return h;
}

void SdlRenderer::Clear(Color color) {
    // The target is about to stop matching the remembered frame, so the next DrawFrame must not be
    // skipped.
    lastFrame_.reset();
    SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
    SDL_Color c = ToSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    SDL_RenderClear(renderer_);
}

// clipOn_ and clip_ mirror what SDL was last told, so neighbouring items under the same mask set
// the clip once.
void SdlRenderer::ApplyClip(const DrawItem& item) {
    if (!item.clip) {
        if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
        return;
    }
    if (clipOn_ && clip_ == *item.clip) return;
    const Rect& c = *item.clip;
    SDL_Rect r{static_cast<int>(std::floor(c.x)), static_cast<int>(std::floor(c.y)),
               static_cast<int>(std::ceil(c.width)), static_cast<int>(std::ceil(c.height))};
    // An empty mask becomes a zero-size clip that stays on. Passing a null pointer instead would
    // switch clipping off and show the whole item.
    if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
    SDL_RenderSetClipRect(renderer_, &r);
    clipOn_ = true;
    // Keeps the unrounded rectangle, because that is what the next item's clip is compared with.
    clip_ = c;
}

void SdlRenderer::Draw(const DrawList& list) {
    // Drawing on top of the existing pixels makes the remembered frame untrue.
    lastFrame_.reset();
    DrawItems(list);
}

bool SdlRenderer::CoversTarget(const DrawItem& item) const {
    // Decides whether the clear can be left out, so each doubtful case answers no: a texture may
    // have holes, a clip may cut the quad, and a rotated quad may not fill its bounds. Alpha is
    // tested as a byte, the same test by which DrawQuad turns blending off.
    if (item.kind != DrawItem::Kind::QUAD || item.texture || item.clip || Color::ToByte(item.color.a) != 255 ||
        !item.transform.IsAxisAligned())
        return false;
    const Rect b = item.transform.Bounds(item.rect);
    return b.x <= 0 && b.y <= 0 && b.xMax() >= static_cast<float>(width()) && b.yMax() >= static_cast<float>(height());
}

// lastVersions_ is filled from the same list as lastFrame_, one entry per item, so once the sizes
// match the index is in range for both.
bool SdlRenderer::SameAsLastFrame(Color background, const DrawList& list) const {
    if (!lastFrame_ || !(background == lastBackground_) || list.size() != lastFrame_->size()) return false;
    for (size_t i = 0; i < list.size(); ++i) {
        const DrawItem& item = list[i];
        if (!SameDrawing(item, (*lastFrame_)[i])) return false;
        // The same image object can hold new pixels; its version tells.
        if (item.texture && item.texture->version() != lastVersions_[i]) return false;
    }
    return true;
}

void SdlRenderer::DrawFrame(Color background, const DrawList& list) {
    // Only a surface keeps its pixels between frames; a window's back buffer is gone once shown.
    if (surface_ && SameAsLastFrame(background, list)) {
        ++unchangedFrames_;
        // Makes Present leave frame_ alone. A skipped frame stamps no cache entry, so counting it
        // would age out textures that are still on show.
        presentingUnchanged_ = true;
        return;
    }
    // The first item paints every pixel, so a clear would be wasted work. The state that Clear
    // would have reset is still reset here.
    if (!list.empty() && CoversTarget(list.front())) {
        lastFrame_.reset();
        SDL_RenderSetClipRect(renderer_, nullptr);
        clipOn_ = false;
    } else {
        Clear(background);
    }
    DrawItems(list);
    if (!surface_) return;
    // The copy shares ownership of its textures. An image therefore cannot be freed and its
    // address taken by another one, which would fool the pointer comparison in SameDrawing.
    lastFrame_ = list;
    lastBackground_ = background;
    lastVersions_.clear();
    for (const DrawItem& item : list) lastVersions_.push_back(item.texture ? item.texture->version() : 0);
}

void SdlRenderer::DrawItems(const DrawList& list) {
    for (const DrawItem& item : list) {
        // Tests the item's own colour for all kinds. Triangles take their colours from the
        // vertices, yet are still skipped when the item's alpha is 0.
        if (item.color.a <= 0) continue;
        ApplyClip(item);
        if (item.kind == DrawItem::Kind::QUAD) DrawQuad(item);
        else if (item.kind == DrawItem::Kind::TRIANGLES) DrawTriangles(item);
        else DrawText(item);
    }
    if (clipOn_) SDL_RenderSetClipRect(renderer_, nullptr);
    clipOn_ = false;
}

SDL_Texture* SdlRenderer::TextureFor(const Texture2D& tex) {
    // Creates an empty entry for a new image. If making the texture fails, the entry stays without
    // one and the next draw tries again.
    CachedTexture& c = textures_[tex.id()];
    c.lastUsed = frame_;
    if (c.texture && c.version == tex.version()) return c.texture;
    // Only a change of size needs a new SDL texture; otherwise the new pixels overwrite the old
    // ones in place.
    if (!c.texture || c.width != tex.width() || c.height != tex.height()) {
        if (c.texture) SDL_DestroyTexture(c.texture);
        c.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, tex.width(),
                                      tex.height());
        if (!c.texture) return nullptr;
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
        c.width = tex.width();
        c.height = tex.height();
    }
    SDL_UpdateTexture(c.texture, nullptr, tex.pixels().data(), tex.width() * 4);
    c.version = tex.version();
    // Fully opaque images (board squares, photos) can be copied without blending.
    c.opaque = true;
    const auto& px = tex.pixels();
    // Starts at the first pixel's alpha byte, steps one pixel of four bytes at a time, and stops
    // at the first value below 255.
    for (size_t i = 3; i < px.size() && c.opaque; i += 4) c.opaque = px[i] == 255;
    return c.texture;
}

void SdlRenderer::DrawQuad(const DrawItem& item) {
    const Rect& r = item.rect;
    // Corners in order top left, top right, bottom right, bottom left in local units, where y
    // points up. The fast paths below need only the opposite pair p[0] and p[2].
    Vector2 p[4] = {item.transform.Apply({r.xMin(), r.yMax()}), item.transform.Apply({r.xMax(), r.yMax()}),
                    item.transform.Apply({r.xMax(), r.yMin()}), item.transform.Apply({r.xMin(), r.yMin()})};
    SDL_Color c = ToSdl(item.color);
    SDL_Texture* tex = nullptr;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    if (item.texture && item.texture->width() > 0 && item.texture->height() > 0) {
        tex = TextureFor(*item.texture);
        float tw = static_cast<float>(item.texture->width()), th = static_cast<float>(item.texture->height());
        const Rect& t = item.textureRect;
        // Pixels become fractions of the image. In a texture 64 high, a part from y 16 to y 32
        // gives v0 = 1 - 32/64 = 0.5 and v1 = 1 - 16/64 = 0.75.
        u0 = t.xMin() / tw;
        u1 = t.xMax() / tw;
        // Texture rows run top to bottom; sprite rectangles count from the bottom.
        v0 = 1 - t.yMax() / th;
        v1 = 1 - t.yMin() / th;
    }
    if (!tex && item.transform.IsAxisAligned()) {
        // Plain rectangles are the common case and fill faster without the triangle path.
        SDL_FRect fr{std::min(p[0].x, p[2].x), std::min(p[0].y, p[2].y), std::fabs(p[2].x - p[0].x),
                     std::fabs(p[2].y - p[0].y)};
        SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
        // Opaque fills need no blending, which is most of a software frame's cost.
        SDL_SetRenderDrawBlendMode(renderer_, c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRectF(renderer_, &fr);
        return;
    }
    if (tex && item.transform.IsAxisAligned()) {
        float tw = static_cast<float>(item.texture->width()), th = static_cast<float>(item.texture->height());
        // Turns the fractions back into whole source pixels. Rounding matters: a product that
        // lands just under 16 must give 16, not 15.
        SDL_Rect src{static_cast<int>(std::lround(u0 * tw)), static_cast<int>(std::lround(v0 * th)),
                     static_cast<int>(std::lround((u1 - u0) * tw)), static_cast<int>(std::lround((v1 - v0) * th))};
        // The entry is sure to exist, since TextureFor has just filled it.
        BlitAxisAligned(tex, &src, p[0], p[2], c, textures_[item.texture->id()].opaque);
        return;
    }
    SDL_Vertex v[4] = {Vertex(p[0], c, u0, v0), Vertex(p[1], c, u1, v0), Vertex(p[2], c, u1, v1),
                       Vertex(p[3], c, u0, v1)};
    // Two triangles that share the diagonal from p[0] to p[2], for maps that rotate or shear.
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, idx, 6);
}

void SdlRenderer::DrawTriangles(const DrawItem& item) {
    if (item.vertices.size() < 3) return;
    std::vector<SDL_Vertex> v;
    v.reserve(item.vertices.size());
    for (const DrawVertex& d : item.vertices) v.push_back(Vertex(d.position, ToSdl(d.color), d.uv.x, d.uv.y));
    SDL_Texture* tex = item.texture && item.texture->width() > 0 ? TextureFor(*item.texture) : nullptr;
    // A texture with see-through pixels blends even on an opaque material.
    const bool blend = item.blend || (tex && !textures_[item.texture->id()].opaque);
    const SDL_BlendMode mode = blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (tex) {
        SDL_SetTextureColorMod(tex, 255, 255, 255);
        SDL_SetTextureAlphaMod(tex, 255);
        // A cached texture keeps its blend mode between draws, and BlitAxisAligned may have left
        // another one on it.
        SDL_SetTextureBlendMode(tex, mode);
    }
    // Without a texture, SDL takes the blend mode from the renderer, so it is set there as well.
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    SDL_RenderGeometry(renderer_, tex, v.data(), static_cast<int>(v.size()), nullptr, 0);
}

// Corner a receives the source's top left and b its bottom right; a null src means the whole
// texture. With a.x = 200 and b.x = 100 the target starts at 100, is 100 wide and is flipped
// horizontally, because SDL wants a positive size.
void SdlRenderer::BlitAxisAligned(SDL_Texture* tex, const SDL_Rect* src, Vector2 a, Vector2 b, SDL_Color c,
                                  bool opaque) {
    // Blits are far cheaper than triangles in the software renderer; mirrored maps flip the copy.
    SDL_FRect dst{std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
    int flip = SDL_FLIP_NONE;
    if (b.x < a.x) flip |= SDL_FLIP_HORIZONTAL;
    if (b.y < a.y) flip |= SDL_FLIP_VERTICAL;
    SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(tex, c.a);
    // Copying without blending is right only if both the image and the tint are fully opaque; a
    // faded tint has to blend even an opaque image.
    SDL_SetTextureBlendMode(tex, opaque && c.a == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    SDL_RenderCopyExF(renderer_, tex, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

const SdlRenderer::CachedTexture* SdlRenderer::TextFor(const DrawItem& item, float pixelSize) {
    int px = std::max(1, static_cast<int>(std::lround(pixelSize)));
    // Bold "Hello" at 18 pixels gives "18b-Hello". The size ends at the first non-digit and the
    // text comes last, so no two different runs share a key. Colour is left out because it is
    // applied when drawing.
    std::string key = std::to_string(px) + (item.bold ? "b" : "-") + (item.italic ? "i" : "-") + item.text;
    auto it = textCache_.find(key);
    if (it != textCache_.end()) {
        it->second.lastUsed = frame_;
        return &it->second;
    }
    TTF_Font* font = FontCache::Get(static_cast<float>(px), item.bold, item.italic);
    // Failures are not stored, so the run is tried again the next time it is drawn.
    if (!font) return nullptr;
    // Drawn white and tinted per vertex, so one texture serves every colour.
    SDL_Surface* s = TTF_RenderUTF8_Blended(font, item.text.c_str(), SDL_Color{255, 255, 255, 255});
    if (!s) return nullptr;
    CachedTexture c;
    c.texture = SDL_CreateTextureFromSurface(renderer_, s);
    c.width = s->w;
    c.height = s->h;
    c.lastUsed = frame_;
    SDL_FreeSurface(s);
    if (!c.texture) return nullptr;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
    // The pointer refers to the cache entry itself. Eviction happens in Present, not while items
    // are being drawn, so it lasts for the caller's draw.
    return &textCache_.emplace(std::move(key), c).first->second;
}

void SdlRenderer::DrawText(const DrawItem& item) {
    if (item.text.empty()) return;
    // The square root of the area factor is the average scale. A map that doubles both axes has a
    // determinant of 4 in size, so the scale is 2 and a font size of 16 is rasterised at 32
    // pixels, sharp on screen.
    float scale = std::sqrt(std::fabs(item.transform.Determinant()));
    // A map that flattens the text to nothing stops here, before the divisions by scale below.
    if (scale <= 0) return;
    const CachedTexture* t = TextFor(item, item.fontSize * scale);
    if (!t) return;
    // Back to local units, since the transform will apply the scale again: a 120 x 38 texture at
    // scale 2 covers 60 x 19.
    float w = static_cast<float>(t->width) / scale, h = static_cast<float>(t->height) / scale;
    Vector2 o = item.textOrigin;
    // The origin is the top-left corner and local y points up, so the lower corners subtract h.
    Vector2 p[4] = {item.transform.Apply(o), item.transform.Apply({o.x + w, o.y}),
                    item.transform.Apply({o.x + w, o.y - h}), item.transform.Apply({o.x, o.y - h})};
    SDL_Color c = ToSdl(item.color);
    if (item.transform.IsAxisAligned()) {
        BlitAxisAligned(t->texture, nullptr, p[0], p[2], c);
        return;
    }
    SDL_Vertex v[4] = {Vertex(p[0], c, 0, 0), Vertex(p[1], c, 1, 0), Vertex(p[2], c, 1, 1), Vertex(p[3], c, 0, 1)};
    const int idx[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, t->texture, v, 4, idx, 6);
}

void SdlRenderer::Present() {
    if (!surface_) SDL_RenderPresent(renderer_);
    // Reads the flag and clears it in one step, so it covers just the one Present after a skipped
    // frame.
    if (std::exchange(presentingUnchanged_, false)) return;
    ++frame_;
    // The caches are swept on every 30th counted frame. An entry last used at frame 0 survives the
    // sweep at 120, as 120 is not more than the limit, and goes at 150.
    if (frame_ % 30 != 0) return;
    // Text and image textures unused for the last TEXT_CACHE_FRAMES frames go.
    auto evict = [this](auto& cache) {
        for (auto it = cache.begin(); it != cache.end();) {
            if (frame_ - it->second.lastUsed > TEXT_CACHE_FRAMES) {
                SDL_DestroyTexture(it->second.texture);
                // erase hands back the next entry; stepping the old iterator after erasing would
                // be invalid.
                it = cache.erase(it);
            } else {
                ++it;
            }
        }
    };
    evict(textCache_);
    evict(textures_);
}

bool SdlRenderer::SavePNG(const std::string& path) {
    // A surface can be written out directly at any time. A window has to be read back from the
    // renderer, so save after drawing and before Present, which leaves the back buffer undefined.
    if (surface_) return IMG_SavePNG(surface_, path.c_str()) == 0;
    int w = width(), h = height();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
    if (!s) return false;
    bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0 &&
              IMG_SavePNG(s, path.c_str()) == 0;
    SDL_FreeSurface(s);
    return ok;
}

Color SdlRenderer::ReadPixel(int x, int y) const {
    // Works only with a surface; for a window or a point outside, the answer is the clear colour.
    // Here y counts down from the top row.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return Color::Clear();
    // Rows are stepped by pitch, which may be larger than width times 4. The RGBA32 format keeps
    // its bytes in the order red, green, blue, alpha on any machine.
    const uint8_t* p = static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch + x * 4;
    return Color::FromRGBA8(p[0], p[1], p[2], p[3]);
}

}  // namespace rt
