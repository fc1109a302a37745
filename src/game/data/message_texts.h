#pragma once

#include "game/common/assets_fwd.h"
#include "game/common/engine.h"

namespace Brackenspire::Data {

/// The fixed texts of a message with one button: its title, what it says
/// and the button's label. Content gives them as one group.
struct MessageTexts {
    SOText* title = nullptr;
    SOText* body = nullptr;
    SOText* action = nullptr;

    static void Describe(Schema<MessageTexts>& schema);
};

}  // namespace Brackenspire::Data
