// The settings menu that the main side menu's SETTINGS row opens over it.
#pragma once

#include "ui/SideMenu.h"

class SideMenuSettings : public SideMenu {
public:
    rt::Handle<rt::Button> btnReportProblem, btnTerms, btnPrivacyPolicy;

    void Open() override;
    void SetButtonLabels();

protected:
    void CreateButtons() override;
};
