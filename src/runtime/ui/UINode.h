// The UI components of one scene object, found in one pass: the per-frame walks ask for them all
// on every object, and one pass with exact type checks is far cheaper than a lookup per type.
#pragma once

namespace rt {

class SceneObject;
class RectTransform;
class Canvas;
class CanvasGroup;
class ContentSizeFitter;
class LayoutElement;
class LayoutGroup;
class Graphic;

struct UINode {
    static constexpr int MAX_GRAPHICS = 4;
    RectTransform* rect = nullptr;
    Canvas* canvas = nullptr;
    CanvasGroup* group = nullptr;
    bool mask = false;
    ContentSizeFitter* fitter = nullptr;
    LayoutElement* element = nullptr;
    LayoutGroup* layoutGroup = nullptr;
    Graphic* graphics[MAX_GRAPHICS] = {};
    int graphicCount = 0;

    static UINode Of(const SceneObject* object);
};

}  // namespace rt
