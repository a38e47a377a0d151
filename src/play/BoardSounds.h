// The board's move and capture sounds, synthesised once per process.
#pragma once

#include <memory>
#include <vector>

#include "runtime/audio/AudioClip.h"

namespace BoardSounds {
// Three slightly different piece-set-down clicks.
const std::vector<std::shared_ptr<rt::AudioClip>>& MoveClips();
// A sharper double knock.
std::shared_ptr<rt::AudioClip> CaptureClip();
}  // namespace BoardSounds
