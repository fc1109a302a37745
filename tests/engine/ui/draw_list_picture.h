#pragma once

#include <string>

#include "engine/ui/draw_list.h"

namespace eng {

/// Paints a draw list into a PNG without the drawing layer, to look at layouts:
/// sprites as rounded plates in their tint (a darker lip below, a gloss line
/// above), glyphs as outlined blocks. Clipping and fills are honoured.
void WriteDrawListPicture(const DrawList& list, const std::string& path, float scale = 0.5f);

}  // namespace eng
