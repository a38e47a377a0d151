// Links handed to the desktop opener, and the clipboard.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "runtime/input/Clipboard.h"
#include "runtime/input/UrlOpener.h"

namespace rt {
namespace {

// Checks the runtime's links to the desktop: which URLs may be opened and how they reach the
// opener program, the clipboard, the screen size and the keyboard. The opener program, screen and
// input state are static, so tests reset them first or put them back at the end. Key events are
// handed in between frames, and a component in the scene records what it can read of them in later
// frames.
TEST(UrlOpener, AllowsOnlyWebAndMailLinks) {
    struct Case { const char* url; bool allowed; };
    // The scheme is matched without regard to case and needs something after it. Spaces and line
    // breaks are refused, and so is text that an opener would read as an option, such as --help.
    const Case cases[] = {
        {"https://example.org/terms", true},
        {"HTTP://example.org", true},
        {"mailto:someone@example.org", true},
        {"https://", false},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"--help", false},
        {"https://example.org/a b", false},
        {"https://example.org/\n--x", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(UrlOpener::IsAllowed(c.url), c.allowed);
    }
}

TEST(UrlOpener, PassesTheUrlAsOneArgumentWithoutAShell) {
    std::string dir = ::testing::TempDir();
    std::string script = dir + "/fake-opener.sh", out = dir + "/fake-opener.out";
    {
        std::ofstream f(script);
        // The script writes its argument count and first argument on separate lines, since printf
        // reuses the format for each value.
        f << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << "'\n";
    }
    ASSERT_EQ(std::system(("chmod +x '" + script + "'").c_str()), 0);
    UrlOpener::SetOpenerProgram(script);
    // Shell syntax in the link must reach the opener untouched.
    const std::string url = "https://example.org/?a=1&b=$(touch%20x);echo";
    auto pid = UrlOpener::Launch(url);
    ASSERT_TRUE(pid.has_value());
    int status = 0;
    // Launch can return while the child is still running, so the output file is read only after
    // the wait; the pid must belong to a direct child for waitpid to accept it.
    ASSERT_EQ(waitpid(*pid, &status, 0), *pid);
    std::ifstream in(out);
    std::stringstream ss;
    ss << in.rdbuf();
    EXPECT_EQ(ss.str(), "1\n" + url + "\n");

    EXPECT_FALSE(UrlOpener::Launch("file:///etc/passwd").has_value());
    UrlOpener::SetOpenerProgram("/nonexistent/opener");
    // A program that cannot be started has to come back as false, not pass for a success.
    EXPECT_FALSE(UrlOpener::Open("https://example.org"));
    UrlOpener::SetOpenerProgram("xdg-open");
}

TEST(Clipboard, KeepsTextWithoutADisplay) {
    Clipboard::SetText("1. e4 e5 *");
    EXPECT_EQ(Clipboard::GetText(), "1. e4 e5 *");
}

}  // namespace
}  // namespace rt

#include "runtime/render/Screen.h"

namespace rt {
namespace {

TEST(Screen, OrientationFollowsTheAspectAndChangesAreReportedOnce) {
    Screen::Reset();
    std::vector<std::pair<int, int>> seen;
    Screen::SizeChanged().AddListener([&](int w, int h) { seen.emplace_back(w, h); });
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::PORTRAIT);
    Screen::SetSize(1080, 1920);  // unchanged: no report
    Screen::SetSize(1920, 1080);
    EXPECT_EQ(Screen::orientation(), ScreenOrientation::LANDSCAPE_LEFT);
    Screen::SetSize(1000, 1000);
    EXPECT_TRUE(Screen::IsLandscape()) << "a square counts as landscape";
    Screen::SetSize(0, 500);  // ignored
    // Four size calls after the reset, two reports: the unchanged size and the zero width add
    // none.
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{1920, 1080}, {1000, 1000}}));
    Screen::Reset();
}

}  // namespace
}  // namespace rt

#include "RuntimeFixture.h"
#include "runtime/SceneObject.h"
#include "runtime/input/Input.h"
#include "runtime/input/InputSystem.h"

namespace rt::test {
namespace {

// Reads the key state the way game code does, in its own Update and LateUpdate.
class KeyWatcher : public Behaviour {
public:
    std::vector<std::string> seen;
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }

private:
    // The order of these checks is the order within each frame of the expected list, so the test
    // depends on it.
    void Note(const char* when) {
        if (Input::GetKeyDown(KeyCode::TAB)) seen.push_back(std::string(when) + ":down");
        if (Input::GetKey(KeyCode::TAB)) seen.push_back(std::string(when) + ":held");
        if (Input::GetKeyUp(KeyCode::TAB)) seen.push_back(std::string(when) + ":up");
        if (!Input::InputString().empty()) seen.push_back(std::string(when) + ":" + Input::InputString());
    }
};

class KeyStateTest : public RuntimeFixture {};

TEST_F(KeyStateTest, APressBetweenFramesCountsForTheWholeNextFrameOnly) {
    Input::Reset();
    auto* w = SceneObject::Create("Watcher")->AddComponent<KeyWatcher>();
    Frames(1);
    InputSystem::KeyDown(KeyCode::TAB);
    InputSystem::Text("x");
    // The press and the text show up in this frame, in both Update and LateUpdate; by the next one
    // only the held state is left.
    Frames(1);
    Frames(1);
    InputSystem::KeyUp(KeyCode::TAB);
    Frames(1);
    Frames(1);
    const std::vector<std::string> expected = {
        "update:down", "update:held", "update:x", "late:down", "late:held", "late:x",  // the frame after the press
        "update:held", "late:held",                                                  // still held
        "update:up", "late:up",                                                      // released
    };
    EXPECT_EQ(w->seen, expected);
}

}  // namespace
}  // namespace rt::test
