/*
 * Keeps the held state of keys and pointer buttons in one bit table, with the frame of each one's
 * last press and release beside it. The feeding calls write a frame number and the queries compare
 * it with the current one, so an event stops counting as soon as the frame advances. Typed text
 * and wheel movement carry one stamp each for their whole batch. It is all static state without
 * locks, so feeders and readers must share a thread.
 */
#include "runtime/input/Input.h"

#include <array>
#include <bitset>
#include <climits>

#include "runtime/Runtime.h"

namespace rt {
namespace {
constexpr size_t N = static_cast<size_t>(KeyCode::COUNT);
std::bitset<N> held;
// The frame each key last went down or up in; input that arrives between frames belongs to the
// next one. Stamps instead of per-frame sets keep "this frame" true for every callback of the
// frame, whatever order the behaviours run in.
std::array<int, N> downFrame, upFrame;
bool stampsReady = false;
std::string typed;
int typedFrame = INT_MIN;
Vector2 pointer, scroll;
int scrollFrame = INT_MIN;

// With a count of 41, a press inside the frame is stamped 41 and one between frames 42, where
// queries made during frame 42 find it.
int CurrentFrame() { return Runtime::InFrame() ? Runtime::FrameCount() : Runtime::FrameCount() + 1; }
// Zeroed arrays would read as "went down in frame 0", so the stamps must hold INT_MIN before the
// first comparison.
void EnsureStamps() {
    if (stampsReady) return;
    downFrame.fill(INT_MIN);
    upFrame.fill(INT_MIN);
    stampsReady = true;
}
// Codes outside the table share slot 0, that of NONE, so indexing stays in bounds.
size_t Index(KeyCode k) { return static_cast<size_t>(k) < N ? static_cast<size_t>(k) : 0; }
KeyCode MouseKey(int button) {
    if (button < 0 || button > 2) return KeyCode::NONE;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::MOUSE0) + button);
}
}  // namespace

bool Input::GetKey(KeyCode key) { return key != KeyCode::NONE && held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) {
    EnsureStamps();
    return key != KeyCode::NONE && downFrame[Index(key)] == CurrentFrame();
}
bool Input::GetKeyUp(KeyCode key) {
    EnsureStamps();
    return key != KeyCode::NONE && upFrame[Index(key)] == CurrentFrame();
}
bool Input::AnyKey() { return held.any(); }
bool Input::AnyKeyDown() {
    EnsureStamps();
    int now = CurrentFrame();
    for (size_t i = 1; i < N; ++i)
        if (downFrame[i] == now) return true;
    return false;
}
bool Input::GetMouseButton(int b) { return GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b)); }
Vector2 Input::MousePosition() { return pointer; }

// The reference leads to static storage that later text or a new frame changes; copy the string to
// keep it.
const std::string& Input::InputString() {
    static const std::string empty;
    return typedFrame == CurrentFrame() ? typed : empty;
}

Vector2 Input::MouseScrollDelta() { return scrollFrame == CurrentFrame() ? scroll : Vector2{}; }

void Input::KeyPressed(KeyCode key) {
    if (key == KeyCode::NONE) return;
    EnsureStamps();
    // Key repeat reports a held key again; it is not a new press.
    if (!held[Index(key)]) downFrame[Index(key)] = CurrentFrame();
    held[Index(key)] = true;
}

void Input::KeyReleased(KeyCode key) {
    if (key == KeyCode::NONE) return;
    EnsureStamps();
    // Only a held key can go up; a release without a press leaves no stamp.
    if (held[Index(key)]) upFrame[Index(key)] = CurrentFrame();
    held[Index(key)] = false;
}

void Input::TextTyped(const std::string& utf8) {
    // The first text of a frame drops the older batch and later pieces append, so "a" then "b"
    // reads "ab".
    if (typedFrame != CurrentFrame()) typed.clear();
    typedFrame = CurrentFrame();
    typed += utf8;
}

void Input::PointerMoved(Vector2 position) { pointer = position; }

void Input::Scrolled(Vector2 delta) {
    if (scrollFrame != CurrentFrame()) scroll = {};
    scrollFrame = CurrentFrame();
    scroll += delta;
}

void Input::NewFrame() {
    EnsureStamps();
    downFrame.fill(INT_MIN);
    upFrame.fill(INT_MIN);
    typed.clear();
    typedFrame = scrollFrame = INT_MIN;
    scroll = {};
}

void Input::Reset() {
    NewFrame();
    held.reset();
    pointer = {};
}

}  // namespace rt
