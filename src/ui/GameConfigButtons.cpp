// The shared set-up group: its clock options and its one builder for either orientation.
#include "ui/GameConfigButtons.h"

#include "core/ChessUtils_Text.h"
#include "core/Settings.h"
#include "dialogs/SavedGamesDialog.h"
#include "play/PieceSprites.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/UIFactory.h"
#include "ui/DropdownCustom.h"
#include "ui/Theme.h"
#include "ui/Widgets.h"
#include "ui/UIInteractionsMainMenu.h"

#include <algorithm>
#include <cmath>

namespace {

using rt::SceneObject;

// The result serves directly as a dropdown index, because the Populate methods add one option per
// table entry in table order. With a table of 0, 5, 10, the value 10 gives 2, while 7 gives 0,
// just like a real match on the first entry.
template <size_t N>
int IndexOf(const std::array<int, N>& table, int value) {
    auto it = std::find(table.begin(), table.end(), value);
    return it == table.end() ? 0 : static_cast<int>(it - table.begin());
}

// A fixed size: the flexible buttons of a row must not widen the row, its section or the card.
rt::LayoutElement* Prefer(SceneObject* o, float width, float height) { return Widgets::Fix(o, width, height); }
void Tint(rt::Selectable* s) { Widgets::Tint(s, Theme::BUTTON, Theme::BUTTON_HIGHLIGHTED, Theme::BUTTON_PRESSED); }

rt::Color ToColor(const Settings::Color& c) { return {c.r, c.g, c.b, c.a}; }

// A choice button: its background tinted by state, its "Text" or "Icon" coloured by the choice.
rt::Button* ChoiceButton(SceneObject* row, const std::string& name) {
    // The width of 200 is only a starting size. A preferred width of 0 with a flexible width of 1
    // makes the buttons of a row share its free width equally, whatever their texts are.
    SceneObject* o = rt::UIFactory::CreateObject(row, name, {200, Theme::SETUP_CHOICE_HEIGHT});
    Prefer(o, 0, Theme::SETUP_CHOICE_HEIGHT)->flexibleWidth = 1;
    auto* image = o->AddComponent<rt::Image>();
    image->color = rt::Color::White();
    auto* b = o->AddComponent<rt::Button>();
    b->targetGraphic = rt::Handle<rt::Graphic>(image);
    Tint(b);
    return b;
}

// The label starts empty and the caller sets its text. It takes no raycasts, so a press on the
// word lands on the button behind it.
rt::Label* ButtonText(rt::Button* b, float size) {
    rt::Label* label = rt::UIFactory::CreateLabel(b->GetSceneObject(), "Text", "", size,
                                                  ToColor(Settings::COLOR_BUTTON_TEXT_NOT_SELECTED));
    label->GetRectTransform()->StretchToParent();
    label->SetFontStyle(true, false);
    label->raycastTarget = false;
    return label;
}

// These words end up in texture and object names, so they are identifiers and must not be
// translated. A value outside the switch gives an empty string.
const char* PieceWord(PieceTypes p) {
    switch (p) {
        case PieceTypes::PAWN: return "pawn";
        case PieceTypes::KNIGHT: return "knight";
        case PieceTypes::BISHOP: return "bishop";
        case PieceTypes::ROOK: return "rook";
        case PieceTypes::QUEEN: return "queen";
        case PieceTypes::KING: return "king";
    }
    return "";
}

// The piece's glyph as the board draws it, in a texture of its own that carries the name the
// handicap reading looks for (the board's cached textures are left as they are).
std::shared_ptr<rt::Sprite> HandicapSprite(PieceTypes piece, bool white) {
    // The icon size is cut to whole pixels, and the same number is used for the board's sprite and
    // for the new texture, so that the two can match.
    const int pixels = static_cast<int>(Theme::SETUP_ICON_SIZE);
    const auto& sprites = white ? PieceSprites::White(pixels) : PieceSprites::Black(pixels);
    auto texture = std::make_shared<rt::Texture2D>(pixels, pixels);
    // The sprite set is indexed by the numeric value of the piece type, so the enum's order and
    // the set's order must stay in step.
    const auto& source = sprites[static_cast<size_t>(piece)];
    // Pixels are copied only when both sizes agree, since the copy is one whole buffer. Otherwise
    // the new texture keeps its initial content but still gets its name, so reading the handicap
    // by name does not depend on the picture.
    if (source && source->texture && source->texture->width() == pixels && source->texture->height() == pixels)
        texture->SetPixels(source->texture->pixels());
    // A black rook gives "handicap-rook-black". The sprite takes the same name below.
    texture->name = std::string("handicap-") + PieceWord(piece) + (white ? "-white" : "-black");
    auto sprite = rt::Sprite::FromTexture(texture);
    sprite->name = texture->name;
    return sprite;
}

rt::Button* PieceButton(SceneObject* row, PieceTypes piece, bool white) {
    std::string word = PieceWord(piece);
    // "pawn" becomes "Pawn", so the object is called "Btn Pawn". The cast to unsigned char is
    // needed because toupper is undefined for negative char values.
    word[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(word[0])));
    rt::Button* b = ChoiceButton(row, "Btn " + word);
    SceneObject* icon = rt::UIFactory::CreateObject(b->GetSceneObject(), "Icon",
                                                    {Theme::SETUP_ICON_SIZE, Theme::SETUP_ICON_SIZE});
    auto* image = icon->AddComponent<rt::Image>();
    image->sprite = HandicapSprite(piece, white);
    image->preserveAspect = true;
    // The icon lets pointer hits through, so the whole button stays clickable.
    image->raycastTarget = false;
    image->color = ToColor(Settings::COLOR_BUTTON_TEXT_NOT_SELECTED);
    return b;
}

DropdownCustom* TimerDropdown(SceneObject* parent, const std::string& name, float textSize) {
    SceneObject* o = rt::UIFactory::CreateObject(parent, name, {300, Theme::SETUP_CHOICE_HEIGHT});
    Prefer(o, 0, Theme::SETUP_CHOICE_HEIGHT)->flexibleWidth = 1;
    auto* d = o->AddComponent<DropdownCustom>();
    // Has to come before the styling below, which works on the image, caption and arrow that a
    // decorated dropdown carries. The option list is empty here because the Populate methods fill
    // it later.
    rt::UIFactory::DecorateDropdown(d, {});
    o->GetComponent<rt::Image>()->color = rt::Color::White();
    Tint(d);
    if (d->captionText) {
        d->captionText->color = Theme::TEXT;
        d->captionText->SetFontSize(textSize);
        d->captionText->SetFontStyle(true, false);
        d->captionText->SetWrap(false);
        // Only the left offset changes, which keeps the caption text off the dropdown's edge.
        d->captionText->GetRectTransform()->SetOffsetMin({Theme::SPACING_M, 0});
    }
    if (SceneObject* arrow = o->Find("Arrow"))
        if (auto* label = arrow->GetComponent<rt::Label>()) label->color = Theme::TEXT_MUTED;
    d->itemHeight = Theme::SETUP_CHOICE_HEIGHT * 0.8f;
    d->itemFontSize = Theme::TEXT_BODY;
    // Caps the open list at six rows: with a choice height of 100, a row is 80 high and the list
    // at most 480. It repeats the factor used for itemHeight, so the two must change together.
    d->listMaxHeight = Theme::SETUP_CHOICE_HEIGHT * 0.8f * 6;
    d->listColor = Theme::SURFACE_RAISED;
    d->itemTextColor = Theme::TEXT;
    d->itemHighlightColor = Theme::BUTTON_HIGHLIGHTED;
    return d;
}

}  // namespace

std::string GameConfigButtons::Text(const std::string& key, const std::string& english,
                                    const std::vector<rt::FormatArg>& args) {
    // Before the table has loaded a lookup reads "-"; the English text reads better.
    if (!rt::Localization::IsReady()) return rt::Localization::Format("en", english, args);
    // The English text is also the format pattern, so it needs the same placeholders as the table
    // entry: "{0} min" with 5 reads "5 min".
    return ChessUtils::GetLocalizedString(key, english, args);
}

// Rebuilds the whole list on each call, so calling it again after a language change renews the
// texts. That drops the user's choice, so the caller has to pass the current minutes back in.
// Without a dropdown it does nothing.
void GameConfigButtons::PopulateInitialTimerOptions(int preselectedMinutes) {
    DropdownCustom* dd = ddInitialTimer.Get();
    if (!dd) return;
    dd->ClearOptions();
    std::vector<std::string> texts;
    // One text per table entry, with none skipped, or the indexes would shift. Zero minutes reads
    // "no timer" and not "0 min".
    for (int minutes : Settings::INITIAL_TIMER_OPTIONS)
        texts.push_back(minutes == 0 ? Text("common.gameConfig.timer.noTimer", "no timer")
                                     : Text("common.gameConfig.timer.minutesPerPlayer", "{0} min", {minutes}));
    dd->AddOptions(texts);
    // Set after the options are added, because the index refers to the new list.
    dd->SetValueWithoutNotify(IndexOf(Settings::INITIAL_TIMER_OPTIONS, preselectedMinutes));
}

// Works like the initial timer's method, except that zero has no wording of its own: an increment
// of 0 reads "+0 sec.".
void GameConfigButtons::PopulateIncrementTimerOptions(int preselectedSeconds) {
    DropdownCustom* dd = ddIncrementTimer.Get();
    if (!dd) return;
    dd->ClearOptions();
    std::vector<std::string> texts;
    for (int seconds : Settings::INCREMENT_TIMER_OPTIONS)
        texts.push_back(Text("common.gameConfig.incrementTimer.secondsPerMove", "+{0} sec.", {seconds}));
    dd->AddOptions(texts);
    dd->SetValueWithoutNotify(IndexOf(Settings::INCREMENT_TIMER_OPTIONS, preselectedSeconds));
}

// Goes through the captions that Build recorded and skips labels that have been destroyed. The
// dropdown options are not among them; they change language only when the Populate methods run
// again.
void GameConfigButtons::RefreshTexts() {
    for (const Caption& c : captions_)
        if (c.label) c.label->SetText(Text(c.key, c.english));
}

// Collects raw pointers for immediate use, for example by LinkRows; they must not be kept beyond
// the life of the buttons. The clock dropdowns are not included, so a caller that wants them in
// the arrow-key order has to add them.
std::vector<std::vector<rt::Selectable*>> GameConfigButtons::ChoiceRows() const {
    std::vector<std::vector<rt::Selectable*>> rows;
    // A row of three counts only when all its buttons exist, so a group built without colour
    // buttons starts with the game types.
    if (btnPlayWhite && btnPlayBlack && btnPlayRandom)
        rows.push_back({btnPlayWhite.Get(), btnPlayBlack.Get(), btnPlayRandom.Get()});
    if (btnStandardChess && btnChess960 && btnSavedGame)
        rows.push_back({btnStandardChess.Get(), btnChess960.Get(), btnSavedGame.Get()});
    // White comes before black, matching the order in which Build stacks the rows. Children
    // without a button are passed over.
    for (const auto& parent : {whiteHandicapButtons, blackHandicapButtons}) {
        if (!parent) continue;
        std::vector<rt::Selectable*> row;
        for (SceneObject* child : parent->Children())
            if (auto* b = child->GetComponent<rt::Button>()) row.push_back(b);
        rows.push_back(row);
    }
    return rows;
}

// Overwrites all four directions at once, so a later call for the same control must repeat the
// links it wants to keep. In explicit mode a null neighbour means that the arrow key leads
// nowhere. A null source is ignored.
void GameConfigButtons::Link(rt::Selectable* from, rt::Selectable* up, rt::Selectable* down, rt::Selectable* left,
                             rt::Selectable* right) {
    if (!from) return;
    from->navigation.mode = rt::Navigation::Mode::EXPLICIT;
    from->navigation.selectOnUp = rt::Handle<rt::Selectable>(up);
    from->navigation.selectOnDown = rt::Handle<rt::Selectable>(down);
    from->navigation.selectOnLeft = rt::Handle<rt::Selectable>(left);
    from->navigation.selectOnRight = rt::Handle<rt::Selectable>(right);
}

void GameConfigButtons::LinkRows(const std::vector<std::vector<rt::Selectable*>>& rows) {
    // The entry of `row` at the same relative place as entry i of a row of n entries.
    auto at = [](const std::vector<rt::Selectable*>& row, size_t i, size_t n) -> rt::Selectable* {
        if (row.empty()) return nullptr;
        // Handles n = 1 before the division by n - 1 below, which would otherwise be by zero.
        if (n <= 1 || row.size() == 1) return row.front();
        // Maps the place to a fraction of the row and back. From a row of three to a row of six,
        // the middle entry has t = 0.5, and 0.5 * 5 = 2.5 rounds to entry 3. In the other
        // direction, entry 3 has t = 0.6, and 0.6 * 2 = 1.2 rounds to entry 1. The first and last
        // entries map to the first and last.
        const double t = static_cast<double>(i) / static_cast<double>(n - 1);
        return row[static_cast<size_t>(std::lround(t * static_cast<double>(row.size() - 1)))];
    };
    // The first row gets no link upwards and the last none downwards. A caller can connect these
    // ends to controls outside the rows, but only after this call, which would otherwise overwrite
    // the links.
    for (size_t r = 0; r < rows.size(); ++r) {
        const auto& row = rows[r];
        for (size_t i = 0; i < row.size(); ++i)
            Link(row[i], r > 0 ? at(rows[r - 1], i, row.size()) : nullptr,
                 r + 1 < rows.size() ? at(rows[r + 1], i, row.size()) : nullptr, i > 0 ? row[i - 1] : nullptr,
                 i + 1 < row.size() ? row[i + 1] : nullptr);
    }
}

// Creates the controls and stores them in the new component; click listeners are left to the user
// of the group. The rows are stacked in creation order, so moving a block here moves it on the
// screen too.
GameConfigButtons* GameConfigButtons::Build(SceneObject* parent, const BuildOptions& options) {
    SceneObject* root = rt::UIFactory::CreateObject(parent, "Game Config Buttons", {options.width, 0});
    Widgets::LineUp(root, false, Theme::SETUP_ROW_SPACING);
    Prefer(root, options.width, -1);
    auto* group = root->AddComponent<GameConfigButtons>();

    // A caption over a row of buttons; the row is the buttons' parent (the tag groups).
    auto section = [group](SceneObject* under, const std::string& name, float width, const std::string& key,
                           const std::string& english) {
        SceneObject* box = rt::UIFactory::CreateObject(under, name, {width, 0});
        Widgets::LineUp(box, false, Theme::SPACING_XS);
        // The height is the sum of caption, gap and button row: 40, 8 and 100 would make 148.
        Prefer(box, width, Theme::SETUP_CAPTION_HEIGHT + Theme::SPACING_XS + Theme::SETUP_CHOICE_HEIGHT);
        rt::Label* caption = rt::UIFactory::CreateLabel(box, "Caption", Text(key, english), Theme::TEXT_CAPTION,
                                                        Theme::TEXT_MUTED, rt::TextAnchor::MIDDLE_LEFT);
        caption->raycastTarget = false;
        Prefer(caption->GetSceneObject(), width, Theme::SETUP_CAPTION_HEIGHT);
        // Keeps the key and the English text beside the label, so RefreshTexts can look the
        // caption up again.
        group->captions_.push_back({rt::Handle<rt::Label>(caption), key, english});
        // The buttons get a parent separate from the caption's, so code that walks the children of
        // a row, such as ChoiceRows and AddHandicapListener, meets only choices.
        SceneObject* row = rt::UIFactory::CreateObject(box, name + " Buttons", {width, Theme::SETUP_CHOICE_HEIGHT});
        Widgets::LineUp(row, true, Theme::SETUP_BUTTON_SPACING, true);
        Prefer(row, width, Theme::SETUP_CHOICE_HEIGHT);
        return row;
    };
    // A choice button with a word on it, recorded for RefreshTexts just like a section caption.
    auto textButton = [group](SceneObject* row, const std::string& name, const std::string& key,
                              const std::string& english) {
        rt::Button* b = ChoiceButton(row, name);
        rt::Label* label = ButtonText(b, Theme::TEXT_BODY_SMALL);
        label->SetText(Text(key, english));
        group->captions_.push_back({rt::Handle<rt::Label>(label), key, english});
        return b;
    };

    const float w = options.width;
    // Without the colour row its three handles stay empty.
    if (options.withColourButtons) {
        SceneObject* row = section(root, "Color", w, "common.gameConfig.color", "YOUR COLOUR");
        group->btnPlayWhite = textButton(row, "Btn Play White", "common.gameConfig.color.white", "WHITE");
        group->btnPlayBlack = textButton(row, "Btn Play Black", "common.gameConfig.color.black", "BLACK");
        group->btnPlayRandom = textButton(row, "Btn Play Random", "common.gameConfig.color.random", "RANDOM");
    }
    SceneObject* types = section(root, "Game Type", w, "common.gameConfig.gameType", "GAME");
    group->btnStandardChess =
        textButton(types, "Btn Standard Chess", "common.gameConfig.gameType.standard", "STANDARD");
    group->btnChess960 = textButton(types, "Btn Chess960", "common.gameConfig.gameType.chess960", "CHESS960");
    group->btnSavedGame = textButton(types, "Btn Saved Game", "common.gameConfig.gameType.savedGame", "SAVED GAME");

    // No king in the list, as a side cannot play without one.
    constexpr PieceTypes pieces[] = {PieceTypes::PAWN, PieceTypes::KNIGHT, PieceTypes::BISHOP, PieceTypes::ROOK,
                                     PieceTypes::QUEEN};
    for (bool white : {true, false}) {
        SceneObject* row = white ? section(root, "White Handicap", w, "common.gameConfig.handicap.white",
                                           "WHITE PLAYS WITHOUT")
                                 : section(root, "Black Handicap", w, "common.gameConfig.handicap.black",
                                           "BLACK PLAYS WITHOUT");
        // Created ahead of the pieces so that it becomes the row's first child. The flexible
        // widths add up to 2 + 5 * 1 = 7: with 700 units left after the gaps, this button gets 200
        // and each piece 100.
        rt::Button* none = textButton(row, "Btn No Handicap", "common.gameConfig.handicap.none", "NONE");
        // The no-handicap button takes the room of two pieces, so its word fits.
        none->GetSceneObject()->GetComponent<rt::LayoutElement>()->flexibleWidth = 2;
        for (PieceTypes p : pieces) PieceButton(row, p, white);
        (white ? group->whiteHandicapButtons : group->blackHandicapButtons) = row;
        (white ? group->btnDisableWhiteHandicap : group->btnDisableBlackHandicap) = none;
    }

    // The clock row may live outside the group's own object, and then it takes its width from
    // clockWidth. Its caption and dropdowns still belong to this group, so RefreshTexts reaches
    // the caption there as well.
    SceneObject* clockParent = options.clockParent ? options.clockParent : root;
    const float cw = options.clockParent ? options.clockWidth : w;
    SceneObject* clock = section(clockParent, "Timer", cw, "common.gameConfig.timer", "CLOCK");
    // Two dropdowns share a narrow column in landscape: "+180 sec." must still fit on one line.
    const float textSize = cw < 2 * 480 ? Theme::TEXT_BODY_SMALL : Theme::TEXT_BODY;
    // Both dropdowns use one text size, chosen by the width of the whole row: 960 gives the body
    // size, 959 the smaller one.
    group->ddInitialTimer = TimerDropdown(clock, "Dropdown Initial Timer", textSize);
    group->ddIncrementTimer = TimerDropdown(clock, "Dropdown Increment Timer", textSize);
    // Gives both lists their options at once, with 0 as the starting choice. A user with stored
    // settings calls the Populate methods again with its own values.
    group->PopulateInitialTimerOptions(0);
    group->PopulateIncrementTimerOptions(0);
    return group;
}

// The choice lives in the object's tag and not in a field, so the buttons themselves are the
// record of it. An empty handle counts as not selected.
bool GameConfigButtons::IsSelected(const rt::Handle<rt::Button>& button) {
    return button && button->GetSceneObject()->CompareTag("selected");
}

// Called from the click listeners of the game type buttons, and also indirectly when
// OnSavedGameAnswer raises a click on standard chess.
void GameConfigButtons::GameType_Click(int gameType, std::initializer_list<DropdownCustom*> clocks,
                                       std::function<void(std::shared_ptr<ISavedGame>)> onAnswer) {
    if (gameType == 2) {
        SavedGamesDialog::Open(std::move(onAnswer));
        return;
    }
    // Reverses the locking that OnSavedGameAnswer does for a loaded game. It also runs when
    // nothing was locked, so the previous game type need not be known.
    UIInteractionsMainMenu::ToggleButtonsInteractability(blackHandicapButtons.Get(), true);
    UIInteractionsMainMenu::ToggleButtonsInteractability(whiteHandicapButtons.Get(), true);
    for (DropdownCustom* clock : clocks)
        if (clock) clock->SetInteractable(true);
    // A number other than 0, 1 or 2 unlocks the controls but marks no button.
    if (gameType == 1) UIInteractionsMainMenu::MarkSelectedButton(btnChess960.Get());
    else if (gameType == 0) UIInteractionsMainMenu::MarkSelectedButton(btnStandardChess.Get());
}

bool GameConfigButtons::OnSavedGameAnswer(const std::shared_ptr<ISavedGame>& save,
                                          std::initializer_list<DropdownCustom*> clocks) {
    if (!save) {
        // Raises a real click instead of just marking the button, so that the page's own listener
        // runs and can unlock the controls through GameType_Click. If standard chess or Chess960
        // was still marked, cancelling the dialog changes nothing.
        if (IsSelected(btnSavedGame) && btnStandardChess) btnStandardChess->RaiseClick();
        return false;
    }
    // The buttons are marked directly, without a click, so no handicap listener runs while the
    // save is being applied.
    UIInteractionsMainMenu::MarkSelectedButton(btnSavedGame.Get());
    UIInteractionsMainMenu::MarkSelectedButton(btnDisableWhiteHandicap.Get());
    UIInteractionsMainMenu::MarkSelectedButton(btnDisableBlackHandicap.Get());
    UIInteractionsMainMenu::ToggleButtonsInteractability(blackHandicapButtons.Get(), false);
    UIInteractionsMainMenu::ToggleButtonsInteractability(whiteHandicapButtons.Get(), false);
    // Only the clocks passed in are locked, so the caller should pass the same ones to
    // GameType_Click, which unlocks them.
    for (DropdownCustom* clock : clocks)
        if (clock) clock->SetInteractable(false);
    return true;
}

// Expects to be called from the listeners on the handicap buttons, since raising a click on the
// other side's button relies on them to mark it.
void GameConfigButtons::Handicap_Click(PieceColors color, rt::Button* clickedButton, bool selectOnlyWhileShown) {
    if (!clickedButton) return;
    UIInteractionsMainMenu::MarkSelectedButton(clickedButton);
    // Ends the chain. A click on white's rook raises black's no-handicap button, whose listener
    // arrives here and stops. Without this return the two no-handicap buttons would keep clicking
    // each other.
    if (clickedButton == btnDisableWhiteHandicap.Get() || clickedButton == btnDisableBlackHandicap.Get()) return;
    // Only one side plays without a piece.
    const rt::Handle<rt::Button>& other = color == PieceColors::WHITE ? btnDisableBlackHandicap : btnDisableWhiteHandicap;
    // The raised click runs listeners that could destroy the clicked button, so it is held by a
    // handle and checked again afterwards.
    rt::Handle<rt::Button> clicked(clickedButton);
    if (other) other->RaiseClick();
    // Selecting comes last, so it overrides any selection change made by the other button's click.
    if (clicked && (!selectOnlyWhileShown || clicked->GetSceneObject()->ActiveInHierarchy())) clicked->Select();
}

// Adds to the listeners already present, so a second call makes each click report twice. It
// reaches only the buttons that exist at the time of the call, the no-handicap buttons included.
void GameConfigButtons::AddHandicapListener(std::function<void(PieceColors side, rt::Button* clicked)> handler) {
    for (auto [parent, color] : {std::pair{whiteHandicapButtons, PieceColors::WHITE},
                                 std::pair{blackHandicapButtons, PieceColors::BLACK}}) {
        if (!parent) continue;
        for (rt::SceneObject* child : parent->Children()) {
            auto* button = child->GetComponent<rt::Button>();
            if (!button) continue;
            rt::Handle<rt::Button> clicked(button);
            // A structured binding is named again: not every compiler captures one.
            const PieceColors side = color;
            // Each listener owns a copy of the handler, so whatever the handler captures must stay
            // valid as long as the buttons do.
            button->onClick.AddListener([handler, side, clicked] {
                if (clicked) handler(side, clicked.Get());
            });
        }
    }
}
