#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// Writes a label of a screen, if the screen has it: templates leave out
/// the labels a variant does not show.
void Write(const Ref<eng::Text>& label, const std::string& text);

}  // namespace Drovenix::UI
