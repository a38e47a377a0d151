// The frame shared by the play scene's settings and game-controls dialogs: overlay, a centred
// panel with a title and the close icon, and rows of themed toggles and buttons placed from
// the top. One builder for both orientations.
#pragma once

#include "runtime/ui/Geometry.h"

#include <initializer_list>
#include <string>

namespace rt {
class Button;
class Label;
class SceneObject;
class Selectable;
class Toggle;
}  // namespace rt
class ModalDialog;

namespace PlayDialogsLayout {

struct Frame {
    rt::SceneObject* root = nullptr;
    rt::SceneObject* overlay = nullptr;
    rt::SceneObject* background = nullptr;
    rt::Button* close = nullptr;
    float width = 0;
    float rowHeight = 0;
    // Top of the first row, below the title.
    float contentTop = 0;
};

std::string Text(const char* key, const char* defaultText);
// `rows` rows of the frame's row height, or `contentHeight` when given, below the title.
Frame BuildFrame(rt::SceneObject* layer, const char* name, const std::string& title, bool landscape, int rows,
                 float contentHeight = 0);
void WireFrame(ModalDialog* dialog, const Frame& frame);
rt::Toggle* AddToggle(const Frame& frame, int row, const char* name, const std::string& text);
rt::Button* AddButton(const Frame& frame, int row, const char* name, const std::string& text);
// Up and down move along the list (wrapping); left and right stay.
void ChainVertically(std::initializer_list<rt::Selectable*> selectables);
// Places a rectangle by its top-left corner inside the parent.
void PlaceTopLeft(rt::SceneObject* o, float x, float y, float w, float h);

}  // namespace PlayDialogsLayout
