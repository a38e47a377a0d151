// Software screenshots for scene tests: a fixture wrapper that measures text with the real font and
// writes the rendered screen as a PNG under the build tree's screenshots folder.
#pragma once

#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

namespace testshot {

// Lays out, renders in software and saves <build>/screenshots[/<folder>]/<name>.png.
inline void Shoot(const std::string& name, const std::filesystem::path& folder = {}) {
    rt::UISystem::UpdateLayout();
    auto renderer = rt::SdlRenderer::CreateSoftware(rt::Screen::width(), rt::Screen::height());
    ASSERT_TRUE(renderer);
    rt::UISystem::Render(*renderer);
    renderer->Present();
    std::filesystem::path dir = std::filesystem::path(CHESSAPP_BINARY_DIR) / "screenshots";
    if (!folder.empty()) dir /= folder;
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(renderer->SavePNG((dir / (name + ".png")).string()));
}

// One picture with the real font; the test's own checks keep the stand-in measures.
inline void ShootWithRealFont(const std::string& name, const std::filesystem::path& folder = {}) {
    rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
    Shoot(name, folder);
    rt::TextMeasure::SetCurrent(nullptr);
}

// Base's scene measured with the real font, so the pictures show the texts as a user sees them.
template <class Base>
class ScreenshotFixture : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        rt::TextMeasure::SetCurrent(std::make_shared<rt::SdlTextMeasure>());
    }
    void TearDown() override {
        Base::TearDown();
        rt::TextMeasure::SetCurrent(nullptr);
    }
    static void Shoot(const std::string& name) { testshot::Shoot(name); }
};

}  // namespace testshot
