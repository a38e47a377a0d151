// What the main menu runs each time its curtain has gone: the step of an automated test run and
// the review check; and the developer's configuration switch. The menu's handlers forward here.
#pragma once

#include <functional>

#include "core/Game.h"
#include "runtime/Task.h"

class MainMenuSteps {
public:
    // The automated run's step for Game::automationTestingType (fire and forget).
    static rt::Task<> HandleAutomationTestingStuff();
    static void SetAutomationTestingType(AUTOMATION_TESTING_TYPE type);
    // After the friend page has faded in: a host or guest run presses its button 300 ms later.
    static rt::Task<> FriendPageStep();

    // Asks for a review once per installation, when the user plays often.
    static void CheckForReview();
    static bool ReviewConditionsHold();

    // Switches between the production and the development configuration; the label callback shows
    // the configuration now in use. A switch while one is under way is ignored.
    static rt::Task<> ToggleRemoteConfigURL(std::function<void()> setTRCButtonLabel);
    static bool IsConfigurationSwitchUnderWay();

    MainMenuSteps() = delete;
};
