#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// A floating message: it rises from where it rests, holds, then fades. A
/// new message restarts it from the start.
class UIAlert final : public Component {
public:
    static void Describe(Schema<UIAlert>& schema);
    void Show(std::string text);

    Ref<eng::CanvasGroup> canvas;
    Ref<eng::Text> info;
    float height = 250;
    float translationDuration = 1;
    float fadeDuration = 1;

private:
    void Awake() override;

    Vec2 position{};
    Sequence sequence;
};

}  // namespace Drovenix::UI
