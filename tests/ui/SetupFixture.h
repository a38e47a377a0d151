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
        rt::SceneManager::RegisterScene("Play", [this] {
            ++playLoads;
            rt::SceneObject::Create("Stub Play")->AddComponent<scenestubs::StubScenePlay>();
        });
    }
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
    // Picks an entry of a dropdown the way a person does: open the list, click the entry.
    void Choose(DropdownCustom* dropdown, int index) {
        ASSERT_NE(dropdown, nullptr);
        Click(dropdown->GetSceneObject());
        Frames(1);
        auto items = dropdown->ListItems();
        ASSERT_LT(index, static_cast<int>(items.size()));
        Click(items[static_cast<size_t>(index)]->GetSceneObject());
        Frames(1);
        ASSERT_EQ(dropdown->value(), index);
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
