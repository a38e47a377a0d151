// The terms of use and privacy policy, shown on each entry to the main menu until accepted once.
// Neither the overlay nor the back key closes it; only Accept does.
#pragma once

#include "core/Game.h"
#include "ui/ModalDialog.h"

namespace rt {
class Button;
}

class TermsDialog : public ModalDialog {
public:
    static constexpr const char* PREF_ACCEPTED_TERMS = "acceptedTerms";

    // Builds one orientation's copy under a layer (not yet initialised).
    static TermsDialog* Create(rt::SceneObject* layer, Game::DeviceOrientation orientation);

    void Init() override;
    void BtnAccept_Clicked();

    // Shows the current orientation's copy of the loaded main menu unless already accepted.
    static void OpenIfNotAccepted();
    static bool AreTermsAccepted();
    // Writes 1 once and queues a save of the preferences.
    static void MarkTermsAccepted();

    rt::Handle<rt::Button> btnShowTerms;
    rt::Handle<rt::Button> btnShowPrivacyPolicy;
    rt::Handle<rt::Button> btnAccept;
};
