// Test scenes for the dialog framework and every dialog built on it: a main-menu scene and a
// play scene, each with a portrait and a landscape layer, a page of buttons per layer and one
// copy per layer of the framework's dialogs. They register with SceneHandler as the real scenes
// do, advance the tweens every frame, lock their page while a dialog is open, and answer the
// "UI" actions as the real scenes do for dialogs (Cancel closes what is on top, a first arrow
// press selects the top dialog's default). Load them with SceneManager ("MainMenu", "Play").
#pragma once

#include "QuietScenePlay.h"
#include "RuntimeFixture.h"
#include "core/Animations.h"
#include "core/Game.h"
#include "core/ISceneMainMenu.h"
#include "core/IScenePlay.h"
#include "core/SceneHandler.h"
#include "runtime/SceneManager.h"
#include "runtime/SceneObject.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/Handheld.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputActions.h"
#include "runtime/input/InputSystem.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/Canvas.h"
#include "runtime/ui/Graphic.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/Selectable.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"
#include "runtime/Async.h"
#include "ui/ContextMenu.h"
#include "ui/Dialog.h"
#include "ui/DialogWidgets.h"
#include "ui/DropdownCustom.h"
#include "ui/InputDialog.h"
#include "ui/MessageDialog.h"
#include "ui/SideMenuSceneMainMenu.h"
#include "ui/SideMenuScenePlay.h"
#include "ui/SideMenuSettings.h"
#include "ui/Snackbar.h"
#include "ui/Theme.h"

#include <memory>
#include <string>
#include <vector>

namespace dialogtest {

using Journal = std::vector<std::string>;

// One layer of a test scene: a root canvas, a page with two buttons and the layer's copies.
struct Layer {
    rt::Handle<rt::SceneObject> root;
    rt::Handle<rt::SceneObject> page;
    rt::Handle<rt::Button> btnPlay;
    rt::Handle<rt::Button> btnOther;
    rt::Handle<Snackbar> snackbar;
    rt::Handle<InputDialog> inputDialog;
    rt::Handle<ContextMenu> contextMenu;
    // The main menu's two side menus, or the play scene's one (in sideMenuPlay).
    rt::Handle<SideMenuSceneMainMenu> sideMenu;
    rt::Handle<SideMenuSettings> sideMenuSettings;
    rt::Handle<SideMenuScenePlay> sideMenuPlay;

    static Layer Build(const std::string& name, Game::DeviceOrientation orientation, bool mainMenu) {
        using namespace DialogWidgets;
        const bool landscape = orientation == Game::DeviceOrientation::Landscape;
        Layer l;
        rt::SceneObject* root = rt::SceneObject::Create(name);
        rt::RectOf(root);
        auto* scaler = root->AddComponent<rt::CanvasScaler>();
        scaler->referenceResolution = landscape ? rt::Vector2{1920, 1080} : rt::Vector2{1080, 1920};
        root->AddComponent<rt::Canvas>();
        l.root = root;
        rt::SceneObject* page = CreateStretched(root, "Page");
        page->AddComponent<rt::Image>()->color = Theme::BACKGROUND;
        page->AddComponent<rt::CanvasGroup>();
        l.page = page;
        rt::Button* play = CreateButton(page, "Btn Play", "PLAY", {600, Theme::BUTTON_HEIGHT}, true);
        rt::RectOf(play->GetSceneObject())->SetAnchoredPosition({0, 200});
        rt::Button* other = CreateButton(page, "Btn Other", "OTHER", {600, Theme::BUTTON_HEIGHT});
        rt::RectOf(other->GetSceneObject())->SetAnchoredPosition({0, -200});
        l.btnPlay = play;
        l.btnOther = other;
        l.inputDialog = InputDialog::Create(root, orientation);
        if (mainMenu) {
            l.sideMenu = SideMenu::Create<SideMenuSceneMainMenu>(root, orientation, "Side Menu", true);
            l.sideMenuSettings = SideMenu::Create<SideMenuSettings>(root, orientation, "Side Menu Settings", false);
            l.contextMenu = ContextMenu::Create(root, orientation);
        } else {
            l.sideMenuPlay = SideMenu::Create<SideMenuScenePlay>(root, orientation, "Side Menu", false);
        }
        l.snackbar = Snackbar::Create(root, orientation);
        return l;
    }
    // As the scenes do when they start: every copy's Init.
    void InitCopies() {
        snackbar->Init();
        inputDialog->Init();
        if (sideMenu) sideMenu->Init();
        if (sideMenuSettings) sideMenuSettings->Init();
        if (sideMenuPlay) sideMenuPlay->Init();
        if (contextMenu) contextMenu->Init();
    }
    void SetInteractable(bool b) {
        if (page) page->GetComponent<rt::CanvasGroup>()->interactable = b;
    }
    bool IsInteractable() const { return page && page->GetComponent<rt::CanvasGroup>()->interactable; }
};

// What both test scenes share: two layers, the frame's tweens, the page lock, focus and back.
template <class SceneInterface>
class TestSceneBase : public rt::Behaviour, public SceneInterface {
public:
    Layer portrait, landscape;
    std::shared_ptr<Journal> journal = std::make_shared<Journal>();
    int cntPageLocks = 0, cntPageUnlocks = 0;

    Layer& Current() { return Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape ? landscape : portrait; }

    void BuildLayers(bool mainMenu) {
        portrait = Layer::Build("Portrait", Game::DeviceOrientation::Portrait, mainMenu);
        landscape = Layer::Build("Landscape", Game::DeviceOrientation::Landscape, mainMenu);
        portrait.InitCopies();
        landscape.InitCopies();
        ShowLayerOfOrientation();
        // The layer-only form, as the main menu hands Game::prefab_messageDialog over.
        MessageDialog::Init(MessageDialog::DefaultPrefab(), portrait.root.Get(), landscape.root.Get());
    }
    void ShowLayerOfOrientation() {
        const bool l = Game::GetDeviceOrientation() == Game::DeviceOrientation::Landscape;
        portrait.root->SetActive(!l);
        landscape.root->SetActive(l);
    }

    void Update() override { Animations::OnFrame(); }
    void OnDestroy() override { Dialog::ResetShownDialogs(); }

    void PageInteractable(bool interactable) {
        (interactable ? cntPageUnlocks : cntPageLocks)++;
        journal->push_back(interactable ? "page unlocked" : "page locked");
        portrait.SetInteractable(interactable);
        landscape.SetInteractable(interactable);
    }

    // ISceneHandler
    void OnDeviceOrientationChanged() override { ShowLayerOfOrientation(); }
    void SetFocusedItem(bool ignoreIfArrowKeyHasntBeenPressed) override {
        journal->push_back("focus page");
        if (ignoreIfArrowKeyHasntBeenPressed && !Game::WasArrowKeyPressed()) return;
        if (Dialog* top = Dialog::GetTopMostShownDialog()) {
            top->FocusOnDefaultButton();
            return;
        }
        if (rt::Button* b = Current().btnPlay.Get()) rt::EventSystem::SetSelectedGameObject(b->GetSceneObject());
    }
    void OnInputActionSubmit_Performed(const rt::CallbackContext&) override {}
    void OnInputActionCancel_Performed(const rt::CallbackContext&) override {
        if (CancelBeforeDialogs()) return;
        // An open dropdown list closes first.
        if (DropdownCustom* dropdown = DropdownCustom::CurrentlyShownDropdown()) {
            dropdown->Hide();
            return;
        }
        Dialog* top = Dialog::GetTopMostShownDialog();
        if (top && top->closeWhenClickingBackButton && !rt::TouchScreenKeyboard::IsVisible()) {
            top->OnBtnClose_Clicked().Detach();
            return;
        }
        journal->push_back("back on page");
    }
    void OnInputActionNavigate_Performed(const rt::CallbackContext& ctx) override {
        if (!ctx.pressed) return;
        // Arrow-key mode starts with the first arrow press, which selects the default control.
        if (!Game::WasArrowKeyPressed()) {
            Game::setArrowKeyPressed();
            SetFocusedItem(false);
        } else if (!rt::EventSystem::currentSelectedGameObject()) {
            SetFocusedItem(false);
        }
    }
    void UpdateNetworkConnectionErrorMessage(const std::set<Game::NetworkConnectionProblems>&) override {}
    void OnScreenSizeChanged() override {}
    void DropTheCurtain(ChessUtils::Callback onTransitionReadyCallback) override {
        if (onTransitionReadyCallback) onTransitionReadyCallback();
    }

protected:
    // Rules that come before the dialog stack (the popup menu in the main menu); true when used.
    virtual bool CancelBeforeDialogs() { return false; }
};

class TestSceneMainMenu : public TestSceneBase<ISceneMainMenu> {
public:
    static constexpr const char* SCENE = "MainMenu";

    void Awake() override {
        Dialog::ResetShownDialogs();
        SceneHandler::SetSceneMainMenu(this, this);
        BuildLayers(true);
    }
    void OnDestroy() override {
        TestSceneBase::OnDestroy();
        if (SceneHandler::GetSceneMainMenu() == this) SceneHandler::SetSceneMainMenu(nullptr, nullptr);
    }

    void MakePageInteractable(bool interactable) override { PageInteractable(interactable); }
    Snackbar* portrait_snackbar() override { return portrait.snackbar.Get(); }
    Snackbar* landscape_snackbar() override { return landscape.snackbar.Get(); }
    InputDialog* portrait_inputDialog() override { return portrait.inputDialog.Get(); }
    InputDialog* landscape_inputDialog() override { return landscape.inputDialog.Get(); }
    ContextMenu* portrait_contextMenu() override { return portrait.contextMenu.Get(); }
    ContextMenu* landscape_contextMenu() override { return landscape.contextMenu.Get(); }
    SideMenuSceneMainMenu* portrait_sideMenu() override { return portrait.sideMenu.Get(); }
    SideMenuSceneMainMenu* landscape_sideMenu() override { return landscape.sideMenu.Get(); }
    SideMenuSettings* portrait_sideMenuSettings() override { return portrait.sideMenuSettings.Get(); }
    SideMenuSettings* landscape_sideMenuSettings() override { return landscape.sideMenuSettings.Get(); }
    rt::SceneObject* uiLayerPortrait() override { return portrait.root.Get(); }
    rt::SceneObject* uiLayerLandscape() override { return landscape.root.Get(); }
    rt::SceneObject::Template prefab_contextMenuButton() override { return ContextMenu::BuildButton; }

    // The menu button, as the main menu's own handler: the settings menu first, the main one
    // 400 ms later; else open or close the main one.
    void BtnMenu_OnClick() override {
        journal->push_back("menu: menu button");
        Layer& l = Current();
        if (l.sideMenuSettings->isShown) {
            l.sideMenuSettings->OnBtnClose_Clicked().Detach();
            rt::Handle<SideMenuSceneMainMenu> main(l.sideMenu.Get());
            rt::Launch([main]() -> rt::Task<> {
                co_await rt::Delay(400);
                if (main) main->OnBtnClose_Clicked().Detach();
            });
        } else if (l.sideMenu->isShown) {
            l.sideMenu->OnBtnClose_Clicked().Detach();
        } else {
            l.sideMenu->Open();
        }
    }
    void BtnLogin_Click() override { journal->push_back("menu: login"); }
    void BtnProfile_Click() override { journal->push_back("menu: profile"); }
    void BtnStatistics_Click() override { journal->push_back("menu: statistics"); }
    void BtnMyGames_Click() override { journal->push_back("menu: my games"); }
    void BtnLeaderBoard_Click() override { journal->push_back("menu: leaderboard"); }
    void BtnFriends_Click() override { journal->push_back("menu: friends"); }
    void BtnLinkGuestAccount_Click() override { journal->push_back("menu: link guest account"); }
    void BtnSettings_Click() override {
        journal->push_back("menu: settings");
        Current().sideMenuSettings->Open();
    }
    void BtnInviteAFriend_Click() override { journal->push_back("menu: invite a friend"); }
    void BtnRateUs_Click() override { journal->push_back("menu: rate us"); }
    void BtnForum_Click() override { journal->push_back("menu: forum"); }
    void SetAutomationTestingType(AUTOMATION_TESTING_TYPE type) override {
        journal->push_back("menu: automation " + std::to_string(static_cast<int>(type)));
    }
    void ToggleRemoteConfigURL(rt::Button*) override { journal->push_back("menu: toggle remote config"); }

protected:
    // Back rule 3: a shown popup menu is hidden first.
    bool CancelBeforeDialogs() override {
        if (portrait.contextMenu->IsShown() || landscape.contextMenu->IsShown()) {
            Current().contextMenu->Hide();
            return true;
        }
        return false;
    }
};

class TestScenePlay : public TestSceneBase<scenestubs::QuietScenePlay> {
public:
    static constexpr const char* SCENE = "Play";

    void Awake() override {
        Dialog::ResetShownDialogs();
        SceneHandler::SetScenePlay(this, this);
        BuildLayers(false);
    }
    void OnDestroy() override {
        TestSceneBase::OnDestroy();
        if (SceneHandler::GetScenePlay() == this) SceneHandler::SetScenePlay(nullptr, nullptr);
    }

    // The play scene's modal hooks, as its own code runs them.
    void OnModalDialog_Shown() override { PageInteractable(false); }
    void OnModalDialog_Hidden() override {
        if (!Dialog::GetTopMostShownDialog()) PageInteractable(true);
        SetFocusedItem(true);
    }

    bool sceneStarted = true;
    bool isOurTurn = true;
    bool buttonNextShouldBeShown = false;

    bool IsSceneStarted() const override { return sceneStarted; }
    Snackbar* portrait_snackbar() override { return portrait.snackbar.Get(); }
    Snackbar* landscape_snackbar() override { return landscape.snackbar.Get(); }
    InputDialog* portrait_inputDialog() override { return portrait.inputDialog.Get(); }
    InputDialog* landscape_inputDialog() override { return landscape.inputDialog.Get(); }
    SideMenuScenePlay* portrait_sideMenu() override { return portrait.sideMenuPlay.Get(); }
    SideMenuScenePlay* landscape_sideMenu() override { return landscape.sideMenuPlay.Get(); }
    rt::Task<> StartGame(bool) override {
        Dialog::HideAllDialogs();
        return rt::Task<>::CompletedTask();
    }
    bool IsOurTurn() override { return isOurTurn; }
    bool ButtonNextShouldBeShown() override { return buttonNextShouldBeShown; }
    void UpdateBtnHintLabel() override { journal->push_back("play: hint label"); }
    // The menu button: open or close the side menu of the current orientation.
    void BtnMenu_OnClick() override {
        journal->push_back("play: menu button");
        SideMenuScenePlay* menu = Current().sideMenuPlay.Get();
        if (menu->isShown)
            menu->OnBtnClose_Clicked().Detach();
        else
            menu->Open();
    }
    void BtnNext_OnClick() override { journal->push_back("play: next"); }
    void BtnHint_OnClick() override { journal->push_back("play: hint"); }
    void BtnUndo_OnClick() override { journal->push_back("play: undo"); }
    void BtnRestartGame_OnClick() override { journal->push_back("play: restart"); }
    void BtnQuitGame_OnClick() override { journal->push_back("play: quit"); }
    void BtnOfferDraw_OnClick() override { journal->push_back("play: offer draw"); }
    void BtnSaveGame_OnClick() override { journal->push_back("play: save"); }
    void BtnCopyPGN_OnClick() override { journal->push_back("play: copy pgn"); }
    void BtnFlipBoard_OnClick() override { journal->push_back("play: flip board"); }
    void BtnBoardSettings_OnClick() override { journal->push_back("play: board settings"); }
    void BtnToggleSpectatorAccess_OnClick() override { journal->push_back("play: spectator access"); }
};

// Both test scenes registered, the "UI" actions bound to the loaded scene as the application
// binds them, and helpers that act as a person does. On any fixture that owns a runtime
// (RuntimeFixture, or the server fixtures built on it).
template <class Base>
class DialogFixtureOn : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        rt::Screen::Reset();
        rt::Screen::SetSize(1080, 1920);
        rt::EventSystem::Reset();
        rt::Input::Reset();
        rt::InputActions::RemoveAllHandlers();
        rt::TextMeasure::SetCurrent(nullptr);
        Game::ResetUiState();
        Animations::CancelAll();
        rt::SceneManager::RegisterScene(TestSceneMainMenu::SCENE, [] {
            rt::SceneObject::Create("Scene")->AddComponent<TestSceneMainMenu>();
        });
        rt::SceneManager::RegisterScene(TestScenePlay::SCENE, [] {
            rt::SceneObject::Create("Scene")->AddComponent<TestScenePlay>();
        });
        auto bind = [](const char* action, void (ISceneHandler::*handler)(const rt::CallbackContext&)) {
            rt::InputActions::Get(action).performed.AddListener([handler](const rt::CallbackContext& ctx) {
                if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) (scene->*handler)(ctx);
            });
        };
        bind("Cancel", &ISceneHandler::OnInputActionCancel_Performed);
        bind("Navigate", &ISceneHandler::OnInputActionNavigate_Performed);
        bind("Submit", &ISceneHandler::OnInputActionSubmit_Performed);
    }
    void TearDown() override {
        Animations::CancelAll();
        rt::InputActions::RemoveAllHandlers();
        rt::EventSystem::Reset();
        Game::ResetUiState();
        Base::TearDown();
    }

    TestSceneMainMenu* LoadMainMenu() {
        rt::SceneManager::LoadScene(TestSceneMainMenu::SCENE);
        this->Frames(2);
        return static_cast<TestSceneMainMenu*>(SceneHandler::GetSceneMainMenu());
    }
    TestScenePlay* LoadPlay() {
        rt::SceneManager::LoadScene(TestScenePlay::SCENE);
        this->Frames(2);
        return static_cast<TestScenePlay*>(SceneHandler::GetScenePlay());
    }
    // Turns the screen and tells the scene, as the orientation observer does.
    void Turn(Game::DeviceOrientation orientation) {
        const bool l = orientation == Game::DeviceOrientation::Landscape;
        rt::Screen::SetSize(l ? 1920 : 1080, l ? 1080 : 1920);
        Game::SetDeviceOrientation(orientation);
        if (ISceneHandler* scene = SceneHandler::GetCurrentScene()) scene->OnDeviceOrientationChanged();
        this->Frames(1);
    }

    // Frames until no tween runs (springs outlast their nominal time), at most 5 s.
    void Settle() {
        for (int i = 0; i < 300; ++i) {
            this->Advance(17);
            if (Animations::CntActiveAnimations() == 0) break;
        }
        this->Frames(1);
    }

    static rt::Vector2 CenterOf(rt::SceneObject* o) {
        rt::UISystem::UpdateLayout();
        rt::Vector2 c[4];
        rt::RectOf(o)->GetScreenCorners(c);
        rt::Vector2 mid = (c[0] + c[2]) * 0.5f;
        return {mid.x, static_cast<float>(rt::Screen::height()) - mid.y};
    }
    static void Click(rt::SceneObject* o) { rt::InputSystem::ClickAt(CenterOf(o)); }
    static void ClickAt(rt::Vector2 screenPoint) { rt::InputSystem::ClickAt(screenPoint); }
    static void Tap(rt::KeyCode k) { rt::InputSystem::Tap(k); }
    static rt::SceneObject* Selected() { return rt::EventSystem::currentSelectedGameObject(); }
    // A point near the screen's top-left corner: on the overlay of a centred dialog.
    static rt::Vector2 Corner() { return {20, static_cast<float>(rt::Screen::height()) - 20}; }
};

using DialogFixture = DialogFixtureOn<rt::test::RuntimeFixture>;

}  // namespace dialogtest
