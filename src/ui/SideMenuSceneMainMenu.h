// The main menu's side menu: account rows that follow the sign-in state, the menu's pages and
// links, the settings menu, the language selector, and developer rows in developer mode.
#pragma once

#include "ui/SideMenu.h"

class SideMenuSceneMainMenu : public SideMenu {
public:
    rt::Handle<rt::Button> btnLogin, btnProfile, btnStatistics, btnMyGames, btnLeaderBoard, btnFriends,
        btnLinkGuestAccount, btnInviteAFriend, btnSettings, btnRateUs, btnForum, btnStartAutomationTestingAIvsAI,
        btnStartAutomationTestingHost, btnStartAutomationTestingGuest, btnStartAutomationTestingRandom,
        btnStopAutomationTesting, btnToggleRemoteConfigURL;

    void Init() override;
    void Open() override;
    void SetButtonTranslations();
    static void SetTRCButtonLabel(rt::Button* button);

protected:
    void CreateButtons() override;
    void UpdateProfileData() override;
    void SetLabels() override { SetButtonTranslations(); }
};
