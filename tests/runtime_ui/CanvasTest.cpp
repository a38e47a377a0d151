// Canvases end to end: scaling per root, layout of groups and fitters in the tree, fade groups,
// and a test canvas rendered to PNG in software with colours and text where they belong.
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "runtime/render/FontCache.h"
#include "runtime/render/SdlRenderer.h"
#include "runtime/render/SdlTextMeasure.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/Selectable.h"

namespace rt::test {
namespace {

// Builds object trees under the fixture's 1080 by 1920 canvas and checks them at four stages:
// resolved rectangles, layout, the draw list, and pixels. Tests set anchors, sizes or components
// first, run UpdateLayout where groups have to place their children, and then read the results.
// Rectangles are in canvas units with y up, relative to their own pivot, while screen corners and
// image pixels count y down. The screenshot test swaps in the SDL text measure so that layout
// agrees with the drawn font.
class CanvasTest : public UiFixture {};

TEST_F(CanvasTest, ScalerFitsEachRootsReferenceResolutionToTheScreen) {
    auto* scaler = canvas->GetComponent<CanvasScaler>();
    struct Case { const char* name; int w, h; float match; float scale; };
    // The match value blends the two ratios on a logarithmic scale: width doubled and height
    // unchanged at 0.5 gives 2^0.5 = 1.414, where a plain average would give 1.5. 0 follows the
    // width alone and 1 the height alone.
    const Case cases[] = {
        {"same size", 1080, 1920, 0.5f, 1},
        {"half size", 540, 960, 0.5f, 0.5f},
        {"wider, width only", 2160, 1920, 0, 2},
        {"wider, height only", 2160, 1920, 1, 1},
        {"wider, blended", 2160, 1920, 0.5f, std::sqrt(2.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        scaler->matchWidthOrHeight = c.match;
        Screen::SetSize(c.w, c.h);
        EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), c.scale, 1e-4);
        Rect r = RectOf(canvas)->rect();
        EXPECT_NEAR(r.width, c.w / c.scale, 1e-2);
    }
}

TEST_F(CanvasTest, RectanglesResolveThroughTheTreeAndReportResizes) {
    SceneObject* panel = UIFactory::CreateObject(canvas, "Panel");
    auto* pr = RectOf(panel);
    pr->StretchToParent();
    pr->SetOffsetMin({100, 200});   // left, bottom
    pr->SetOffsetMax({-100, -200}); // right, top
    SceneObject* child = UIFactory::CreateObject(panel, "Child", {80, 40});
    auto* cr = RectOf(child);
    cr->SetAnchors({1, 1}, {1, 1});
    cr->SetPivot({1, 1});
    cr->SetAnchoredPosition({-10, -10});
    // 1080 - 200 = 880 by 1920 - 400 = 1520, with the pivot in the middle, so the lower-left
    // corner is at minus half of each.
    EXPECT_EQ(pr->rect(), (Rect{-440, -760, 880, 1520}));
    // The child hangs from the panel's top-right corner, (440, 760) from its centre, and 10 is
    // taken off both ways.
    EXPECT_EQ(cr->localPosition(), (Vector3{430, 750, 0}));
    // The child's top-right corner on screen: 10 in from the panel's, in drawing pixels (y down).
    Vector2 corners[4];
    cr->GetScreenCorners(corners);
    EXPECT_EQ(corners[2], (Vector2{970, 210}));
    // Moving by local position rewrites the anchored one: the panel's centre lies (-440, -760)
    // from the anchor corner.
    cr->SetLocalPosition({0, 0, 0});
    EXPECT_EQ(cr->anchoredPosition(), (Vector2{-440, -760}));

    // Moved under the canvas keeping its place on screen: same corners, new anchored values.
    cr->SetAnchoredPosition({-10, -10});
    Vector2 before[4], after[4];
    cr->GetScreenCorners(before);
    // The canvas corner is at (540, 960) and the child's pivot at (430, 750), hence (-110, -210).
    // Passing false further down keeps these numbers instead, and so moves the child on screen.
    cr->SetParent(canvas, true);
    cr->GetScreenCorners(after);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(after[i], before[i]) << i;
    EXPECT_EQ(cr->anchoredPosition(), (Vector2{-110, -210}));
    cr->SetParent(panel, false);
    EXPECT_EQ(cr->anchoredPosition(), (Vector2{-110, -210}));

    int resized = 0;
    Subscription sub = pr->DimensionsChanged().Subscribe([&] { ++resized; });
    // A frame before the change and a second one after it must add nothing to the count.
    Frames(1);
    Screen::SetSize(1080, 1000);
    Frames(1);
    Frames(1);
    EXPECT_EQ(resized, 1) << "once for the one change";
}

TEST_F(CanvasTest, LayoutGroupsFittersAndLabelsSizeTheTree) {
    SceneObject* column = UIFactory::CreateObject(canvas, "Column", {400, 100});
    auto* v = column->AddComponent<VerticalLayoutGroup>();
    v->padding = {10, 10, 20, 20};
    v->spacing = 5;
    v->childForceExpandHeight = false;
    column->AddComponent<ContentSizeFitter>()->verticalFit = ContentSizeFitter::FitMode::PREFERRED_SIZE;
    // A wrapped label of 30 characters at size 20 (10 wide each) in 380 units: 300 wide, one line.
    Label* l = UIFactory::CreateLabel(column, "Text", std::string(30, 'x'), 20);
    SceneObject* fixed = UIFactory::CreateObject(column, "Fixed", {50, 50});
    // The layout element's 70 wins over the object's own height of 50, as the total below shows.
    fixed->AddComponent<LayoutElement>()->preferredHeight = 70;
    SceneObject* ignored = UIFactory::CreateObject(column, "Ignored", {50, 50});
    ignored->AddComponent<LayoutElement>()->ignoreLayout = true;
    SceneObject* row = UIFactory::CreateObject(column, "Row", {0, 0});
    auto* h = row->AddComponent<HorizontalLayoutGroup>();
    h->spacing = 10;
    h->childForceExpandWidth = false;
    for (int i = 0; i < 3; ++i) UIFactory::CreateObject(row, "Cell", {0, 0})->AddComponent<LayoutElement>()->preferredWidth = 40;
    row->GetChild(0)->GetComponent<LayoutElement>()->preferredHeight = 30;
    UISystem::UpdateLayout();

    EXPECT_FLOAT_EQ(l->GetRectTransform()->rect().width, 380);
    EXPECT_FLOAT_EQ(l->GetRectTransform()->rect().height, 20);
    // 20 + 20 (text) + 5 + 70 + 5 + 30 (row) + 20
    EXPECT_FLOAT_EQ(RectOf(column)->rect().height, 170);
    // From the column's centre: its top is at 170 / 2 = 85, then padding, text, spacing and half
    // the child's own 70.
    EXPECT_FLOAT_EQ(RectOf(fixed)->localPosition().y, 85 - 20 - 20 - 5 - 35);
    EXPECT_EQ(RectOf(ignored)->rect().size(), (Vector2{50, 50}));
    EXPECT_FLOAT_EQ(RectOf(row->GetChild(2))->localPosition().x, -190 + 100 + 20);  // third cell: 2 * (40 + 10), centred

    // Longer text wraps onto a second line and the column grows with it.
    l->SetText(std::string(50, 'x'));
    // 50 characters of 10 units make 500, more than 380, so one unbroken word is split over two
    // lines of 20.
    UISystem::UpdateLayout();
    EXPECT_FLOAT_EQ(RectOf(column)->rect().height, 190);
}

TEST_F(CanvasTest, GroupsMultiplyOpacityDownTheTreeAndTintsFollowState) {
    SceneObject* outer = UIFactory::CreateObject(canvas, "Outer");
    outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = UIFactory::CreateObject(outer, "Inner");
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* img = UIFactory::CreatePanel(inner, "Image", {1, 0, 0, 0.8f});
    DrawList list = UISystem::BuildDrawList();
    // Only the image draws; the two group objects have no graphic and add no entry.
    ASSERT_EQ(list.size(), 1u);
    EXPECT_FLOAT_EQ(list[0].color.a, 0.2f);
    // Cuts off the outer 0.5 but keeps the group's own: 0.8 * 0.5 = 0.4 instead of 0.8 * 0.5 * 0.5
    // = 0.2.
    inner->GetComponent<CanvasGroup>()->ignoreParentGroups = true;
    EXPECT_FLOAT_EQ(UISystem::BuildDrawList()[0].color.a, 0.4f);
    img->SetActive(false);
    EXPECT_TRUE(UISystem::BuildDrawList().empty());

    Button* b = UIFactory::CreateButton(canvas, "B", "b");
    b->colors.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
    b->SetInteractable(false);
    // The tint is read with no frame in between, so a state change has to apply it at once.
    EXPECT_EQ(b->targetGraphic->tint(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
    b->SetInteractable(true);
    b->Select();
    EXPECT_EQ(b->currentSelectionState(), SelectionState::SELECTED);
    EXPECT_EQ(b->targetGraphic->tint(), b->colors.selectedColor);
}

TEST_F(CanvasTest, SoftwareScreenshotShowsColoursAndText) {
    ASSERT_NE(FontCache::Get(16, false, false), nullptr) << "the UI font is installed";
    TextMeasure::SetCurrent(std::make_shared<SdlTextMeasure>());
    Screen::SetSize(270, 480);  // a quarter of the reference size: scale 0.25
    UIFactory::CreatePanel(canvas, "Background", Color::FromRGBA8(0, 0, 80));
    SceneObject* red = UIFactory::CreatePanel(canvas, "Red", Color::FromRGBA8(255, 0, 0));
    RectOf(red)->SetAnchors({0, 0}, {0.5f, 0.5f});  // lower-left quarter
    SceneObject* turned = UIFactory::CreateObject(canvas, "Turned", {400, 400});
    turned->AddComponent<Image>()->color = Color::FromRGBA8(0, 255, 0);
    // At scale 0.25 this puts the centre 67.5 right of and 120 above the screen's middle, near
    // pixel (202, 120). Turned, the 100-pixel square reaches about 70 pixels up instead of 50,
    // which is why (202, 60) is green.
    RectOf(turned)->SetAnchoredPosition({270, 480});  // centred in the upper-right quarter
    RectOf(turned)->SetLocalRotationZ(45);
    Label* title = UIFactory::CreateLabel(canvas, "Title", "<b>WWWW</b>", 120, Color::White(), TextAnchor::UPPER_CENTER);
    title->GetRectTransform()->SetOffsetMax({0, -40});
    // A dimmed overlay canvas in front of everything, half transparent.
    SceneObject* overlay = UIFactory::CreateCanvas("Overlay", {1080, 1920}, 10);
    SceneObject* dim = UIFactory::CreatePanel(overlay, "Dim", Color::FromRGBA8(255, 255, 255, 128));
    RectOf(dim)->SetAnchors({0.5f, 0}, {1, 0.5f});  // lower-right quarter

    auto r = SdlRenderer::CreateSoftware(270, 480);
    ASSERT_NE(r, nullptr);
    UISystem::Render(*r);
    std::string path = ::testing::TempDir() + "/canvas.png";
    ASSERT_TRUE(r->SavePNG(path));
    auto png = Texture2D::LoadImage(path);
    ASSERT_NE(png, nullptr);
    auto at = [&](int x, int y) { return png->GetPixel(x, y); };
    // A tolerance of 0.03 is about 7 steps of 255, room for rounding in blending; alpha is not
    // compared.
    auto near = [](Color a, Color b) {
        return std::fabs(a.r - b.r) < 0.03f && std::fabs(a.g - b.g) < 0.03f && std::fabs(a.b - b.b) < 0.03f;
    };
    EXPECT_TRUE(near(at(60, 400), Color::FromRGBA8(255, 0, 0))) << "lower-left quarter is red";
    // White at half gives 128 in each channel, and the background's blue adds about 80 * 0.5 = 40,
    // making 168.
    EXPECT_TRUE(near(at(200, 400), Color::FromRGBA8(128, 128, 168))) << "white at half over the background";
    EXPECT_TRUE(near(at(202, 120), Color::FromRGBA8(0, 255, 0))) << "centre of the turned square";
    EXPECT_TRUE(near(at(202, 60), Color::FromRGBA8(0, 255, 0))) << "its upper tip, beyond the unturned square";
    EXPECT_TRUE(near(at(160, 172), Color::FromRGBA8(0, 0, 80))) << "its unturned corner stays background";
    int white = 0;
    for (int y = 10; y < 40; ++y)
        for (int x = 60; x < 210; ++x)
            if (near(at(x, y), Color::White())) ++white;
    EXPECT_GT(white, 300) << "the bold title is drawn near the top";
    TextMeasure::SetCurrent(nullptr);
}

}  // namespace
}  // namespace rt::test
