// The developer overlay: a canvas named "Debug" in the top corner, over everything, in either
// orientation, with the configuration label ("PROD"/"DEV") and the frame rate.
#pragma once

namespace rt {
class SceneObject;
}

// The existing overlay, or a new one when there is none.
rt::SceneObject* CreateDebugOverlayIfNone();
