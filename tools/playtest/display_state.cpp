// The state's `display` part, in a level: whether the run's display is drawn
// over the world in the frame as built. `graphics` counts the display's
// shown graphics, `onWorldCanvas` those of them that would be drawn among the
// world's sprites, `worldOverScreen` the runs of the world's quads drawn after
// the screen's first, and `crowdUnder` the world's quads that reach into a
// shown graphic's rectangle: with a crowd round the survivor it is well above
// 0, and every one of them must be drawn first.

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/scene/runtime.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "game_state.h"

namespace playtest {

namespace {

/// A world quad's bounds in the picture's layout units (1080 x 1920, y up).
eng::Rect OnScreen(const eng::Quad& quad, const eng::Rect& view) {
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    for (const eng::Vec2& corner : quad.corners) {
        const float x = (corner.x - view.x) / view.width * 1080.f;
        const float y = (corner.y - view.y) / view.height * 1920.f;
        minX = std::min(minX, x);
        minY = std::min(minY, y);
        maxX = std::max(maxX, x);
        maxY = std::max(maxY, y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool Overlap(const eng::Rect& a, const eng::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

std::string DisplayPart() {
    eng::SceneObject* hud = eng::Runtime::Active().Find("HUD");
    const eng::Camera* camera = eng::Camera::Main();
    if (!hud || !camera || !hud->ActiveInHierarchy()) return {};
    std::vector<eng::Graphic*> graphics;
    hud->GetAllInChildren(graphics);
    std::vector<eng::Rect> rects;
    int onWorldCanvas = 0;
    for (const eng::Graphic* graphic : graphics) {
        if (!graphic->IsActiveAndEnabled() || graphic->color.a <= 0) continue;
        const eng::Canvas* canvas = graphic->GetInParent<eng::Canvas>();
        if (canvas && canvas->space != eng::CanvasSpace::Screen) ++onWorldCanvas;
        rects.push_back(graphic->Rect().WorldRect());
    }
    eng::Graphics::BuildFrame();
    const eng::DrawList& world = eng::Graphics::Lists().world;
    const eng::Rect view = camera->VisibleRect();
    int under = 0;
    for (std::size_t i = 0; i < world.Size(); ++i) {
        const eng::Rect quad = OnScreen(world.At(i), view);
        for (const eng::Rect& rect : rects)
            if (Overlap(quad, rect)) {
                ++under;
                break;
            }
    }
    nlohmann::ordered_json part;
    part["graphics"] = rects.size();
    part["onWorldCanvas"] = onWorldCanvas;
    part["worldOverScreen"] = eng::Graphics::Stats().worldOverScreen;
    part["crowdUnder"] = under;
    return part.dump();
}

const bool registered = GameState::AddPart("display", &DisplayPart);

}  // namespace

}  // namespace playtest
