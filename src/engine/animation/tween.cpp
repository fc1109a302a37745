/*
 * Animates values over time. A factory creates a core through Start, which puts it in one running
 * list, and returns a handle sharing that core; the handle's setters then configure it.
 * Tweens::Step, hooked into the runtime's AfterUpdate phase, plays each core at the time elapsed
 * since its creation, runs its callbacks and drops those that are finished. A tween added to a
 * sequence leaves the list and is driven by the sequence's clock instead. Start values are read
 * when a tween first plays, not when it is made, so a delayed tween sets out from wherever its
 * target is by then.
 */
#include "engine/animation/tween.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/core/log.h"
#include "engine/scene/runtime.h"

namespace eng {

namespace detail {

// Steps land on whole multiples of the step length, which sums of seconds
// miss by rounding.

enum class Progress { Waiting, Running, Done };

/// A tween's timing; what it changes is up to the subclass.
struct TweenCore {
    // Has a meaning just when `owned` is set; a tween without an owner runs until it finishes or
    // is killed.
    ObjectId owner;
    bool owned = false;
    double delay = 0;
    double duration = 0;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::function<void()> onUpdate;
    std::function<void()> onComplete;

    // Elapsed time is measured from here, while `createdFrame` keeps the tween from playing in the
    // frame that made it.
    double startTime = 0;
    std::uint64_t createdFrame = 0;
    bool begun = false;
    bool finished = false;
    // Set once the tween is part of a sequence; Step then skips it and takes it off the running
    // list.
    bool nested = false;

    virtual ~TweenCore() = default;
    /// Reads the start values, once.
    virtual void Begin() {}
    /// Shows the pass `loop` at `local` seconds into it.
    virtual void Evaluate(double local, int loop, bool reversed) = 0;
    /// Marks this and whatever it plays as finished.
    virtual void Finish() { finished = true; }

    bool OwnerAlive() const { return !owned || ObjectTable::Alive(owner); }
    // -1 stands for endless. A loop count of 0 still plays one pass.
    int Passes() const { return loops < 0 ? -1 : std::max(1, loops); }
    // The time the tween takes up in a sequence: a delay of 0.5 and three passes of 1 second give
    // 3.5. An endless tween counts as one pass.
    double Span() const { return delay + duration * std::max(1, loops); }

    /// Shows the tween `elapsed` seconds after its start (its delay included).
    Progress Play(double elapsed) {
        // Waiting is for a tween that has not begun. One that has begun is shown at its start
        // instead, which a sequence needs when its clock goes back before the child's delay has
        // run out.
        if (elapsed + TimeSlack < delay && !begun) return Progress::Waiting;
        if (!begun) {
            begun = true;
            Begin();
        }
        double t = std::max(0.0, elapsed - delay);
        int passes = Passes();
        int loop = 0;
        // Stays at the full duration for a tween without length and for one past its last pass, so
        // both show their final state.
        double local = duration;
        bool done = false;
        if (duration <= 0) {
            loop = std::max(0, passes - 1);
            done = true;
        } else {
            double passed = std::floor((t + TimeSlack) / duration);
            // With delay 0.2, duration 0.5 and three passes, elapsed 0.9 gives t = 0.7, so pass 1
            // at 0.2 seconds. At elapsed 1.7, t is 1.5, three passes are over, and the last one
            // (2) is shown at its end. An endless tween has -1 passes and does not enter this
            // branch.
            if (passes > 0 && passed >= passes) {
                loop = passes - 1;
                done = true;
            } else {
                // The cap keeps the conversion to int in range when a very short endless tween has
                // run for long. The clamp below catches a `local` just under 0, which happens when
                // the slack has rounded up to the next pass.
                loop = static_cast<int>(std::min(passed, 1e9));
                local = std::clamp(t - loop * duration, 0.0, duration);
            }
        }
        // In Yoyo the odd passes run backwards: with two passes the tween ends where it started.
        Evaluate(local, loop, loopType == LoopType::Yoyo && loop % 2 == 1);
        return done ? Progress::Done : Progress::Running;
    }

    /// Jumps to where the last pass ends.
    void JumpToEnd() {
        // A tween completed before its first step has not read its start values yet; Begin must
        // come first, since Evaluate works from them.
        if (!begun) {
            begun = true;
            Begin();
        }
        int last = std::max(0, Passes() - 1);
        Evaluate(duration, last, loopType == LoopType::Yoyo && last % 2 == 1);
    }
};

/// A tween of one value: `apply` gets the eased progress.
struct ValueCore final : TweenCore {
    // Both functions may be empty; DelayedCall leaves them so and uses nothing but the timing.
    std::function<void()> begin;
    std::function<void(float)> apply;

    void Begin() override {
        if (begin) begin();
    }
    void Evaluate(double local, int, bool reversed) override {
        float t = duration > 0 ? static_cast<float>(std::clamp(local / duration, 0.0, 1.0)) : 1.0f;
        // Turned round before the easing, so the way back retraces the same curve in reverse.
        if (reversed) t = 1 - t;
        // Qualified, because the member Evaluate hides the free function of the same name.
        if (apply) apply(eng::Evaluate(ease, t));
    }
};

// Plays tweens and callbacks from its own clock. Entries are sorted by start time, and `duration`
// is where the last of them ends, or later when an interval was appended. Its timing, loops and
// delay come from TweenCore, so sequences can themselves be nested.
struct SequenceCore final : TweenCore {
    struct Entry {
        double at = 0;
        std::shared_ptr<TweenCore> tween;
        std::function<void()> callback;
        // Keeps a callback or a completion to one run per pass, although GoTo visits the entry at
        // every step.
        bool done = false;
    };
    std::vector<Entry> entries;
    // Where the most recently added tween starts; Join reads it. Callbacks do not move it.
    double lastStart = 0;
    // -1 until the first Evaluate, when there is no earlier pass to close.
    int lastLoop = -1;
    bool lastReversed = false;

    SequenceCore() { ease = Ease::Linear; }

    void Add(double at, std::shared_ptr<TweenCore> tween, std::function<void()> callback) {
        Entry entry{at, std::move(tween), std::move(callback)};
        double end = at;
        if (entry.tween) {
            entry.tween->nested = true;
            // An endless child would never report Done, and its completion would not run.
            if (entry.tween->loops < 0) entry.tween->loops = 1;
            end += entry.tween->Span();
        }
        // The child's span is measured here, once. Its delay, duration and loops therefore have to
        // be set before it is added.
        duration = std::max(duration, end);
        // Finds the place behind entries with the same start, so these run in the order they were
        // added.
        auto place = std::upper_bound(entries.begin(), entries.end(), at,
                                      [](double time, const Entry& e) { return time < e.at; });
        entries.insert(place, std::move(entry));
    }

    void Evaluate(double local, int loop, bool reversed) override {
        if (loop != lastLoop && lastLoop >= 0) {
            // A step rarely lands exactly on the end of a pass. The old pass is first played out
            // to its end, so that callbacks and completions near it still run; after that the
            // marks are cleared for the new pass.
            GoTo(lastReversed ? 0 : duration, lastReversed);
            for (Entry& entry : entries) entry.done = false;
        }
        lastLoop = loop;
        lastReversed = reversed;
        // On a backward pass the clock counts down: with duration 3, 1 second into the pass is
        // time 2.
        GoTo(reversed ? duration - local : local, reversed);
    }

    void GoTo(double time, bool reversed) {
        auto visit = [&](Entry& entry) {
            // A child killed through its own handle drops out, and the rest of the sequence goes
            // on.
            if (entry.tween && entry.tween->finished) return;
            double since = time - entry.at;
            if (!entry.tween) {
                // Callbacks run on forward passes. The slack lets one fire when the clock falls
                // short of its time by a rounding error.
                if (!reversed && !entry.done && since + TimeSlack >= 0) {
                    entry.done = true;
                    if (entry.callback) entry.callback();
                }
                return;
            }
            TweenCore& tween = *entry.tween;
            // The child's owner may be gone while the sequence's owner lives. Checked before Play,
            // because the child's functions can hold plain pointers to that owner.
            if (!tween.OwnerAlive()) {
                tween.finished = true;
                return;
            }
            // A child whose time has not come is left alone so that it does not read its start
            // values early. One that has begun is played at 0, which puts it back at its start on
            // the way back.
            if (since + TimeSlack < 0 && !tween.begun) return;
            Progress progress = tween.Play(std::max(0.0, since));
            if (progress == Progress::Waiting) return;
            if (tween.onUpdate) tween.onUpdate();
            // Play reports Done on every later visit as well, hence the mark. These callbacks run
            // inside the guarded call for the outermost tween, so an exception from a child ends
            // the whole sequence.
            if (progress == Progress::Done && !reversed && !entry.done) {
                entry.done = true;
                if (tween.onComplete) tween.onComplete();
            }
        };
        // Backward passes visit the entries from last to first, so that the earlier tween writes
        // last. With one move over 0 to 1 and another over 1 to 2, at time 0.5 the second writes
        // its start value and the first then replaces it with its halfway value.
        if (reversed)
            std::for_each(entries.rbegin(), entries.rend(), visit);
        else
            std::for_each(entries.begin(), entries.end(), visit);
    }

    // Finishes the children too, so handles kept on them turn inactive along with the sequence.
    void Finish() override {
        finished = true;
        for (Entry& entry : entries)
            if (entry.tween) entry.tween->Finish();
    }
};

struct TweenAccess {
    static Tween Make(std::shared_ptr<TweenCore> core) { return Tween(std::move(core)); }
    static Sequence MakeSequence(std::shared_ptr<TweenCore> core) { return Sequence(std::move(core)); }
    static const std::shared_ptr<TweenCore>& Core(const Tween& tween) { return tween.core_; }
};

}  // namespace detail

namespace {

using detail::TweenCore;

// Allocated once and not freed, so the list is still valid for code that runs while static objects
// are being destroyed.
std::vector<std::shared_ptr<TweenCore>>& Running() {
    static auto* running = new std::vector<std::shared_ptr<TweenCore>>();
    return *running;
}

template <class C>
std::shared_ptr<C> Start(Referent* owner, double duration) {
    auto core = std::make_shared<C>();
    if (owner) {
        core->owner = owner->Id();
        core->owned = true;
    }
    core->duration = std::max(0.0, duration);
    // The clock starts at creation, although the first Play comes in a later frame; the time in
    // between counts.
    core->startTime = Runtime::Now();
    core->createdFrame = Runtime::Frame();
    Running().push_back(core);
    return core;
}

// Runs code that may call out to callbacks. An exception derived from std::exception is logged and
// ends this tween, while the others in the same step go on.
void Guarded(TweenCore& core, const char* what, const std::function<void()>& call) {
    try {
        call();
    } catch (const std::exception& error) {
        LogError("tween {}: {}", what, error.what());
        core.Finish();
    }
}

float Mix(float a, float b, float t) { return a + (b - a) * t; }
// Worked out in double, since a float holds whole numbers exactly just up to 2^24.
int Mix(int a, int b, float t) { return a + RoundToInt((static_cast<double>(b) - a) * t); }
Vec2 Mix(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
Vec3 Mix(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
Color Mix(Color a, Color b, float t) {
    return {Mix(a.r, b.r, t), Mix(a.g, b.g, t), Mix(a.b, b.b, t), Mix(a.a, b.a, t)};
}

Tween Rotate(SceneObject& object, float degrees, float duration, RotateMode mode, bool local) {
    auto core = Start<detail::ValueCore>(&object, duration);
    auto from = std::make_shared<float>(0.0f);
    auto to = std::make_shared<float>(0.0f);
    // A plain pointer is enough because the object is also the owner, and Step, Kill and GoTo
    // check that the owner is alive before they evaluate.
    SceneObject* target = &object;
    core->begin = [=] {
        *from = local ? target->LocalRotation() : target->Rotation();
        *to = mode == RotateMode::Shortest ? *from + DeltaAngle(*from, degrees) : degrees;
    };
    core->apply = [=](float t) {
        float angle = Mix(*from, *to, t);
        if (local)
            target->SetLocalRotation(angle);
        else
            target->SetRotation(angle);
    };
    return detail::TweenAccess::Make(core);
}

// Offsets around a start value that fade to exactly zero at the end.
Tween Wobble(SceneObject& object, float duration, bool scale, std::function<Vec3(float)> offset) {
    auto core = Start<detail::ValueCore>(&object, duration);
    // The offsets already fade by themselves; the default ease would bend their rhythm.
    core->ease = Ease::Linear;
    auto start = std::make_shared<Vec3>();
    SceneObject* target = &object;
    core->begin = [=] { *start = scale ? target->LocalScale() : target->LocalPosition(); };
    core->apply = [=](float t) {
        // The end writes back the stored value itself, leaving no rounding error behind in the
        // object.
        Vec3 value = t >= 1 ? *start : *start + offset(t);
        if (scale)
            target->SetLocalScale(value);
        else
            target->SetLocalPosition(value);
    };
    return detail::TweenAccess::Make(core);
}

// `vibrato` counts half-waves, with a minimum of one, and `elasticity` scales the swings against
// the punch, so 0 removes them. With vibrato 4 and elasticity 0.5, t = 0.125 gives 0.875 of the
// punch and t = 0.375 gives -0.3125.
Tween Punch(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity, bool scale) {
    float swings = static_cast<float>(std::max(1, vibrato));
    return Wobble(object, duration, scale, [=](float t) {
        float wave = std::sin(swings * Pi * t);
        if (wave < 0) wave *= elasticity;
        return punch * (wave * (1 - t));
    });
}

// A fixed scatter of directions per tween, so a shake looks the same on
// every run and takes nothing from the game's generator.
float Scatter(std::uint32_t seed, std::uint32_t index, std::uint32_t axis) {
    // Unsigned arithmetic wraps by definition, so the same three inputs give the same number. The
    // result lies between -1 and 1.
    std::uint32_t x = seed * 0x9E3779B1u ^ index * 0x85EBCA77u ^ axis * 0xC2B2AE3Du;
    x ^= x >> 15;
    x *= 0x2C1B3C6Du;
    x ^= x >> 12;
    x *= 0x297A2D39u;
    x ^= x >> 15;
    return static_cast<float>(x) / 4294967295.0f * 2 - 1;
}

Tween Shake(SceneObject& object, Vec3 strength, float duration, float vibrato, bool scale) {
    static std::uint32_t shakes = 0;
    // A new seed per shake makes successive shakes differ, while the same order of calls repeats
    // the same patterns.
    std::uint32_t seed = ++shakes;
    // `vibrato` is changes of direction per second here: 10 over half a second makes 5 segments,
    // and there is at least one.
    float segments = std::max(1.0f, std::ceil(vibrato * duration));
    auto direction = [seed](std::uint32_t k) {
        // Point 0 is no offset, so the shake leaves its rest position without a jump.
        if (k == 0) return Vec3{0, 0, 0};
        return Vec3{Scatter(seed, k, 0), Scatter(seed, k, 1), Scatter(seed, k, 2)};
    };
    return Wobble(object, duration, scale, [=](float t) {
        // With 5 segments, t = 0.5 gives s = 2.5: halfway between points 2 and 3, at half the
        // strength.
        float s = t * segments;
        auto k = static_cast<std::uint32_t>(s);
        float f = s - static_cast<float>(k);
        Vec3 d = direction(k) + (direction(k + 1) - direction(k)) * f;
        return d * strength * (1 - t);
    });
}

}  // namespace

// ---- Tween ----------------------------------------------------------------------

Tween& Tween::SetDelay(double seconds) {
    if (core_) core_->delay = std::max(0.0, seconds);
    return *this;
}

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (core_) {
        // A tween inside a sequence cannot be made endless afterwards either; it gets one pass.
        core_->loops = loops < 0 ? (core_->nested ? 1 : -1) : loops;
        core_->loopType = type;
    }
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}

// Killing twice, or killing an empty handle, does nothing. With `complete`, the end state is shown
// and onComplete runs, provided the owner is still alive.
void Tween::Kill(bool complete) {
    if (!core_ || core_->finished) return;
    // Holds the core through the callbacks, which may drop the last other reference to it, this
    // handle included.
    std::shared_ptr<TweenCore> core = core_;
    complete = complete && core->OwnerAlive();
    if (complete) Guarded(*core, "completion", [&] { core->JumpToEnd(); });
    // Finished by now means that the jump threw, or that a callback within it killed the tween;
    // onComplete is then left out.
    bool finishedMeanwhile = core->finished;
    // Comes before onComplete, so the callback sees an inactive tween and a Kill from inside it
    // returns at once.
    core->Finish();
    if (complete && !finishedMeanwhile && core->onComplete) Guarded(*core, "completion", core->onComplete);
}

// A dead owner makes this false right away, before the next Step has removed the tween.
bool Tween::IsActive() const { return core_ && !core_->finished && core_->OwnerAlive(); }

double Tween::Duration() const { return core_ ? core_->duration : 0; }

// ---- Sequence -------------------------------------------------------------------

namespace {

// The cast is unchecked: it relies on Sequence handles being made around a SequenceCore, as
// MakeSequence does.
detail::SequenceCore* SequenceOf(const std::shared_ptr<TweenCore>& core) {
    return static_cast<detail::SequenceCore*>(core.get());
}

}  // namespace

// For example, a 1-second tween goes to 0, an interval of 0.5 moves the end to 1.5, and the next
// tween of 2 seconds starts there and ends at 3.5. Joining a 1-second tween then puts it at 1.5 as
// well, and the end stays at 3.5.
Sequence& Sequence::Append(const Tween& tween) { return Insert(core_ ? core_->duration : 0, tween); }

Sequence& Sequence::Join(const Tween& tween) { return Insert(core_ ? SequenceOf(core_)->lastStart : 0, tween); }

Sequence& Sequence::Insert(double at, const Tween& tween) {
    const auto& child = detail::TweenAccess::Core(tween);
    // A sequence inserted into itself would play itself without end.
    if (!core_ || !child || child == core_) return *this;
    SequenceOf(core_)->lastStart = at;
    SequenceOf(core_)->Add(at, child, nullptr);
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    // No entry is needed: a longer duration moves the next Append back and keeps the sequence
    // running through the gap.
    if (core_) core_->duration += std::max(0.0, seconds);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(core_ ? core_->duration : 0, std::move(callback));
}

Sequence& Sequence::InsertCallback(double at, std::function<void()> callback) {
    if (core_) SequenceOf(core_)->Add(at, nullptr, std::move(callback));
    return *this;
}

// ---- Factories ------------------------------------------------------------------

template <class T>
Tween TweenTo(Referent* owner, std::type_identity_t<std::function<T()>> get,
              std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
    auto core = Start<detail::ValueCore>(owner, duration);
    auto start = std::make_shared<T>();
    // Read at the first play. The handle is shared because `begin` writes the value that `apply`
    // later reads.
    core->begin = [start, get = std::move(get)] { *start = get(); };
    core->apply = [start, end, set = std::move(set)](float t) { set(Mix(*start, end, t)); };
    return detail::TweenAccess::Make(core);
}

// The template is defined in this source file, so these instantiations are what other files link
// against. A new type needs a Mix overload and a line here.
template Tween TweenTo<float>(Referent*, std::function<float()>, std::function<void(float)>, float, float);
template Tween TweenTo<int>(Referent*, std::function<int()>, std::function<void(int)>, int, float);
template Tween TweenTo<Vec2>(Referent*, std::function<Vec2()>, std::function<void(Vec2)>, Vec2, float);
template Tween TweenTo<Vec3>(Referent*, std::function<Vec3()>, std::function<void(Vec3)>, Vec3, float);
template Tween TweenTo<Color>(Referent*, std::function<Color()>, std::function<void(Color)>, Color, float);

namespace {

// A tween of one of the object's own values, read and written through its accessors.
template <class T>
Tween PropertyTo(SceneObject& object, T (SceneObject::*get)() const, void (SceneObject::*set)(T), T end,
                 float duration) {
    // Object and owner are the same, so the accessors are not called after the object has died.
    SceneObject* o = &object;
    return TweenTo<T>(
        o, [o, get] { return (o->*get)(); }, [o, set](T v) { (o->*set)(v); }, end, duration);
}

}  // namespace

Tween MoveTo(SceneObject& object, Vec3 position, float duration) {
    return PropertyTo(object, &SceneObject::Position, &SceneObject::SetPosition, position, duration);
}

Tween MoveTo(SceneObject& object, Vec2 position, float duration) {
    return PropertyTo(object, &SceneObject::Position2D, &SceneObject::SetPosition, position, duration);
}

Tween LocalMoveTo(SceneObject& object, Vec3 position, float duration) {
    return PropertyTo(object, &SceneObject::LocalPosition, &SceneObject::SetLocalPosition, position, duration);
}

Tween LocalMoveTo(SceneObject& object, Vec2 position, float duration) {
    SceneObject* o = &object;
    return TweenTo<Vec2>(
        o, [o] { return ToVec2(o->LocalPosition()); }, [o](Vec2 v) { o->SetLocalPosition(v); }, position, duration);
}

Tween ScaleTo(SceneObject& object, Vec3 scale, float duration) {
    return PropertyTo(object, &SceneObject::LocalScale, &SceneObject::SetLocalScale, scale, duration);
}

Tween ScaleTo(SceneObject& object, float scale, float duration) {
    return ScaleTo(object, Vec3{scale, scale, scale}, duration);
}

Tween RotateTo(SceneObject& object, float degrees, float duration, RotateMode mode) {
    return Rotate(object, degrees, duration, mode, false);
}

Tween LocalRotateTo(SceneObject& object, float degrees, float duration, RotateMode mode) {
    return Rotate(object, degrees, duration, mode, true);
}

Tween ColorTo(Referent* owner, std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    return TweenTo<Color>(owner, std::move(get), std::move(set), end, duration);
}

Tween FadeTo(Referent* owner, std::function<Color()> get, std::function<void(Color)> set, float alpha, float duration) {
    auto core = Start<detail::ValueCore>(owner, duration);
    auto start = std::make_shared<float>(1.0f);
    core->begin = [start, get] { *start = get().a; };
    // The colour is read again at each step and only its alpha replaced, so changes made to red,
    // green and blue meanwhile are kept.
    core->apply = [start, alpha, get, set](float t) { set(get().WithAlpha(Mix(*start, alpha, t))); };
    return detail::TweenAccess::Make(core);
}

Tween PunchPosition(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(object, punch, duration, vibrato, elasticity, false);
}

Tween PunchScale(SceneObject& object, Vec3 punch, float duration, int vibrato, float elasticity) {
    return Punch(object, punch, duration, vibrato, elasticity, true);
}

Tween ShakePosition(SceneObject& object, Vec3 strength, float duration, float vibrato) {
    return Shake(object, strength, duration, vibrato, false);
}

Tween ShakeScale(SceneObject& object, Vec3 strength, float duration, float vibrato) {
    return Shake(object, strength, duration, vibrato, true);
}

Tween DelayedCall(Referent* owner, double seconds, std::function<void()> call) {
    // A tween without length that is Done as soon as its delay is over. Even with 0 seconds the
    // call waits for a later frame's step, and it is dropped if the owner dies first.
    auto core = Start<detail::ValueCore>(owner, 0);
    core->delay = std::max(0.0, seconds);
    core->onComplete = std::move(call);
    return detail::TweenAccess::Make(core);
}

Sequence MakeSequence(Referent* owner) {
    return detail::TweenAccess::MakeSequence(Start<detail::SequenceCore>(owner, 0));
}

// ---- Tweens ---------------------------------------------------------------------

void Tweens::Kill(const Referent& owner, bool complete) {
    ObjectId id = owner.Id();
    // Collected first, because completion callbacks may start tweens, and adding to the running
    // list would invalidate an iteration over it. Children of sequences are left to their
    // sequence.
    std::vector<std::shared_ptr<TweenCore>> owned;
    for (const auto& core : Running())
        if (core->owned && core->owner == id && !core->finished && !core->nested) owned.push_back(core);
    for (const auto& core : owned) detail::TweenAccess::Make(core).Kill(complete);
}

void Tweens::KillAll() {
    // No completion callbacks run here. Marking the cores matters because handles may outlive the
    // list and must read as inactive.
    for (const auto& core : Running()) core->Finish();
    Running().clear();
}

int Tweens::ActiveCount() {
    int count = 0;
    // A sequence counts as one, whatever it contains.
    for (const auto& core : Running())
        if (!core->finished && !core->nested && core->OwnerAlive()) ++count;
    return count;
}

void Tweens::Step() {
    auto& running = Running();
    const double now = Runtime::Now();
    const std::uint64_t frame = Runtime::Frame();
    // Tweens made during the step start on the next one.
    for (std::size_t i = 0, count = running.size(); i < count && i < running.size(); ++i) {
        // Callbacks can add tweens, which may move the vector's storage, or empty it through
        // KillAll. Hence the loop goes by index, tests the size again, and holds its own reference
        // to the core.
        std::shared_ptr<TweenCore> core = running[i];
        if (core->finished || core->nested || core->createdFrame == frame) continue;
        if (!core->OwnerAlive()) {
            core->Finish();
            continue;
        }
        Guarded(*core, "step", [&] {
            detail::Progress progress = core->Play(now - core->startTime);
            if (progress == detail::Progress::Waiting) return;
            if (core->onUpdate) core->onUpdate();
            // onUpdate may have killed the tween, in which case it must not complete as well.
            if (progress == detail::Progress::Done && !core->finished) {
                core->Finish();
                if (core->onComplete) core->onComplete();
            }
        });
    }
    // Removal waits until the loop is over, so that indices stay steady during it.
    std::erase_if(running, [](const auto& core) { return core->finished || core->nested; });
}

namespace {

// Evaluated during static initialisation, which is what installs the hook; nothing has to call a
// setup function.
const bool hooked = [] {
    Runtime::Hook(Phase::AfterUpdate, [] { Tweens::Step(); });
    return true;
}();

}  // namespace

}  // namespace eng
