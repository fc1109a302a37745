/*
 * Answers a bomb's pre-explode event by tweening one image's alpha up and back down; the colour
 * stays white at both ends, so only its opacity needs to move.
 */
#include "game/ui/run/screen_flash.h"

#include "engine/ui/widgets/image.h"
#include "game/loot/loot_bomb.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ScreenFlash>();
}

void ScreenFlash::Describe(Schema<ScreenFlash>& schema) { schema.Field("flashImage", &ScreenFlash::flashImage); }

void ScreenFlash::OnEnable() { listening += Loot::LootBomb::OnBombPreExplode.Subscribe(this, &ScreenFlash::Flash); }
void ScreenFlash::OnDisable() { listening.Clear(); }

// Up to white in 0.2 s, then clear again in 0.35 s.
void ScreenFlash::Flash() {
    eng::Image* image = flashImage.Get();
    if (!image) return;
    Ref<eng::Image> held = image;
    const auto get = [held] { return held ? held->color : Color{1, 1, 1, 0}; };
    const auto set = [held](Color c) {
        if (held) held->color = c;
    };
    // The fade-out starts from the first tween's completion, because both write the same colour
    // and would fight if they ran together.
    ColorTo(this, get, set, Color{1, 1, 1, 1}, 0.2f).OnComplete([this, get, set] {
        ColorTo(this, get, set, Color{1, 1, 1, 0}, 0.35f);
    });
}

}  // namespace Drovenix::UI
