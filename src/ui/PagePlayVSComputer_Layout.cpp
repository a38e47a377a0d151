// The computer page's layout from one builder: portrait is one card (level, colour, game type,
// both handicaps, clock, PLAY); landscape puts the choices on a left card and the level, the
// clock and PLAY on a right one.
#include "ui/PagePlayVSComputer.h"

#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/Toggle.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DropdownCustom.h"
#include "ui/GameConfigButtons.h"
#include "ui/SetupWidgets.h"
#include "ui/Theme.h"

PagePlayVSComputer* PagePlayVSComputer::Build(rt::SceneObject* page, Game::DeviceOrientation orientation) {
    using namespace SetupWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    auto* p = page->AddComponent<PagePlayVSComputer>();
    auto* pageGroup = LineUp(page, true, Theme::SPACING_L);
    pageGroup->childForceExpandWidth = false;

    const float mainWidth = landscape ? Theme::SETUP_CHOICES_WIDTH_LANDSCAPE : Theme::SETUP_WIDTH_PORTRAIT;
    const float inner = mainWidth - 2 * Theme::SETUP_CARD_PADDING;
    rt::SceneObject* choices = Card(page, "Card Choices", mainWidth);
    rt::SceneObject* side = choices;
    float sideInner = inner;
    if (landscape) {
        side = Card(page, "Card Play", Theme::SETUP_SIDE_WIDTH_LANDSCAPE);
        sideInner = Theme::SETUP_SIDE_WIDTH_LANDSCAPE - 2 * Theme::SETUP_CARD_PADDING;
    }

    // The level comes first in both: at the top of the one card, or of the right card.
    rt::Label* level = Heading(side, "Selected Level Label", sideInner);
    rt::Slider* slider = LevelSlider(side, sideInner);
    p->selectedLevelLabel = level;
    p->levelSlider = slider;

    GameConfigButtons::BuildOptions options;
    options.orientation = orientation;
    options.width = inner;
    options.withColourButtons = true;
    options.clockParent = landscape ? side : nullptr;
    options.clockWidth = sideInner;
    GameConfigButtons* group = GameConfigButtons::Build(choices, options);
    p->gameConfigButtons = group;

    rt::Button* play = PlayButton(side, sideInner);
    p->btnPlay = play;

    // Arrow keys: down the column (or down each column, and across between them).
    std::vector<std::vector<rt::Selectable*>> rows = group->ChoiceRows();
    rt::Selectable* timer = group->ddInitialTimer.Get();
    if (!landscape) {
        std::vector<std::vector<rt::Selectable*>> column{{slider}};
        column.insert(column.end(), rows.begin(), rows.end());
        column.push_back({timer});
        column.push_back({play});
        GameConfigButtons::LinkRows(column);
    } else {
        GameConfigButtons::LinkRows(rows);
        GameConfigButtons::LinkRows({{slider}, {timer}, {play}});
        // Across (left and right on the slider change the level): the colour and game-type rows face the level, the handicap rows the clock and PLAY.
        rt::Selectable* facing[] = {slider, slider, timer, play};
        for (size_t r = 0; r < rows.size() && r < 4; ++r)
            rows[r].back()->navigation.selectOnRight = rt::Handle<rt::Selectable>(facing[r]);
        timer->navigation.selectOnLeft = rt::Handle<rt::Selectable>(rows[2].back());
        play->navigation.selectOnLeft = rt::Handle<rt::Selectable>(rows[3].back());
    }
    return p;
}
