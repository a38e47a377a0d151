// The main menu with its set-up page and dialog, driven as a person drives them, and a stand-in
// "Play" scene that counts how often it was loaded.
#pragma once

#include "MainMenuFixture.h"

#include "core/ChessUtils_Position.h"
#include "core/GameData.h"
#include "core/SavedGame.h"
#include "core/Settings.h"
#include "core/SceneLoadingTestStubs.h"
#include "dialogs/SavedGamesDialog.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/input/KeyCode.h"
#include "ui/Dialog.h"
#include "ui/DropdownCustom.h"
#include "ui/GameConfigButtons.h"
#include "ui/PVPSingleScreenDialog.h"

#include <nlohmann/json.hpp>

namespace setuptest {

using mmtest::MainMenuFixture;

class SetupFixture : public MainMenuFixture {
protected:
    void SetUp() override {
        MainMenuFixture::SetUp();
        SavedGamesDialog::selectedSavedGame.reset();
        if (RegisterPlayScene())
            rt::SceneManager::RegisterScene("Play", [this] {
            ++playLoads;
            rt::SceneObject::Create("Stub Play")->AddComponent<scenestubs::StubScenePlay>();
        });
    }
    // Without a "Play" scene a start ends once the game is filled, and the menu stays.
    virtual bool RegisterPlayScene() { return true; }
    void TearDown() override {
        SavedGamesDialog::selectedSavedGame.reset();
        MainMenuFixture::TearDown();
    }

    PagePlayVSComputer* Page() { return Shown().pagePlayWithAComputer.Get(); }
    PVPSingleScreenDialog* Dialog() { return Shown().pvpSingleScreenDialog.Get(); }

    void OpenComputerPage() {
        Click(Shown().pageMainBtnPlayWithAComputer);
        Settle();
        AdvanceAndSettle(100);
        ASSERT_TRUE(Active(Page()->GetSceneObject()));
    }
    void OpenFriendPage() {
        Click(Shown().pageMainBtnPlayWithAFriend);
        Settle();
        AdvanceAndSettle(100);
        ASSERT_TRUE(Active(Shown().pagePlayWithAFriend));
    }
    void OpenDialog() {
        OpenFriendPage();
        Click(Shown().pagePlayWithAFriendBtnPlayOnTheSameScreen);
        Settle();
        AdvanceAndSettle(100);
        ASSERT_TRUE(Dialog()->IsShown());
    }
    // Clicks Play and lets the curtain fall, the game start and the scene load.
    void PressPlayAndWait(rt::Button* play) {
        ASSERT_NE(play, nullptr);
        Click(play->GetSceneObject());
        RunUntilStarted();
    }
    void RunUntilStarted() {
        RunUntil([this] { return playLoads > 0 || QuitAsked(); }, 3000);
        Frames(3);
    }
    // Picks an entry of a dropdown the way a person does: open the list with a click, walk to
    // the entry with the arrow keys (long lists scroll), take it with Enter.
    void Choose(DropdownCustom* dropdown, int index) {
        ASSERT_NE(dropdown, nullptr);
        Game::setArrowKeyPressed();
        Click(dropdown->GetSceneObject());
        Frames(1);
        ASSERT_TRUE(dropdown->IsExpanded());
        const int from = dropdown->value();
        for (int i = from; i < index; ++i) Tap(rt::KeyCode::DOWN_ARROW);
        for (int i = from; i > index; --i) Tap(rt::KeyCode::UP_ARROW);
        Tap(rt::KeyCode::RETURN);
        Frames(1);
        ASSERT_EQ(dropdown->value(), index);
        ASSERT_FALSE(dropdown->IsExpanded());
    }
    static bool Marked(const rt::Handle<rt::Button>& b) { return b && b->GetSceneObject()->CompareTag("selected"); }
    // The selected siblings' names under a parent, in child order.
    static std::vector<std::string> MarkedUnder(rt::SceneObject* parent) {
        std::vector<std::string> names;
        for (rt::SceneObject* c : parent->Children())
            if (c->CompareTag("selected")) names.push_back(c->Name());
        return names;
    }
    static std::shared_ptr<ISavedGame> Save(const nlohmann::json& json) {
        std::optional<SavedGame> save = SavedGame::FromJSON(json);
        EXPECT_TRUE(save.has_value()) << json.dump();
        return save ? std::make_shared<SavedGame>(*save) : nullptr;
    }
    // The piece counts of one side in a FEN's placement field, by letter.
    static int CountPieces(const std::string& fen, char piece) {
        return static_cast<int>(std::count(fen.begin(), fen.begin() + static_cast<long>(fen.find(' ')), piece));
    }

    int playLoads = 0;
};

class SetupLandscapeFixture : public SetupFixture {
protected:
    rt::Vector2 ScreenSize() override { return {1920, 1080}; }
};

}  // namespace setuptest
