// The chat overlay of an online game, one per UI layer: a panel with the scrolling rich-text log
// ("Scroll View/Viewport/Content/Text") and the one-line "InputField" under it, and the four text
// styles the log's markup names.
#pragma once

namespace rt {
class SceneObject;
}

namespace ChatOverlay {

// "Chat Overlay" under the layer, placed by its top-left corner in the layer's reference pixels;
// built hidden.
rt::SceneObject* Create(rt::SceneObject* layer, float x, float y, float w, float h);

// "ChatOwn", "ChatOthers", "ChatSystem" and "UserChatStart" in the style sheet.
void RegisterTextStyles();

}  // namespace ChatOverlay
