/*
 * Start writes the clip's frame range and frame time to the sprite renderer's values once, and
 * Update then keeps feeding them the growing elapsed time; no frame is picked here.
 */
#include "sheet_clip.h"

#include "engine/core/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene/runtime.h"
#include "engine/scene/scene_object.h"

namespace playtest {

namespace {
const bool registered = eng::RegisterClasses<SheetClip>();
}

void SheetClip::Describe(eng::Schema<SheetClip>& schema) { schema.Field("clip", &SheetClip::clip); }

void SheetClip::Start() {
    auto* renderer = Object().Get<eng::SpriteRenderer>();
    eng::Vec2i range{0, 0};
    if (!renderer || !renderer->GetSprite().Clip(clip, range)) {
        eng::LogError("{}: the sheet has no clip {}", Object().Name(), clip);
        // Update uses the renderer without checking it, so a missing one has to stop the component
        // here.
        SetEnabled(false);
        return;
    }
    renderer->Values().SetFloat("_Frame", static_cast<float>(range.x));
    renderer->Values().SetFloat("_EndFrame", static_cast<float>(range.y));
    renderer->Values().SetFloat("_FrameTime", 1 / renderer->GetSprite().Fps());
}

void SheetClip::Update() {
    elapsed_ += eng::Runtime::DeltaTime();
    Object().Get<eng::SpriteRenderer>()->Values().SetFloat("_ElapsedTime", elapsed_);
}

}  // namespace playtest
