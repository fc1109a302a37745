#pragma once

// What every game source file uses of the engine. The game's namespaces see
// the engine's names unqualified.

#include "engine/animation/tween.h"
#include "engine/assets/data_asset.h"
#include "engine/core/class_info.h"
#include "engine/core/date_time.h"
#include "engine/core/enum.h"
#include "engine/core/event.h"
#include "engine/core/log.h"
#include "engine/core/math.h"
#include "engine/core/task.h"
#include "engine/scene/runtime.h"
#include "engine/scene/templates.h"

namespace Drovenix {
using namespace eng;
}

namespace Brackenspire {
using namespace eng;
}
