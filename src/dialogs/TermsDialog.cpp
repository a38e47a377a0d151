/*
 * Builds the terms dialog, wires its buttons and keeps the record of acceptance. Create lays out
 * the copy for one orientation, Init then finds that copy's buttons by object name and attaches
 * their clicks, and OpenIfNotAccepted shows the copy the main menu currently uses. The names given
 * in Create must therefore match those looked up in Init. Acceptance is one integer preference
 * rather than a field of the dialog, so the landscape and portrait copies share it.
 */
#include "dialogs/TermsDialog.h"

#include "core/ChessUtils_Text.h"
#include "dialogs/SocialDialogs_Layout.h"
#include "runtime/Dispatcher.h"
#include "runtime/PlayerPrefs.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/LayoutGroup.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "ui/DialogWidgets.h"
#include "ui/SceneMainMenu.h"
#include "ui/Theme.h"
#include "ui/UIInteractionsShared.h"

namespace {
// Gives the first button whose scene object has exactly this name, or null when the root is null
// or nothing matches. Init tests each result, so a button that is not found just stays without a
// listener.
rt::Button* FindButton(rt::SceneObject* under, const std::string& name) {
    if (!under) return nullptr;
    for (rt::Button* b : under->GetComponentsInChildren<rt::Button>(true))
        if (b->GetSceneObject()->Name() == name) return b;
    return nullptr;
}
}  // namespace

void TermsDialog::Init() {
    // Both flags are set before the base Init runs, so it already finds them false.
    closeWhenClickingOnOverlay = false;
    closeWhenClickingBackButton = false;
    ModalDialog::Init();
    rt::SceneObject* bg = GetBackground();
    btnShowTerms = FindButton(bg, "Btn Show Terms");
    btnShowPrivacyPolicy = FindButton(bg, "Btn Show Privacy Policy");
    btnAccept = FindButton(bg, "Btn Accept");
    if (rt::Button* b = btnShowTerms.Get()) b->onClick.AddListener([] { UIInteractionsShared::BtnShowTerms_Clicked(); });
    if (rt::Button* b = btnShowPrivacyPolicy.Get())
        b->onClick.AddListener([] { UIInteractionsShared::BtnShowPrivacyPolicy_Clicked(); });
    // The listener keeps a handle and tests it on each click, so a click that arrives after the
    // dialog is gone does nothing.
    rt::Handle<TermsDialog> h(this);
    if (rt::Button* b = btnAccept.Get())
        b->onClick.AddListener([h] {
            if (h) h->BtnAccept_Clicked();
        });
}

void TermsDialog::BtnAccept_Clicked() {
    // The hide is detached, so acceptance is recorded without waiting for its result.
    Hide().Detach();
    MarkTermsAccepted();
}

void TermsDialog::OpenIfNotAccepted() {
    if (AreTermsAccepted()) return;
    SceneMainMenu* menu = SceneMainMenu::instance;
    if (!menu) return;
    if (TermsDialog* d = menu->Current().termsDialog.Get()) {
        SocialDialogsLayout::RefreshTexts(d->GetSceneObject());
        d->Show(nullptr, nullptr, nullptr);
    }
}

// A missing entry reads as the default 0, so a first run counts as not accepted; only the exact
// value 1 counts as accepted.
bool TermsDialog::AreTermsAccepted() { return rt::PlayerPrefs::GetInt(PREF_ACCEPTED_TERMS, 0) == 1; }

void TermsDialog::MarkTermsAccepted() {
    if (AreTermsAccepted()) return;
    rt::PlayerPrefs::SetInt(PREF_ACCEPTED_TERMS, 1);
    // The value is set above at once and only the save waits in the dispatcher's queue. The early
    // return keeps repeated calls from queuing further saves.
    rt::Dispatcher::Enqueue([] { rt::PlayerPrefs::Save(); });
}

TermsDialog* TermsDialog::Create(rt::SceneObject* layer, Game::DeviceOrientation orientation) {
    using namespace DialogWidgets;
    const bool landscape = orientation == Game::DeviceOrientation::Landscape;
    rt::SceneObject* root = CreateStretched(layer, landscape ? "Landscape Terms Dialog" : "Portrait Terms Dialog");
    auto* d = root->AddComponent<TermsDialog>();
    // The last argument leaves out the close icon, which would otherwise be a way out without
    // accepting.
    rt::SceneObject* bg = SocialDialogsLayout::BuildPanel(d, root, orientation, false);
    SocialDialogsLayout::BindText(SocialDialogsLayout::BuildText(bg, "Title", "", Theme::TEXT_HEADING), "dialogs.terms.title",
                                  "Terms and privacy");
    SocialDialogsLayout::BindText(
        SocialDialogsLayout::BuildText(bg, "Text", "", landscape ? Theme::TEXT_BODY_SMALL : Theme::TEXT_BODY),
        "dialogs.terms.text", "Please read and accept the terms of use and the privacy policy to continue.");
    // Inner width of the panel: the dialog width less the padding on its left and right.
    const float width = (landscape ? Theme::DIALOG_WIDTH_LANDSCAPE : Theme::DIALOG_WIDTH_PORTRAIT) - 2 * Theme::DIALOG_PADDING;
    // Makes one full-width button. The caption is bound to its key as well as set, so RefreshTexts
    // can renew it on opening, and the layout element repeats the size as the preferred one for
    // the panel's column.
    auto button = [&](const char* name, const std::string& key, const char* fallback, bool primary) {
        rt::Button* b = CreateButton(bg, name, ChessUtils::GetLocalizedString(key, fallback), {width, Theme::BUTTON_HEIGHT},
                                     primary);
        SocialDialogsLayout::BindText(b->GetSceneObject()->GetComponentInChildren<rt::Label>(true), key, fallback);
        auto* e = b->GetSceneObject()->AddComponent<rt::LayoutElement>();
        e->preferredWidth = width;
        e->preferredHeight = Theme::BUTTON_HEIGHT;
        return b;
    };
    button("Btn Show Terms", "dialogs.terms.btnShowTerms", "TERMS OF USE", false);
    button("Btn Show Privacy Policy", "dialogs.terms.btnShowPrivacyPolicy", "PRIVACY POLICY", false);
    button("Btn Accept", "dialogs.terms.btnAccept", "ACCEPT", true);
    return d;
}
