#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/event.h"
#include "engine/scene/component.h"

namespace eng {

class Image;

/// Plays clips of an animated sheet on its object's `Image`, as a small state
/// machine driven by named triggers: a trigger moves from the states it
/// names (or from any) to another; a state that does not loop goes on to its
/// `next` when its clip ends, or holds its last frame. Runs on engine time.
class ImageAnimator final : public Component {
public:
    struct State {
        std::string name;
        std::string clip;  ///< a clip of the image's sheet
        bool loop = true;
        std::string next;  ///< where a state that does not loop goes at its end
        static void Describe(Schema<State>& schema);
    };
    struct Transition {
        std::string trigger;
        std::string from;  ///< empty: from any state
        std::string to;
        static void Describe(Schema<Transition>& schema);
    };

    static void Describe(Schema<ImageAnimator>& schema);

    std::vector<State> states;
    std::vector<Transition> transitions;
    std::string initial;
    /// Frames a second; 0 takes the sheet's own.
    float fps = 0;

    /// Raised with a state's name when its clip has played to its end once.
    Event<std::string_view> OnStateEnded;

    void SetTrigger(const std::string& trigger);
    void Play(const std::string& state);
    const std::string& CurrentState() const { return current_; }
    int Frame() const { return frame_; }

private:
    void Start() override;
    void Update() override;
    const State* Find(std::string_view name) const;
    void Show();

    std::string current_;
    int first_ = 0, last_ = 0, frame_ = 0;
    double elapsed_ = 0;
    bool ended_ = false;
};

}  // namespace eng
