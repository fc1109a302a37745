#pragma once

#include "game/common/engine.h"

namespace Drovenix::Gameplay {

class InputManager;

/// Tells taps, swipes and long touches of the first finger apart, on the
/// engine's clock, leaving out touches over the interface.
class GestureDetection final : public Component {
public:
    using Swipe = Event<Vec2>;
    using LongTouch = Event<Vec2>;
    using Tap = Event<Vec2>;
    using TouchEnd = Event<Vec2>;
    using PointerUp = Event<Vec2>;

    static void Describe(Schema<GestureDetection>& schema);

    /// This step's movement of a finger that has travelled past `swipeMinDistance`.
    static inline Swipe OnSwipe;
    /// Every step of a finger held down past `longTapMinTime`, where it is.
    static inline LongTouch OnLongTouch;
    /// A finger lifted having barely moved.
    static inline Tap OnTap;
    static inline TouchEnd OnTouchEnd;
    static inline PointerUp OnPointerUp;

    /// Whether the finger is over an element of the interface.
    static bool IsTouchingUI();

    void touchStart(Vec2 position, float time);
    void touchEnd(Vec2 position, float time);

    bool Touching() const { return touching; }
    bool Swiping() const { return swiping; }
    bool LongTouching() const { return longTouch; }
    float PrimaryTotalDelta() const { return primaryTotalDelta; }

    float longTapMinTime = 1;        ///< Seconds.
    float swipeMinDistance = 0.01f;  ///< Layout units of travel.
    /// The layers a touch may begin on, as the layouts give them; a touch
    /// is told apart on any layer.
    int touchableLayers = -1;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    Ref<InputManager> inputManager;
    bool touching = false;
    bool swiping = false;
    bool longTouch = false;
    float primaryTotalDelta = 0;
    float touchStartTime = 0;
    Subscriptions subscriptions;
};

}  // namespace Drovenix::Gameplay
