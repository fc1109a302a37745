#pragma once

#include "engine/ui/canvas.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/widgets/image.h"
#include "game/ui/kit/forward.h"
#include "game/ui/menu/intro/end_intro.h"

namespace Drovenix::UI {

/// Skips the intro when held for `skipTime`: a ring fills while it is held
/// and empties when it is let go early. Its hint shows faintly after a few
/// seconds and brightly while held. A skip is reported as a use of the
/// button.
class SkipIntroButton final : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    void OnPointerDown(const PointerData& data) override;
    void OnPointerUp(const PointerData& data) override;
    /// Skips at once (a plain tap).
    void SimpleButtonSkip();

    static void Describe(Schema<SkipIntroButton>& schema);

private:
    void Start() override;
    void Update() override;
    void Skip();
    void FadeHint(float alpha, float delay);

    Ref<EndIntro> endIntro;
    Ref<CanvasGroup> canvasGroup;
    Ref<Image> circle;
    Ref<Services::Analytics::AnalyticsButtonUsedEvent> analyticsEventLauncher;
    float skipTime = 1;  ///< Seconds held.
    float skipInfoAlpha = 0.6f;
    float hintDelay = 5;  ///< Seconds before the hint shows.
    Tween tween;
    bool touched = false;
    double touchStartTime = 0;
};

}  // namespace Drovenix::UI
