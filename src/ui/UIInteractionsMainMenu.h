// The main menu's actions: page switching with fades, the page buttons, the back button with its
// order of precedence, the side-menu button and entries, and the selection helpers that the
// set-up pages and dialogs share. Main thread only; every handler works on SceneMainMenu::instance.
#pragma once

#include "core/ChessUtils_Text.h"
#include "runtime/Task.h"

#include <optional>
#include <string>

namespace rt {
class Button;
class SceneObject;
}  // namespace rt

class UIInteractionsMainMenu {
public:
    static constexpr float MOVE_SPEED = 0.3f;

    static void MainMenu_BtnPlayWithAComputer_Click();
    static void MainMenu_BtnPlayWithAFriend_Click();
    static void MainMenu_BtnDailyPuzzles_Click();
    static void MainMenu_BtnPlayOnline_Click();
    static void MainMenu_BtnPlayOnlineSettings_Click();
    static void PlayWithAFriend_BtnHostGame_Click();
    static void PlayWithAFriend_BtnJoinGame_Click();
    static void PlayWithAFriend_BtnPlayOnTheSameScreen_Click();
    static void PlayWithAFriend_BtnBack_Click();
    static void PageDailyPuzzles_LevelSlider_ChangeValue(int selectedLevel);
    static void PageDailyPuzzles_BtnPlay_Click();
    static void PageDailyPuzzles_BtnBack_Click();
    static rt::Task<> HidePageMain();
    static rt::Task<> ShowPageMain();
    static void BtnBack_Click();
    static void BtnMenu_OnClick();
    static void ShowSideMenu();
    static void HideSideMenu();

    static void BtnLogin_Click();
    static void BtnProfile_Click();
    static void BtnStatistics_Click();
    static void BtnMyGames_Click();
    static void BtnLeaderBoard_Click();
    static void BtnFriends_Click();
    static void BtnLinkGuestAccount_Click();
    static void BtnSettings_Click();
    static void BtnInviteAFriend_Click();
    static void BtnRateUs_Click();
    static void BtnForum_Click();
    static void SetVRTrackedThresholdMultiplier(bool) {}

    static void MarkSelectedButton(rt::Button* selectedButton);
    static void MarkSelectedListItem(rt::Button* selectedListItem);
    static void ToggleButtonsInteractability(rt::SceneObject* buttonsParentGroup, bool interactable);
    static std::string GetHandicapFenIfSelected(rt::SceneObject* whiteHandicapButtons,
                                                rt::SceneObject* blackHandicapButtons, const std::string& originalFen);

    // The website sign-in link for a login code: the code is percent-encoded, so a code the
    // server makes up of any characters stays one query value.
    static std::string WebsiteSignInURL(const std::string& code, const std::string& returnTo);

    // Forgets the state of the last scene (tests: a fresh process).
    static void ResetForTests();

    UIInteractionsMainMenu() = delete;
};
