#pragma once

#include <memory>

#include "engine/ui/text_engine.h"

namespace eng {

/// The text engine of the drawing layer: the game's font, rich-text tags,
/// outlines and inline sprites. It is the one in use unless another is installed.
std::unique_ptr<TextEngine> MakeRenderedTextEngine();

}  // namespace eng
