// The plug-in bridges over recording fakes: calls by name, answers by message and by proxy.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <thread>

#include "PluginFakes.h"
#include "RuntimeFixture.h"
#include "core/Game.h"
#include "platform/AdMob.h"
#include "platform/AndroidVersion.h"
#include "platform/ChromeCast.h"
#include "platform/FCM.h"
#include "platform/SelectFileDialog.h"
#include "platform/SignInWithGoogle.h"
#include "runtime/SceneObject.h"
#include "runtime/platform/JavaBridge.h"

namespace {

// Drives the static bridges from both sides: outgoing calls land in recording fakes registered
// under a plug-in's class name, and answers come back as messages to a named object or as calls on
// a stored callback proxy. The bridges hold static state that outlives a test, so the fixture
// resets them before and after each one. Tests that compare recorded calls register their fake
// before Init, because Init's own call is among those recorded. A message needs a frame before its
// effect can be checked.
class BridgesTest : public rt::test::RuntimeFixture {
protected:
    void SetUp() override {
        RuntimeFixture::SetUp();
        ResetBridges();
    }
    void TearDown() override {
        ResetBridges();
        // Developer mode is static too. Clearing it here also covers a test that a fatal assertion
        // ended early.
        Game::SetDeveloperMode(false);
        RuntimeFixture::TearDown();
    }
    // Delegates such as onAdLoaded are static, and the tests assign lambdas that capture locals by
    // reference, so none may be called once its test has returned.
    static void ResetBridges() {
        AdMob::ResetState();
        ChromeCast::ResetState();
        FCM::ResetState();
        SignInWithGoogle::ResetState();
        SelectFileDialog::ResetState();
    }
    // Plays the plug-in's side of an answer. Numbers, flags and errors all travel as one string,
    // and the frame lets the message arrive before the caller's next line.
    void Message(const std::string& object, const std::string& method, const std::string& argument) {
        rt::JavaBridge::SendMessage(object, method, argument);
        Frames(1);
    }
};

// The four answers go through one initialised bridge in turn, so the flag must also fall again:
// "1" sets it to true, then "0" must bring it back to false without an error line.
TEST_F(BridgesTest, CastInitialisationAnswersSetTheFacilityAndReportErrors) {
    struct Case {
        const char* name;
        const char* answer;
        bool available;
        const char* event;  // empty: no "chromecast error" line
    };
    const Case cases[] = {
        {"usable", "1", true, ""},
        {"no facility", "0", false, ""},
        {"plug-in failed", "-1", false, "Analytics event: chromecast error | got -1"},
        {"exception text", "java.lang.IllegalStateException: x", false,
         "Analytics event: chromecast error | got exception: java.lang.IllegalStateException: x"},
    };
    auto cast = std::make_shared<fakes::ChromeCast>();
    rt::JavaBridge::Register<plugins::ChromeCastMain>(plugins::CHROMECAST_CLASS, cast);
    ChromeCast::Init("APPID", "urn:x-cast:com.quelsan.chess");
    EXPECT_EQ(cast->Calls(), std::vector<std::string>{"InitCastButton(APPID, urn:x-cast:com.quelsan.chess)"});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The log grows over the loop, so the error lines are counted before and after each
        // answer. The exception case starts with the line left by "-1" and must end with two.
        int errorsBefore = 0;
        for (auto& e : Logged()) errorsBefore += e.message.find("chromecast error") != std::string::npos;
        Message("ChromeCast", "OnInitialized", c.answer);
        EXPECT_EQ(ChromeCast::castAPIAvailable, c.available);
        int errorsAfter = 0;
        for (auto& e : Logged()) errorsAfter += e.message.find("chromecast error") != std::string::npos;
        if (*c.event) {
            EXPECT_EQ(errorsAfter, errorsBefore + 1);
            EXPECT_TRUE(HasLog(rt::LogLevel::LOG, c.event));
        } else {
            EXPECT_EQ(errorsAfter, errorsBefore);
        }
    }
}

// Walks through three states: not initialised, initialised but unanswered, and answered with "1".
// Only in the last may a message reach the plug-in.
TEST_F(BridgesTest, CastMessagesLeaveOnlyOnceTheFacilityIsUsable) {
    auto cast = std::make_shared<fakes::ChromeCast>();
    rt::JavaBridge::Register<plugins::ChromeCastMain>(plugins::CHROMECAST_CLASS, cast);

    // Before Init: nothing is sent; with the facility claimed usable the error says why.
    ChromeCast::SendCastMessage("{}");
    EXPECT_FALSE(HasLog(rt::LogLevel::ERROR, "before Init"));
    ChromeCast::castAPIAvailable = true;
    ChromeCast::SendCastMessage("{}");
    EXPECT_TRUE(HasLog(rt::LogLevel::ERROR, "calling SendCastMessage() before Init()?"));
    // Undoes the forced flag, so that the "early" message below meets a facility that has not
    // answered yet.
    ChromeCast::castAPIAvailable = false;

    ChromeCast::Init("APPID", "ns");
    ChromeCast::SendCastMessage("early");
    // The fake records a cast message as its bare text and Count matches prefixes, so the payload
    // alone finds the call.
    EXPECT_EQ(cast->Count("early"), 0);
    Message("ChromeCast", "OnInitialized", "1");
    ChromeCast::SendCastMessage("late");
    EXPECT_EQ(cast->Count("late"), 1);
}

TEST_F(BridgesTest, AConnectedReceiverIsMarkedBeforeItsDelegateRuns) {
    ChromeCast::Init("APPID", "ns");
    bool connectedSeen = false;
    int calls = 0;
    ChromeCast::onApplicationConnected = [&]() {
        ++calls;
        // Copies the flag while the delegate runs. Reading it only after the message would not
        // show whether it was set before or after the call.
        connectedSeen = ChromeCast::isConnected;
    };
    Message("ChromeCast", "OnApplicationConnected", "ignored");
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(connectedSeen);
    Message("ChromeCast", "OnApplicationDisconnected", "");
    EXPECT_FALSE(ChromeCast::IsConnected());
}

TEST_F(BridgesTest, MessagesSurviveSceneLoadsAndAMissingReceiverOnlyWarns) {
    ChromeCast::Init("APPID", "ns");
    rt::SceneObject::Create("Scene object of a scene");
    // Messages are addressed by object name. No object is called "Nobody", so the result is a
    // warning that carries the name.
    rt::JavaBridge::SendMessage("Nobody", "OnInitialized", "1");
    Frames(1);
    EXPECT_TRUE(HasLog(rt::LogLevel::WARNING, "Nobody"));
    // A second Init keeps one receiver object.
    ChromeCast::Init("APPID", "ns");
    int receivers = 0;
    // Each comparison adds 0 or 1. A destroyed object that is still listed among the roots must
    // not count as a second receiver.
    for (auto* root : rt::SceneObject::Roots()) receivers += root->Name() == "ChromeCast" && !root->IsDestroyed();
    EXPECT_EQ(receivers, 1);
}

TEST_F(BridgesTest, TestDeviceIdsGoAsOneArrayArgument) {
    auto admob = std::make_shared<fakes::AdMob>();
    rt::JavaBridge::Register<plugins::AdMobMain>(plugins::ADMOB_CLASS, admob);
    AdMob::Init();
    AdMob::SetTestDeviceIds({"A1", "B2", "C3", "D4"});
    // Compares the whole call list, so the order and the absence of further calls are checked
    // along with the joined ids.
    EXPECT_EQ(admob->Calls(), (std::vector<std::string>{"Init()", "SetTestDeviceIds([A1,B2,C3,D4])"}));
}

TEST_F(BridgesTest, AdMessagesReachTheirDelegatesAndConsentOnlyLogs) {
    AdMob::Init();
    // Each delegate tags its text, so the list shows which one ran and with what. Five messages
    // are sent, but only the two with a subscriber may leave an entry.
    std::vector<std::string> seen;
    AdMob::onAdLoaded = [&](const std::string& id) { seen.push_back("loaded " + id); };
    AdMob::onAdFailedToShowFullScreenContent = [&](const std::string& e) { seen.push_back("show failed " + e); };
    Message("AdMob", "OnAdLoaded", "unit-1");
    Message("AdMob", "OnAdFailedToShowFullScreenContent", "no fill");
    Message("AdMob", "OnAdDismissedFullScreenContent", "unit-1");  // no subscriber: nothing
    Message("AdMob", "OnConsentInfoUpdateSuccess", "2");
    Message("AdMob", "OnConsentFormLoadFailure", "offline");
    EXPECT_EQ(seen, (std::vector<std::string>{"loaded unit-1", "show failed no fill"}));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: FundingChoices | OnConsentInfoUpdateSuccess, status: 2"));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: FundingChoices | OnConsentFormLoadFailure: offline"));
}

TEST_F(BridgesTest, SignInAndFileChooserInitialiseOnceAndAnswerThroughProxiesOnAWorker) {
    auto signIn = std::make_shared<fakes::SignIn>();
    auto chooser = std::make_shared<fakes::FileChooser>();
    rt::JavaBridge::Register<plugins::SignInWithGoogleMain>(plugins::SIGNIN_GOOGLE_CLASS, signIn);
    rt::JavaBridge::Register<plugins::SelectFileDialogMain>(plugins::SELECT_FILE_CLASS, chooser);
    EXPECT_TRUE(SignInWithGoogle::IsAvailable());
    EXPECT_TRUE(SelectFileDialog::IsAvailable());
    SignInWithGoogle::Init("client-id");
    SignInWithGoogle::Init("client-id");
    SelectFileDialog::Init();
    // Kept to show that the second Init leaves the class object in place instead of creating
    // another.
    auto firstClass = SelectFileDialog::ajc;
    SelectFileDialog::Init();
    EXPECT_EQ(signIn->Count("Init"), 1);
    EXPECT_EQ(SelectFileDialog::ajc, firstClass);

    // The callbacks write from worker threads, so the results are written and read under this
    // mutex.
    std::mutex mutex;
    std::thread::id tokenThread, fileThread;
    std::string token, uri;
    SignInWithGoogle::StartSignInActivity(
        [&](const std::string& t) {
            std::lock_guard lock(mutex);
            token = t;
            tokenThread = std::this_thread::get_id();
        },
        [](int, const std::string&) {});
    SelectFileDialog::StartFileChooserActiviy([&](const std::string& u) {
        std::lock_guard lock(mutex);
        uri = u;
        fileThread = std::this_thread::get_id();
    });
    // Each start call must have handed its proxy to the fake. This is fatal because the lambdas
    // below dereference both.
    ASSERT_TRUE(signIn->callback && chooser->callback);
    // The lambda owns a copy of the shared pointer, so the proxy stays alive until the worker has
    // called it.
    rt::JavaBridge::CallProxy([cb = signIn->callback]() { cb->onAuthTokenReceived("id-token"); });
    rt::JavaBridge::CallProxy([cb = chooser->callback]() { cb->onFileSelected("content://pic"); });
    // Without this wait the expectations could read empty strings, or a callback could write to
    // locals of a test that has returned.
    rt::Runtime::WaitForWorkers();
    std::lock_guard lock(mutex);
    EXPECT_EQ(token, "id-token");
    EXPECT_EQ(uri, "content://pic");
    EXPECT_NE(tokenThread, rt::Runtime::MainThreadId());
    EXPECT_NE(fileThread, rt::Runtime::MainThreadId());
    EXPECT_EQ(SelectFileDialog::GetContentType("content://pic"), "image/png");
}

TEST_F(BridgesTest, AvailabilityFollowsTheRegisteredPlugIn) {
    // The desktop has no native sign-in: the button must not be offered.
    EXPECT_FALSE(SignInWithGoogle::IsAvailable());
    SignInWithGoogle::Init("client-id");
    EXPECT_EQ(SignInWithGoogle::ajc, nullptr);
    // With no class object neither delegate may be called, so each of them fails the test if it
    // runs.
    SignInWithGoogle::StartSignInActivity([](const std::string&) { FAIL(); }, [](int, const std::string&) { FAIL(); });

    // A null implementation makes the chooser unavailable. Init and a content query must still be
    // harmless and give an empty optional.
    rt::JavaBridge::Register<plugins::SelectFileDialogMain>(plugins::SELECT_FILE_CLASS, nullptr);
    EXPECT_FALSE(SelectFileDialog::IsAvailable());
    SelectFileDialog::Init();
    EXPECT_EQ(SelectFileDialog::GetContentData("file:///x"), std::nullopt);
}

// Values are flattened to text: 12 becomes "12", null becomes an empty string, and a nested object
// keeps its compact JSON.
TEST_F(BridgesTest, PushMessagesParseIntoFlatTextMaps) {
    struct Case {
        const char* name;
        const char* json;
        // No value means the text was not JSON at all. An empty map means it was valid JSON
        // without entries to take, as for "{}" or "[1,2]".
        std::optional<FCM::Message> expected;
    };
    const Case cases[] = {
        {"two strings", R"({"type":"game-invite","uuid":"u-1"})", FCM::Message{{"type", "game-invite"}, {"uuid", "u-1"}}},
        {"nested object kept as text", R"({"data":{"a":1,"b":[2]}})", FCM::Message{{"data", R"({"a":1,"b":[2]})"}}},
        {"number, bool and null", R"({"n":12,"ok":true,"none":null})",
         FCM::Message{{"n", "12"}, {"ok", "true"}, {"none", ""}}},
        {"empty object", "{}", FCM::Message{}},
        {"array is no object", "[1,2]", FCM::Message{}},
        {"malformed", R"({"type":)", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FCM::ParseMessage(c.json), c.expected);
    }
}

TEST_F(BridgesTest, APushMessageThatIsNoJsonIsDroppedWithAFix) {
    FCM::Init();
    std::vector<FCM::Message> received;
    FCM::onMessageReceived = [&](const FCM::Message& m) { received.push_back(m); };
    Message("FCM", "OnMessageReceived", "not json at all");
    Message("FCM", "OnMessageReceived", R"({"type":"move","gameUpdated":"True"})");
    // Two messages were sent and only the second parses. The check is fatal because the next line
    // indexes the vector.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].at("gameUpdated"), "True");
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "Analytics event: FIX | FCM.OnMessageReceived"));

    // Starts as true, so the "0" answer has to change it for the test to pass.
    bool enabled = true;
    FCM::onNotificationsEnabledResponseReceived = [&](bool e) { enabled = e; };
    Message("FCM", "OnNotificationsEnabledResponse", "0");
    EXPECT_FALSE(enabled);
}

TEST_F(BridgesTest, DeveloperModeLogsClassAndMethodButNeverAnArgument) {
    auto cast = std::make_shared<fakes::ChromeCast>();
    rt::JavaBridge::Register<plugins::ChromeCastMain>(plugins::CHROMECAST_CLASS, cast);
    Game::SetDeveloperMode(true);
    ChromeCast::Init("SECRET-APP-ID", "ns");
    // Makes the facility usable. Otherwise the payload below would never be sent, and its absence
    // from the log would prove nothing.
    Message("ChromeCast", "OnInitialized", "1");
    ChromeCast::SendCastMessage(R"({"type":"secret-payload"})");
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "com.quelsan.gelvo_chromecast_android.Main.InitCastButton"));
    EXPECT_TRUE(HasLog(rt::LogLevel::LOG, "com.quelsan.gelvo_chromecast_android.Main.SendCastMessage"));
    // Searches every logged entry at any level, not only the two call lines found above.
    for (auto& e : Logged()) {
        EXPECT_EQ(e.message.find("SECRET-APP-ID"), std::string::npos) << e.message;
        EXPECT_EQ(e.message.find("secret-payload"), std::string::npos) << e.message;
    }
}

TEST_F(BridgesTest, TheDesktopReportsApiLevelZero) {
    // A non-zero start value shows that Init writes the 0 itself instead of leaving a default in
    // place.
    AndroidVersion::SDK_INT = 33;
    AndroidVersion::Init();
    EXPECT_EQ(AndroidVersion::SDK_INT, 0);
}

}  // namespace
