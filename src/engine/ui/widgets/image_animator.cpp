/*
 * Converts elapsed time into a frame of the current state's clip and writes it to the `Image` on
 * the same object. `Play` is the one way into a state: `Start`, triggers and the end of a clip all
 * go through it, and it resets the clock. `Update` then advances the clock and `Show` picks the
 * frame, raises the end event and follows `next`.
 */
#include "engine/ui/widgets/image_animator.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/render/sprite.h"
#include "engine/scene/runtime.h"
#include "engine/ui/widgets/image.h"

namespace eng {

namespace {
const bool registered = RegisterClasses<ImageAnimator>();
}

void ImageAnimator::State::Describe(Schema<State>& schema) {
    schema.Field("name", &State::name)
        .Field("clip", &State::clip)
        .Field("loop", &State::loop)
        .Field("next", &State::next);
}

void ImageAnimator::Transition::Describe(Schema<Transition>& schema) {
    schema.Field("trigger", &Transition::trigger).Field("from", &Transition::from).Field("to", &Transition::to);
}

void ImageAnimator::Describe(Schema<ImageAnimator>& schema) {
    schema.Field("states", &ImageAnimator::states)
        .Field("transitions", &ImageAnimator::transitions)
        .Field("initial", &ImageAnimator::initial)
        .Field("fps", &ImageAnimator::fps)
        .Method("SetTrigger", &ImageAnimator::SetTrigger)
        .Method("Play", &ImageAnimator::Play);
}

const ImageAnimator::State* ImageAnimator::Find(std::string_view name) const {
    for (const State& state : states)
        if (state.name == name) return &state;
    return nullptr;
}

void ImageAnimator::Start() {
    // A state already played before `Start` is kept. Without an `initial` name the first state in
    // the list begins.
    if (current_.empty()) Play(initial.empty() && !states.empty() ? states.front().name : initial);
}

void ImageAnimator::SetTrigger(const std::string& trigger) {
    for (const Transition& transition : transitions) {
        // The first match in list order wins, so a transition from any state hides later ones with
        // the same trigger. A trigger that matches nothing is dropped, not remembered.
        if (transition.trigger != trigger || (!transition.from.empty() && transition.from != current_)) continue;
        Play(transition.to);
        return;
    }
}

void ImageAnimator::Play(const std::string& name) {
    const State* state = Find(name);
    Image* image = Get<Image>();
    if (!state || !image) {
        LogError("{}: no state \"{}\" to play", Object().Path(), name);
        return;
    }
    Vec2i range{0, 0};
    // Checked before any member changes, so a failed call leaves the former state playing.
    if (!Sprite::Find(image->sprite).Clip(state->clip, range)) {
        LogError("{}: the sheet {} has no clip \"{}\"", Object().Path(), image->sprite, state->clip);
        return;
    }
    current_ = name;
    first_ = range.x;
    last_ = range.y;
    // Playing the current state again therefore restarts its clip and lets its end be reported
    // again.
    elapsed_ = 0;
    ended_ = false;
    Show();
}

void ImageAnimator::Update() {
    if (current_.empty()) return;
    elapsed_ += Runtime::DeltaTime();
    Show();
}

void ImageAnimator::Show() {
    Image* image = Get<Image>();
    const State* state = Find(current_);
    if (!image || !state) return;
    float rate = fps > 0 ? fps : Sprite::Find(image->sprite).Fps();
    // Both ends of the range count: frames 4 to 7 make a length of 4.
    int length = last_ - first_ + 1;
    int step = static_cast<int>(std::floor(elapsed_ * rate));
    // `ended_` limits the event to once per `Play`, so a looping state reports only its first
    // pass.
    if (step >= length && !ended_) {
        ended_ = true;
        // Listeners get a view of this copy, since one that calls `Play` would overwrite
        // `current_` under them.
        std::string ending = current_;
        OnStateEnded(ending);
        if (!state->loop && !state->next.empty()) {
            Play(state->next);
            return;
        }
    }
    // For frames 4 to 7 at step 6, a loop shows 4 + 6 % 4 = 6, while a state that does not loop
    // stays at 7.
    frame_ = state->loop ? first_ + step % length : first_ + std::min(step, length - 1);
    image->frame = frame_;
}

}  // namespace eng
