/*
 * Builds the three rows of the settings menu, each handing its click to the shared UI
 * interactions, and looks their texts up again on every opening. The texts are set before the base
 * class opens the menu, so it comes up with current wording.
 */
#include "ui/SideMenuSettings.h"

#include "core/ChessUtils_Text.h"
#include "runtime/SceneObject.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/Selectable.h"
#include "ui/UIInteractionsShared.h"

void SideMenuSettings::CreateButtons() {
    btnReportProblem = AddButton("btn Report Problem", std::nullopt, [] { UIInteractionsShared::BtnReportProblem_Clicked(); });
    btnTerms = AddButton("btn Terms", std::nullopt, [] { UIInteractionsShared::BtnShowTerms_Clicked(); });
    btnPrivacyPolicy =
        AddButton("btn Privacy Policy", std::nullopt, [] { UIInteractionsShared::BtnShowPrivacyPolicy_Clicked(); });
}

void SideMenuSettings::SetButtonLabels() {
    SetButtonLabel(btnReportProblem.Get(), ChessUtils::GetLocalizedString("sideMenu.main.btnReportProblem", "REPORT A PROBLEM"));
    SetButtonLabel(btnTerms.Get(), ChessUtils::GetLocalizedString("sideMenu.main.btnTerms", "TERMS & CONDITIONS"));
    SetButtonLabel(btnPrivacyPolicy.Get(), ChessUtils::GetLocalizedString("sideMenu.main.btnPrivacyPolicy", "PRIVACY POLICY"));
    // The title is no button, so it is reached by its path below the background; if one step is
    // missing, it keeps its old text.
    if (rt::SceneObject* bg = GetBackground())
        if (rt::SceneObject* title = bg->Find("Viewport/Content/Buttons/Title"))
            if (auto* l = title->GetComponent<rt::Label>())
                l->SetText(ChessUtils::GetLocalizedString("sideMenu.btnSettings.label", "SETTINGS"));
}

void SideMenuSettings::Open() {
    SetButtonLabels();
    SideMenu::Open();
}
