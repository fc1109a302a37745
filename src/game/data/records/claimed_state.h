#pragma once

#include "engine/core/enum.h"

namespace Brackenspire::Data {

/// One reward of a track: not earned yet, earned and waiting, or taken.
/// Each track decides which states its claim accepts.
BRACKEN_ENUM(ClaimedState, int, None, Ready, Claimed)

}  // namespace Brackenspire::Data
