// The "Play" scene's builder: both layers, the controls at the paths the scene looks up, and the
// scene's controller. Register adds it to the scene manager under "Play" and "PlayXR".
#pragma once

#include "runtime/ui/Geometry.h"

namespace rt {
class SceneObject;
}

namespace ScenePlayLayout {

inline constexpr rt::Vector2 PORTRAIT_SIZE{1080, 1920};
inline constexpr rt::Vector2 LANDSCAPE_SIZE{1920, 1080};
inline constexpr float PANEL_HEIGHT = 150;
inline constexpr float MOVE_LINE_HEIGHT = 90;

// Where the two player panels stand, from the centre of their container (y up): above and below
// the board in portrait, at the top and the bottom of the side column in landscape.
float PanelUpY(bool landscape);
float PanelDownY(bool landscape);

rt::SceneObject* Build();
void Register();

}  // namespace ScenePlayLayout
