#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// Writes a label of a screen, if the screen has it: templates leave out
/// the labels and pictures a variant does not show.
void Write(const Ref<eng::Text>& label, const std::string& text);
/// Sets the sprite of a picture of a screen, if the screen has it.
void Picture(const Ref<eng::Image>& image, const std::string& sprite);

}  // namespace Drovenix::UI
