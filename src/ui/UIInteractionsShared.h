// Button handlers that both scenes' menus use: the menu toggle, the terms and privacy links and
// the problem report.
#pragma once

#include "runtime/Task.h"
#include "runtime/input/InputActions.h"

class UIInteractionsShared {
public:
    static constexpr int REPORT_PROMPT_DELAY_MS = 600;
    static constexpr int REPORT_RETRIES = 3;

    // The loaded scene's menu toggle; nothing between scenes.
    static void BtnMenu_Clicked(const rt::CallbackContext& ctx = {});
    static void BtnShowTerms_Clicked();
    static void BtnShowPrivacyPolicy_Clicked();
    // Closes the menu it came from, asks for a description and sends it; returns at once.
    static void BtnReportProblem_Clicked();
    // The report itself, for callers that wait for it (tests).
    static rt::Task<> ReportProblem();

    UIInteractionsShared() = delete;
};
