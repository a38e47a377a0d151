// What the main menu asks of its dialogs, side menus and status line, in one place: the dialog
// stack, the back key's dialog rules, the banner, and the dialogs that open from the menu's
// buttons. A field name it does not know logs "FIXME: " and the name.
#pragma once

#include <string>

namespace rt {
class SceneObject;
}

class MainMenuDialogs {
public:
    static void ResetShownDialogs();
    static bool IsAnyDialogShown();
    // Focuses the top dialog's default button; false when no dialog is shown.
    static bool FocusTopDialog();
    // Back rule 3: a popup menu of either layout is shown; the current one is hidden.
    static bool HideContextMenuIfShown();
    // Back rule 5: the top dialog closes when the back key may close it. True when it did;
    // `blocked` is set while a dialog is shown that the back key may not close.
    static bool CloseTopForBack(bool& blocked);
    // A list row reached by the arrow keys in the my-games or saved-games dialog.
    static void OnListRowFocused(rt::SceneObject* selected);

    static void ShowBanner(const std::string& text);
    static void HideBanner();
    static bool IsHostedGameAwaitingJoin();

    static void ApplyRemoteConfigToSideMenus();
    // The review check, the automated run and the terms, once the curtain is gone.
    static void AfterCurtainRemoved();

    // The dialog of the current orientation's copy of a field ("hostGameDialog").
    static void Open(const std::string& field);
    static bool IsSideMenuShown();
    static bool IsSettingsSideMenuShown();
    static void OpenSideMenu();
    static void CloseSideMenu();
    static void OpenSettingsSideMenu();
    static void CloseSettingsSideMenu();

    MainMenuDialogs() = delete;
};
