#pragma once

#include <string>

#include "engine/render/sprite_renderer.h"
#include "game/common/engine.h"

namespace Drovenix::UI {

/// Plays one clip of the animated sheet on its object's sprite renderer, on
/// engine time: looping, or once and then holding its last frame, or once
/// and then removing its object (a puff of smoke). It may drift while it
/// plays, by `drift` world units over the clip.
class SheetPlayer final : public Component {
public:
    void Play(const std::string& clipName, bool loop);
    /// Seconds of one pass of the clip; 0 before a clip has started.
    float Length() const;
    bool Finished() const { return !loop && started && elapsed >= Length(); }

    std::string clip;
    bool loopClip = true;
    bool destroyAtEnd = false;
    Vec2 drift{0, 0};

    static void Describe(Schema<SheetPlayer>& schema);

private:
    void Start() override;
    void Update() override;
    void Show(int first, int last);

    Ref<SpriteRenderer> sprite;
    int first = 0;
    int last = 0;
    float elapsed = 0;
    bool loop = true;
    bool started = false;
    bool held = false;
    Vec3 origin{0, 0, 0};
};

}  // namespace Drovenix::UI
