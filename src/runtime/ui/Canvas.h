// Canvases (drawing roots with a sorting order), their scaler, fade groups and rectangular masks.
#pragma once

#include "runtime/Component.h"
#include "runtime/ui/Geometry.h"

namespace rt {

class Canvas : public Behaviour {
public:
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // A nested canvas with its own sorting order draws in that layer instead of its parent's.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    bool isRootCanvas() const;
    Canvas* rootCanvas() const;
    // Screen pixels per canvas unit, from the root's scaler.
    float ScaleFactor() const;

    void Awake() override;

    Canvas() = default;
    Canvas(const Canvas& o) : Behaviour(o), sortingOrder_(o.sortingOrder_), overrideSorting_(o.overrideSorting_) {}

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

class CanvasScaler : public Component {
public:
    enum class ScaleMode { CONSTANT_PIXEL_SIZE, SCALE_WITH_SCREEN_SIZE };
    ScaleMode uiScaleMode = ScaleMode::SCALE_WITH_SCREEN_SIZE;
    Vector2 referenceResolution{1080, 1920};
    // 0 follows the width, 1 the height, in between a geometric blend.
    float matchWidthOrHeight = 0.5f;
    float scaleFactor = 1;

    float ComputeScaleFactor(int screenWidth, int screenHeight) const;
};

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    // The groups from the object up to the root, combined: alpha multiplies, flags must all hold.
    struct Combined {
        float alpha = 1;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    static Combined CombinedFor(const SceneObject* object);
};

// Clips drawing and pointer hits of everything below it to its rectangle (scroll viewports).
class RectMask2D : public Component {};

}  // namespace rt
