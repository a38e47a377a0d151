#include "play/PieceSprites.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

#include "runtime/render/FontCache.h"

namespace {

// Unicode chess glyphs: outline (white) forms from U+2654, solid (black) forms from U+265A, in
// the order king, queen, rook, bishop, knight, pawn.
constexpr Uint32 OUTLINE_BASE = 0x2654, SOLID_BASE = 0x265A;
constexpr int GLYPH_ORDER[6] = {5, 4, 3, 2, 1, 0};  // PieceTypes -> offset from the base

Uint32 GlyphFor(PieceTypes type, bool solid) {
    return (solid ? SOLID_BASE : OUTLINE_BASE) + static_cast<Uint32>(GLYPH_ORDER[static_cast<int>(type)]);
}

struct Coverage {
    int size = 0;
    std::vector<float> a;
    float at(int x, int y) const { return x < 0 || y < 0 || x >= size || y >= size ? 0 : a[y * size + x]; }
};

// The glyph's coverage in a square of `px`, its ink box centred; the font size is chosen so the
// king (the tallest piece) fills 88% of the square and every piece shares one baseline scale.
Coverage Render(Uint32 glyph, int px) {
    Coverage c{px, std::vector<float>(static_cast<size_t>(px) * px, 0.0f)};
    TTF_Font* probe = rt::FontCache::Get(100, false, false);
    if (!probe) return c;
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(probe, SOLID_BASE, &minx, &maxx, &miny, &maxy, &adv) != 0 || maxy <= miny) return c;
    const float fontPx = 100.0f * 0.88f * px / static_cast<float>(std::max(maxy - miny, maxx - minx));
    TTF_Font* font = rt::FontCache::Get(fontPx, false, false);
    if (!font || TTF_GlyphMetrics32(font, glyph, &minx, &maxx, &miny, &maxy, &adv) != 0) return c;
    SDL_Surface* raw = TTF_RenderGlyph32_Blended(font, glyph, SDL_Color{255, 255, 255, 255});
    if (!raw) return c;
    SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(raw);
    if (!s) return c;
    const int ascent = TTF_FontAscent(font);
    // Centre the ink box: its left edge is minx from the origin, its top ascent - maxy from the surface top.
    const int offX = (px - (maxx - minx)) / 2 - minx;
    const int offY = (px - (maxy - miny)) / 2 - (ascent - maxy);
    SDL_LockSurface(s);
    const auto* pixels = static_cast<const Uint8*>(s->pixels);
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const int tx = x + offX, ty = y + offY;
            if (tx < 0 || ty < 0 || tx >= px || ty >= px) continue;
            c.a[ty * px + tx] = std::max(c.a[ty * px + tx], pixels[y * s->pitch + x * 4 + 3] / 255.0f);
        }
    SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return c;
}

// The coverage grown by a radius (a round brush), for the light edge of a black piece.
Coverage Dilate(const Coverage& in, float radius) {
    Coverage out{in.size, in.a};
    const int r = static_cast<int>(std::ceil(radius));
    for (int y = 0; y < in.size; ++y)
        for (int x = 0; x < in.size; ++x) {
            float best = in.at(x, y);
            for (int dy = -r; dy <= r; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    const float d = std::sqrt(static_cast<float>(dx * dx + dy * dy));
                    if (d > radius + 0.5f) continue;
                    const float falloff = std::clamp(radius + 0.5f - d, 0.0f, 1.0f);
                    best = std::max(best, in.at(x + dx, y + dy) * falloff);
                }
            out.a[y * in.size + x] = best;
        }
    return out;
}

struct Layer {
    const Coverage* coverage;
    rt::Color color;
};

// Stacks the layers bottom first ("over" compositing) into a texture.
std::shared_ptr<rt::Texture2D> Compose(int px, std::initializer_list<Layer> layers) {
    auto tex = std::make_shared<rt::Texture2D>(px, px);
    std::vector<uint8_t> rgba(static_cast<size_t>(px) * px * 4, 0);
    for (int i = 0; i < px * px; ++i) {
        float r = 0, g = 0, b = 0, a = 0;  // premultiplied
        for (const Layer& l : layers) {
            const float la = l.coverage->a[i] * l.color.a;
            r = l.color.r * la + r * (1 - la);
            g = l.color.g * la + g * (1 - la);
            b = l.color.b * la + b * (1 - la);
            a = la + a * (1 - la);
        }
        if (a > 0) {
            rgba[i * 4 + 0] = rt::Color::ToByte(r / a);
            rgba[i * 4 + 1] = rt::Color::ToByte(g / a);
            rgba[i * 4 + 2] = rt::Color::ToByte(b / a);
        }
        rgba[i * 4 + 3] = rt::Color::ToByte(a);
    }
    tex->SetPixels(std::move(rgba));
    return tex;
}

using Set = std::vector<std::shared_ptr<rt::Sprite>>;
std::map<int, std::pair<Set, Set>>& Cache() {
    static std::map<int, std::pair<Set, Set>> cache;
    return cache;
}

constexpr rt::Color LIGHT = rt::Color::FromRGBA8(0xFA, 0xF7, 0xF0);
constexpr rt::Color DARK = rt::Color::FromRGBA8(0x1C, 0x1A, 0x18);
constexpr const char* NAMES[6] = {"Pawn", "Knight", "Bishop", "Rook", "Queen", "King"};

const std::pair<Set, Set>& SetsFor(int px) {
    px = std::clamp(px, 4, 1024);
    auto& cache = Cache();
    auto it = cache.find(px);
    if (it != cache.end()) return it->second;
    // A handful of sizes at most are shown at once (portrait, landscape, panels, previews).
    if (cache.size() > 12) cache.erase(cache.begin());
    rt::FontCache::Init();
    Set white, black;
    const float edge = std::max(1.0f, px / 36.0f);
    for (int t = 0; t < 6; ++t) {
        const auto type = static_cast<PieceTypes>(t);
        const Coverage solid = Render(GlyphFor(type, true), px);
        const Coverage outline = Render(GlyphFor(type, false), px);
        auto w = rt::Sprite::FromTexture(Compose(px, {{&solid, LIGHT}, {&outline, DARK}}));
        w->name = std::string("White ") + NAMES[t];
        w->texture->name = w->name;
        const Coverage rim = Dilate(solid, edge);
        auto b = rt::Sprite::FromTexture(Compose(px, {{&rim, LIGHT}, {&solid, DARK}}));
        b->name = std::string("Black ") + NAMES[t];
        b->texture->name = b->name;
        white.push_back(std::move(w));
        black.push_back(std::move(b));
    }
    return cache.emplace(px, std::pair{std::move(white), std::move(black)}).first->second;
}

}  // namespace

const std::vector<std::shared_ptr<rt::Sprite>>& PieceSprites::White(int pixelSize) { return SetsFor(pixelSize).first; }
const std::vector<std::shared_ptr<rt::Sprite>>& PieceSprites::Black(int pixelSize) { return SetsFor(pixelSize).second; }

void PieceSprites::ClearCache() { Cache().clear(); }

std::shared_ptr<rt::Sprite> PieceSprites::ArrowHead() {
    static std::shared_ptr<rt::Sprite> head = [] {
        constexpr int N = 96, SS = 4;
        auto tex = std::make_shared<rt::Texture2D>(N, N);
        for (int y = 0; y < N; ++y)
            for (int x = 0; x < N; ++x) {
                int inside = 0;
                for (int sy = 0; sy < SS; ++sy)
                    for (int sx = 0; sx < SS; ++sx) {
                        const float fx = (x + (sx + 0.5f) / SS) / N;  // 0..1 left to right
                        const float fy = (y + (sy + 0.5f) / SS) / N;  // 0 top (the tip) .. 1 base
                        if (std::fabs(fx - 0.5f) <= fy * 0.5f) ++inside;
                    }
                tex->SetPixel(x, y, rt::Color::White().WithAlpha(static_cast<float>(inside) / (SS * SS)));
            }
        tex->name = "Arrow Head";
        return rt::Sprite::FromTexture(tex);
    }();
    return head;
}
