#pragma once

#include <string>
#include <string_view>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// A label counting down to the next day on the trusted clock (on the
/// device's clock until that is known): "Refresh: 7h 5m", and from the last
/// hour on with seconds, "Refresh: 12m 9s".
class DayCountdown final : public Component {
public:
    /// `label`, a colon, then the hours and minutes of `span` that are at
    /// least one, and its seconds under one hour.
    static std::string Format(std::string_view label, TimeSpan span);

    static void Describe(Schema<DayCountdown>& schema);

private:
    void Update() override;

    Ref<eng::Text> countdown;
    Brackenspire::Data::SOText* refreshText = nullptr;
};

}  // namespace Drovenix::UI
