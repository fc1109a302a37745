#pragma once

#include <functional>
#include <memory>
#include <type_traits>

#include "engine/animation/tween_ease.h"
#include "engine/core/enum.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace eng {

class SceneObject;

namespace detail {
struct TweenCore;
struct TweenAccess;
}  // namespace detail

/// How a tween with several loops starts each one again: from the start, or
/// by playing back the way it came.
BRACKEN_ENUM(LoopType, int, Restart, Yoyo)

/// How a rotation tween reads its target angle: by the shortest turn, or
/// literally, so that 720 from 0 turns twice.
BRACKEN_ENUM(RotateMode, int, Shortest, Beyond360)

/// A handle on a running tween or delayed call. Tweens run on engine time,
/// which goes on while the game clock is paused; they advance once per step,
/// after the routines, and begin on the step after the one that made them.
/// The start value is read when the tween begins (after its delay).
///
/// A tween is dropped without its completion callback when its owner is
/// destroyed; a disabled component or an inactive object keeps its tweens.
/// The setters return the handle so that they chain; on an empty or finished
/// handle they do nothing.
class Tween {
public:
    Tween() = default;

    Tween& SetDelay(double seconds);
    /// The default ease is `Ease::OutQuad`.
    Tween& SetEase(Ease ease);
    /// `loops` passes in all; -1 repeats until killed.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    /// Stops the tween; with `complete` it first jumps to its end value and
    /// calls its completion callback.
    void Kill(bool complete = false);
    /// Neither complete, killed nor dropped.
    bool IsActive() const;
    /// Seconds of one pass, without the delay.
    double Duration() const;

protected:
    friend struct detail::TweenAccess;
    explicit Tween(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

    std::shared_ptr<detail::TweenCore> core_;
};

/// Tweens and callbacks on one timeline. A tween added to a sequence is
/// played by it (with its own delay, ease and loops, infinite loops counting
/// as one) and no longer on its own. The timeline itself runs linearly; the
/// handle's delay, loops and callbacks apply to the whole.
class Sequence final : public Tween {
public:
    Sequence() = default;

    /// After everything so far.
    Sequence& Append(const Tween& tween);
    /// At the same time as the last appended or inserted tween.
    Sequence& Join(const Tween& tween);
    Sequence& Insert(double at, const Tween& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double at, std::function<void()> callback);

private:
    friend struct detail::TweenAccess;
    explicit Sequence(std::shared_ptr<detail::TweenCore> core) : Tween(std::move(core)) {}
};

/// A tween of any value through a getter and a setter, for float, int,
/// Vec2, Vec3 and Color. `owner` may be null for a tween that nothing owns.
template <class T>
Tween TweenTo(Referent* owner, std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(T)>> set, T end, float duration);

// Scene object poses; the object owns the tween.
Tween MoveTo(SceneObject& object, Vec3 position, float duration);
/// Keeps the depth.
Tween MoveTo(SceneObject& object, Vec2 position, float duration);
Tween LocalMoveTo(SceneObject& object, Vec3 position, float duration);
Tween LocalMoveTo(SceneObject& object, Vec2 position, float duration);
/// Local scale.
Tween ScaleTo(SceneObject& object, Vec3 scale, float duration);
Tween ScaleTo(SceneObject& object, float scale, float duration);
Tween RotateTo(SceneObject& object, float degrees, float duration, RotateMode mode = RotateMode::Shortest);
Tween LocalRotateTo(SceneObject& object, float degrees, float duration, RotateMode mode = RotateMode::Shortest);

/// A colour through a setter (an image's tint, a text's colour).
Tween ColorTo(Referent* owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
/// Only the alpha of a colour.
Tween FadeTo(Referent* owner, std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration);

/// Swings the local position (or scale) out by `punch` and back, `vibrato`
/// half swings in all, each swing back reaching `elasticity` of the way past
/// the start; it ends exactly where it began. Linear unless eased otherwise.
Tween PunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
/// Jitters the local position (or scale) by up to `strength` on each axis,
/// `vibrato` times a second, fading out; it ends exactly where it began.
Tween ShakePosition(SceneObject& object, Vec3 strength, float duration, float vibrato = 10);
Tween ShakeScale(SceneObject& object, Vec3 strength, float duration, float vibrato = 10);

/// Calls `call` after `seconds` of engine time; 0 means on the next step.
Tween DelayedCall(Referent* owner, double seconds, std::function<void()> call);

/// An empty sequence owned by `owner` (may be null).
Sequence MakeSequence(Referent* owner);

/// Every running tween.
class Tweens final {
public:
    /// Kills the tweens and delayed calls owned by `owner`.
    static void Kill(const Referent& owner, bool complete = false);
    static void KillAll();
    /// Tweens running on their own (not those inside sequences).
    static int ActiveCount();
    /// Advances every tween to the current engine time; the engine does this
    /// once per step.
    static void Step();
};

extern template Tween TweenTo<float>(Referent*, std::function<float()>, std::function<void(float)>, float, float);
extern template Tween TweenTo<int>(Referent*, std::function<int()>, std::function<void(int)>, int, float);
extern template Tween TweenTo<Vec2>(Referent*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
extern template Tween TweenTo<Vec3>(Referent*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
extern template Tween TweenTo<Color>(Referent*, std::function<Color()>, std::function<void(Color)>, Color, float);

}  // namespace eng
