#pragma once

#include <string>

#include "engine/ui/pointer_handlers.h"
#include "game/common/engine.h"

namespace Drovenix::Services::Analytics {

// The screens' side of analytics: what they hold to say that a button was
// used. The analytics channels above listen to these events; a screen knows no channel.

/// Reports the use of a button: screens hold one and call it with a name.
class AnalyticsButtonUsedEvent final : public Component {
public:
    using ButtonUsed = Event<const std::string&>;
    static inline ButtonUsed OnButtonUsed;

    /// Raises `OnButtonUsed` with `buttonId`.
    void LaunchButtonUsedEvent();
    /// Raises `OnButtonUsed` with the given name.
    void LaunchButtonUsedEvent(const std::string& eventName);

    static void Describe(Schema<AnalyticsButtonUsedEvent>& schema);

private:
    std::string buttonId;
};

/// Reports a click on its object by `id`, or by the object's name when `id` is empty.
class AnalyticsButtonUsedListener final : public Component, public eng::IPointerClickHandler {
public:
    static inline Event<const std::string&> OnClick;

    std::string id;

    void OnPointerClick(const eng::PointerData& data) override;

    static void Describe(Schema<AnalyticsButtonUsedListener>& schema);
};

}  // namespace Drovenix::Services::Analytics
