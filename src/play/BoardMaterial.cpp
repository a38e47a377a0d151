/*
 * Turns a small JSON resource into a drawable material: the text is loaded and parsed, the colour
 * string is decoded, and the colour is baked into a sprite where that helps drawing. The colour is
 * mandatory, and a failure there ends the load with a warning and a null result. The texture and
 * lit blocks are optional, and a value of the wrong type in them falls back to a default without a
 * warning. Nothing is cached here, so loading a path twice builds two materials.
 */
#include "play/BoardMaterial.h"

#include <cmath>
#include <random>

#include "runtime/Assets.h"
#include "runtime/Debug.h"
#include "runtime/Json.h"

std::optional<rt::Color> BoardMaterial::ParseColor(const std::string& text) {
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return std::nullopt;
    uint8_t bytes[4] = {0, 0, 0, 255};
    // The index i steps over pairs of digits and i + k skips the '#'. For "#FF8000" the pairs
    // starting at 1, 3 and 5 give 255, 128 and 0, and alpha keeps its preset 255.
    for (size_t i = 0; i + 1 < text.size(); i += 2) {
        unsigned v = 0;
        for (size_t k = 1; k <= 2; ++k) {
            const char c = text[i + k];
            v <<= 4;
            if (c >= '0' && c <= '9') v |= static_cast<unsigned>(c - '0');
            else if (c >= 'a' && c <= 'f') v |= static_cast<unsigned>(c - 'a' + 10);
            else if (c >= 'A' && c <= 'F') v |= static_cast<unsigned>(c - 'A' + 10);
            else return std::nullopt;
        }
        bytes[i / 2] = static_cast<uint8_t>(v);
    }
    return rt::Color::FromRGBA8(bytes[0], bytes[1], bytes[2], bytes[3]);
}

namespace {

// A faint wood grain: bands that wander along the texture, over the material's colour, so a
// square keeps its colour on average and gains a little life.
std::shared_ptr<rt::Sprite> MakeGrain(rt::Color base, float strength, unsigned seed) {
    constexpr int N = 64;
    auto tex = std::make_shared<rt::Texture2D>(N, N);
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> phase(0, 6.2832f);
    const float p1 = phase(rng), p2 = phase(rng);
    for (int y = 0; y < N; ++y)
        for (int x = 0; x < N; ++x) {
            const float t = static_cast<float>(y) / N * 6.2832f;
            // Over the 64 rows t * 3 runs through three whole waves, and the inner sine through
            // one across x, so the pattern meets itself at the edges. The seed decides just the
            // two phases.
            const float band = std::sin(t * 3 + std::sin(static_cast<float>(x) / N * 6.2832f + p1) * 1.5f + p2);
            // At strength 0.06 the factor runs from 0.94 to 1.06; bright channels are capped at 1
            // below.
            const float k = 1 + strength * band;
            tex->SetPixel(x, y, {std::min(1.0f, base.r * k), std::min(1.0f, base.g * k), std::min(1.0f, base.b * k), 1});
        }
    return rt::Sprite::FromTexture(tex);
}

}  // namespace

std::shared_ptr<BoardMaterial> BoardMaterial::Load(const std::string& resourcePath) {
    auto text = rt::Resources::LoadText(resourcePath);
    if (!text) {
        rt::Debug::LogWarning("BoardMaterial: no resource " + resourcePath);
        return nullptr;
    }
    auto json = rt::json::Parse(*text);
    std::optional<rt::Color> color;
    if (json && json->is_object() && json->contains("color") && (*json)["color"].is_string())
        color = ParseColor((*json)["color"].get<std::string>());
    // Failed parsing, a missing key, a value that is no string and a bad colour all end here, so
    // json can be dereferenced without a test afterwards.
    if (!color) {
        rt::Debug::LogWarning("BoardMaterial: malformed resource " + resourcePath);
        return nullptr;
    }
    auto m = std::make_shared<BoardMaterial>();
    m->name = resourcePath;
    m->color = *color;
    if (json->contains("texture") && (*json)["texture"].is_object()) {
        const auto& t = (*json)["texture"];
        const bool grain = t.contains("kind") && t["kind"].is_string() && t["kind"].get<std::string>() == "grain";
        if (grain) {
            const float strength = t.contains("strength") && t["strength"].is_number() ? t["strength"].get<float>() : 0.06f;
            // A negative or fractional seed counts as absent and becomes 1.
            const unsigned seed = t.contains("seed") && t["seed"].is_number_unsigned() ? t["seed"].get<unsigned>() : 1u;
            // The texture carries the colour; the image's tint then keeps only the alpha.
            m->texture = MakeGrain(m->color, strength, seed);
            m->texture->name = resourcePath;
        }
    }
    // A translucent colour without grain keeps a null texture, and color alone describes it.
    if (!m->texture && m->color.a >= 1) {
        // One opaque pixel of the colour: the software renderer copies an opaque texture into a
        // square faster than it fills one, and the square looks the same.
        auto pixel = std::make_shared<rt::Texture2D>(1, 1, m->color);
        pixel->name = resourcePath;
        m->texture = rt::Sprite::FromTexture(pixel);
    }
    if (json->contains("lit") && (*json)["lit"].is_object()) {
        const auto& lit = (*json)["lit"];
        // An absent value leaves the struct's default, 0 here and 0.5 for smoothness.
        if (lit.contains("metallic") && lit["metallic"].is_number()) m->metallic = lit["metallic"].get<float>();
        if (lit.contains("smoothness") && lit["smoothness"].is_number()) m->smoothness = lit["smoothness"].get<float>();
    }
    return m;
}
