#pragma once

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// The beacon's life bar, shown once the beacon is complete and again each
/// time it is mended to full.
class BeaconLife final : public Component {
public:
    static void Describe(Schema<BeaconLife>& schema);

    Ref<SceneObject> bar;
    Ref<Image> barFill;

private:
    void Start() override;
    void OnPartCompleted(int part);
    void OnBeaconLifeUpdated(float value, float maxValue, float valueDelta, float maxValueDelta);

    Subscriptions listening;  ///< In the beacon mode, from the first frame.
};

/// The countdown of the beacon part out on the map: its bar and whole seconds left.
class BeaconPartProgress final : public Component {
public:
    static void Describe(Schema<BeaconPartProgress>& schema);

    void Setup(float time);
    float RemainingTime() const { return reaminingTime; }

    Ref<Image> barFill;
    Ref<Text> timer;

private:
    void Update() override;

    float lifetime = 0;
    float startTime = 0;
    float reaminingTime = 0;
};

/// The harvest count on the run display: crates delivered of the goal,
/// green once the goal is reached.
class DroppableCounter final : public Component {
public:
    static void Describe(Schema<DroppableCounter>& schema);

    void OnDroppableDropped();

    Ref<Image> icon;
    Ref<Text> counter;

private:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Show(int delivered);

    Subscription dropped;
};

}  // namespace Drovenix::UI
