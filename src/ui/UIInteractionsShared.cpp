// The shared menu handlers and the problem report flow.
#include "ui/UIInteractionsShared.h"

#include "core/ChessUtils_Text.h"
#include "core/Game.h"
#include "core/RemoteConfig.h"
#include "core/SceneHandler.h"
#include "net/APIv3.h"
#include "runtime/Async.h"
#include "ui/InputDialog.h"
#include "ui/MessageDialog.h"

// The main menu is asked first and the play scene only when there is no main menu, so one press
// reaches at most one menu. With neither loaded the press does nothing.
void UIInteractionsShared::BtnMenu_Clicked(const rt::CallbackContext&) {
    if (ISceneMainMenu* menu = SceneHandler::GetSceneMainMenu())
        menu->BtnMenu_OnClick();
    else if (IScenePlay* play = SceneHandler::GetScenePlay())
        play->BtnMenu_OnClick();
}

void UIInteractionsShared::BtnShowTerms_Clicked() { WebView::LaunchURL(RemoteConfig::Get_websiteURL() + "/terms"); }

void UIInteractionsShared::BtnShowPrivacyPolicy_Clicked() {
    WebView::LaunchURL(RemoteConfig::Get_websiteURL() + "/privacy-policy");
}

void UIInteractionsShared::BtnReportProblem_Clicked() { ReportProblem().Detach(); }

// The first call is a toggle, so it closes the menu only if the menu is open when the report
// starts, as it is when its own button was pressed.
rt::Task<> UIInteractionsShared::ReportProblem() {
    BtnMenu_Clicked();
    co_await rt::Delay(REPORT_PROMPT_DELAY_MS);
    std::optional<std::string> message = co_await InputDialog::Open(
        ChessUtils::GetLocalizedString("message.reportProblem.title", "Please describe the problem:"), std::nullopt,
        rt::ContentType::STANDARD);
    // No answer and an empty answer both end here, with nothing sent and no box shown.
    if (!message || message->empty()) co_return;
    // Zero is the one result treated as success; any other value shows the general network error.
    const int result = co_await APIv3::ReportProblem(*message, REPORT_RETRIES);
    // The scene may have gone while the report was sent; the box then has no layer and is refused.
    if (result == 0)
        MessageDialog::ShowMessage(
            ChessUtils::GetLocalizedString("message.reportProblem.done", "Thank you!\nWe'll investigate it ASAP."));
    else
        MessageDialog::ShowMessage(ChessUtils::GetLocalizedString("general.errors.network", std::nullopt));
}
