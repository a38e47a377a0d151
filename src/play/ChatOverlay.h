// The chat overlay of an online game, one per UI layer: a panel with the scrolling rich-text log
// ("Scroll View/Viewport/Content", a column of labels) and the one-line "InputField" under it,
// and the four text styles the log's markup names.
#pragma once

#include <cstddef>
#include <string>

namespace rt {
class SceneObject;
class Label;
}

namespace ChatOverlay {

// "Chat Overlay" under the layer, placed by its top-left corner in the layer's reference pixels;
// built hidden.
rt::SceneObject* Create(rt::SceneObject* layer, float x, float y, float w, float h);

// The log is a column of labels, each holding whole entries up to about this many characters of
// markup: a new line lays out only the last label, and a long log stays a few dozen labels for
// the frame's layout.
inline constexpr size_t BLOCK_CHARACTERS = 1000;

// Adds one entry of the log's markup to the last label of the log's content, or to a new one that
// leaves out the line break ending the label before it. Returns the label that holds it.
rt::Label* AppendEntry(rt::SceneObject* log, const std::string& entry);
// Removes every entry at once.
void ClearEntries(rt::SceneObject* log);

// "ChatOwn", "ChatOthers", "ChatSystem" and "UserChatStart" in the style sheet.
void RegisterTextStyles();

}  // namespace ChatOverlay
