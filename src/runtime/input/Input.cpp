#include "runtime/input/Input.h"

#include <bitset>

namespace rt {
namespace {
constexpr size_t N = static_cast<size_t>(KeyCode::COUNT);
std::bitset<N> held, down, up;
std::string typed;
Vector2 pointer, scroll;

size_t Index(KeyCode k) { return static_cast<size_t>(k) < N ? static_cast<size_t>(k) : 0; }
KeyCode MouseKey(int button) {
    if (button < 0 || button > 2) return KeyCode::NONE;
    return static_cast<KeyCode>(static_cast<int>(KeyCode::MOUSE0) + button);
}
}  // namespace

bool Input::GetKey(KeyCode key) { return key != KeyCode::NONE && held[Index(key)]; }
bool Input::GetKeyDown(KeyCode key) { return key != KeyCode::NONE && down[Index(key)]; }
bool Input::GetKeyUp(KeyCode key) { return key != KeyCode::NONE && up[Index(key)]; }
bool Input::AnyKey() { return held.any(); }
bool Input::AnyKeyDown() { return down.any(); }
bool Input::GetMouseButton(int b) { return GetKey(MouseKey(b)); }
bool Input::GetMouseButtonDown(int b) { return GetKeyDown(MouseKey(b)); }
bool Input::GetMouseButtonUp(int b) { return GetKeyUp(MouseKey(b)); }
Vector2 Input::MousePosition() { return pointer; }
const std::string& Input::InputString() { return typed; }
Vector2 Input::MouseScrollDelta() { return scroll; }

void Input::KeyPressed(KeyCode key) {
    if (key == KeyCode::NONE) return;
    // Key repeat reports a held key again; it is not a new press.
    if (!held[Index(key)]) down[Index(key)] = true;
    held[Index(key)] = true;
}

void Input::KeyReleased(KeyCode key) {
    if (key == KeyCode::NONE) return;
    if (held[Index(key)]) up[Index(key)] = true;
    held[Index(key)] = false;
}

void Input::TextTyped(const std::string& utf8) { typed += utf8; }
void Input::PointerMoved(Vector2 position) { pointer = position; }
void Input::Scrolled(Vector2 delta) { scroll += delta; }

void Input::NewFrame() {
    down.reset();
    up.reset();
    typed.clear();
    scroll = {};
}

void Input::Reset() {
    NewFrame();
    held.reset();
    pointer = {};
}

}  // namespace rt
