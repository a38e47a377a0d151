// The main menu against the local server over TLS, driven as a person drives it: clicks at the
// controls' places, typed text, Escape and the arrow keys; the links the app opens are written
// down by a stand-in opener.
#pragma once

#include "net/AccountsFixture.h"
#include "ui/MainMenuFixture.h"

#include "chess/Chess.h"
#include "chess/UCIEngineFake.h"
#include "core/Animations.h"
#include "runtime/Device.h"
#include "runtime/SceneManager.h"
#include "runtime/input/EventSystem.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputActions.h"
#include "runtime/input/InputSystem.h"
#include "runtime/input/UrlOpener.h"
#include "runtime/render/Screen.h"
#include "runtime/ui/InputField.h"
#include "runtime/ui/Label.h"
#include "runtime/ui/RectTransform.h"
#include "runtime/ui/TextMeasure.h"
#include "runtime/ui/UISystem.h"
#include "ui/Dialog.h"
#include "ui/MessageDialog.h"
#include "ui/SceneMainMenu.h"
#include "ui/UIInteractionsMainMenu.h"

#include <sys/stat.h>

#include <fstream>
#include <thread>

namespace accounts_test {

class SocialMenuFixture : public AccountsFixture {
protected:
    virtual rt::Vector2 ScreenSize() { return {1080, 1920}; }
    virtual bool Television() { return false; }

    void SetUp() override {
        AccountsFixture::SetUp();
        rt::PlayerPrefs::SetInt("acceptedTerms", 1);
        rt::Screen::Reset();
        rt::Screen::SetSize(static_cast<int>(ScreenSize().x), static_cast<int>(ScreenSize().y));
        rt::EventSystem::Reset();
        rt::Input::Reset();
        mmtest::ResetMenuGlobals(engine);
        if (Television()) rt::Device::SetTelevision(true);
        script_ = DataDir() + "/opener.sh";
        record_ = DataDir() + "/opened.txt";
        mmtest::UseRecordingOpener(script_, record_);
        rt::SceneManager::RegisterScene("MainMenu", [] { SceneMainMenu::BuildScene(); });
    }
    void TearDown() override {
        rt::UrlOpener::SetOpenerProgram("xdg-open");
        rt::InputActions::RemoveAllHandlers();
        rt::EventSystem::Reset();
        rt::Device::Reset();
        AccountsFixture::TearDown();
        Game::ResetForTests();
    }

    void LoadMenu() {
        const int starts = SceneMainMenu::CntStarts();
        rt::SceneManager::LoadScene("MainMenu");
        ASSERT_TRUE(AwaitFrozen([starts] { return SceneMainMenu::CntStarts() > starts; }));
        SettleAnimations();
    }
    // Frames of 10 ms until no tween runs.
    void SettleAnimations() {
        for (int i = 0; i < 600 && Animations::CntActiveAnimations() > 0; ++i) Advance(10);
        Advance(10);
    }
    // Real time for the replies on the way, then the animations they started.
    void Replies(int realMs = 150) {
        Settle(realMs);
        SettleAnimations();
    }
    // Until the condition holds, in real time; the manual clock keeps pace with it (10 ms steps),
    // so animations end while replies are on the way.
    bool Until(const std::function<bool()>& condition, int realMs = 5000) {
        const auto start = std::chrono::steady_clock::now();
        int manualMs = 0;
        const bool ok = AwaitFrozen(
            [&] {
                if (condition()) return true;
                const auto real = std::chrono::duration_cast<std::chrono::milliseconds>(
                                      std::chrono::steady_clock::now() - start).count();
                if (manualMs + 10 <= real) {
                    Advance(10);
                    manualMs += 10;
                }
                return condition();
            },
            realMs);
        SettleAnimations();
        return ok;
    }

    SceneMainMenu::Layout Shown() { return SceneMainMenu::instance->Current(); }

    static rt::Vector2 CenterOf(rt::SceneObject* o) { return mmtest::CenterOnScreen(o); }
    template <class T>
    void Click(const rt::Handle<T>& control) {
        ASSERT_TRUE(control);
        rt::SceneObject* o;
        if constexpr (std::is_same_v<T, rt::SceneObject>) o = control.Get();
        else o = control->GetSceneObject();
        ASSERT_TRUE(o->ActiveInHierarchy()) << o->Name();
        rt::InputSystem::ClickAt(CenterOf(o));
        RunFramesFrozen(2);
    }
    void Type(const rt::Handle<rt::InputField>& field, const std::string& text) {
        ASSERT_TRUE(field);
        Click(field);
        field->ActivateInputField();
        rt::InputSystem::Text(text);
        RunFramesFrozen(1);
    }
    static bool Active(rt::Component* c) { return c && c->GetSceneObject()->ActiveInHierarchy(); }
    template <class T>
    static bool Active(const rt::Handle<T>& h) {
        if (!h) return false;
        if constexpr (std::is_same_v<T, rt::SceneObject>) return h->ActiveInHierarchy();
        else return h->GetSceneObject()->ActiveInHierarchy();
    }

    // The top message box and its text, or none.
    static MessageDialog* TopMessage() { return dynamic_cast<MessageDialog*>(Dialog::GetTopMostShownDialog()); }
    static std::string TopMessageText() {
        MessageDialog* m = TopMessage();
        return m && m->txtMessage ? m->txtMessage->text() : std::string("<no message box>");
    }
    void ClickMessageButton(size_t i) {
        ASSERT_TRUE(Until([] { return TopMessage() && !TopMessage()->isAnimating; }));
        MessageDialog* m = TopMessage();
        ASSERT_NE(m, nullptr);
        ASSERT_LT(i, m->Buttons().size());
        Click(m->Buttons()[i]);
        SettleAnimations();
    }

    // The links the opener was given so far.
    std::vector<std::string> Opened() {
        std::vector<std::string> lines;
        std::ifstream in(record_);
        for (std::string line; std::getline(in, line);)
            if (!line.empty()) lines.push_back(line);
        return lines;
    }
    std::string AwaitOpened() {
        std::vector<std::string> lines;
        AwaitFrozen([&] { return !(lines = Opened()).empty(); });
        return lines.empty() ? "" : lines.back();
    }
    // Every log line, for checks that a secret never reached it.
    void ExpectNotLogged(const std::string& secret) {
        ASSERT_FALSE(secret.empty());
        for (const auto& e : Logged()) EXPECT_EQ(e.message.find(secret), std::string::npos) << e.message;
    }

    std::shared_ptr<UCIEngineFake> engine = std::make_shared<UCIEngineFake>();
    std::string script_, record_;
};

}  // namespace accounts_test
