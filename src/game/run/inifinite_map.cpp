/*
 * Moves the ground, the limits and the camera's confiner along with the player on the endless axes
 * of a level. Start hides the limits of those axes once, and LateUpdate then shifts everything
 * else by the step the ground takes that frame. SetCameraConfiner supplies the camera and a copy
 * of its corners, from which the moving confiner is rebuilt. The props do not follow; WrapProps
 * carries single ones over to the far side when the player leaves them behind.
 */
#include "game/run/inifinite_map.h"

#include "engine/render/camera.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
// The constant exists for its initialiser, which registers the class when the program's statics
// are set up.
const bool registered = RegisterClasses<InifiniteMap>();

void ShowAll(const std::vector<Ref<SceneObject>>& objects, bool shown) {
    for (const auto& object : objects)
        if (object) object->SetActive(shown);
}

// Shifts value by whole spans until it lies within half of around. With value 40, around 5 and
// half 32, the distance 35 is too large, so 64 is taken off and -24 remains, 29 away on the other
// side. The loops also cover jumps of several spans; half must be above zero for them to end.
float Wrapped(float value, float around, float half) {
    const float span = 2 * half;
    while (value - around > half) value -= span;
    while (around - value > half) value += span;
    return value;
}
}  // namespace

void InifiniteMap::Describe(Schema<InifiniteMap>& schema) {
    schema.Field("verticalMapLimits", &InifiniteMap::verticalMapLimits)
        .Field("horizontalMapLimits", &InifiniteMap::horizontalMapLimits)
        .Field("map", &InifiniteMap::map)
        .Field("props", &InifiniteMap::props)
        .Field("propsHalfExtent", &InifiniteMap::propsHalfExtent);
}

void InifiniteMap::Awake() { KeepFirst(); }

// The copied corners are the rest shape and confinerNode the offset from it, so a new camera
// starts again from zero. Start can clear the camera's own corners only if the camera is set by
// then.
void InifiniteMap::SetCameraConfiner(Camera* camera) {
    cameraConfiner = camera;
    confiner = camera ? camera->confiner : std::vector<Vec2>{};
    confinerNode = Vec3{0, 0, 0};
}

void InifiniteMap::Start() {
    const auto* data = RunContext::MapDataOf(*this);
    // Without map data started stays false, which keeps LateUpdate idle as well.
    if (!data) return;
    if (data->InfiniteVerticalMap && data->InfiniteHorizontalMap && cameraConfiner) cameraConfiner->confiner.clear();
    if (data->InfiniteVerticalMap) ShowAll(verticalMapLimits, false);
    if (data->InfiniteHorizontalMap) ShowAll(horizontalMapLimits, false);
    started = true;
}

void InifiniteMap::MoveTo(const std::vector<Ref<SceneObject>>& limits, Vec3 to) {
    for (const auto& limit : limits)
        if (limit)
            limit->SetPosition(Vec3{limit->Position().x + to.x, limit->Position().y + to.y, limit->Position().z});
}

// Late, after the player has moved this frame, so nothing lags a frame behind.
void InifiniteMap::LateUpdate() {
    const Player* player = RunContext::PlayerOf(*this);
    const auto* data = RunContext::MapDataOf(*this);
    if (!started || !player || !data || !map) return;
    const bool vertical = data->InfiniteVerticalMap;
    const bool horizontal = data->InfiniteHorizontalMap;
    const Vec3 target = player->Object().Position();
    Vec3 at = map->Position();
    if (vertical) at.y = target.y;
    if (horizontal) at.x = target.x;
    // A closed axis keeps the map's own coordinate, so its part of the step is zero. With only the
    // horizontal axis endless, a map at (7, 4) and a player at (10, 9) give a step of (3, 0).
    const Vec3 step = at - map->Position();
    if (vertical) MoveTo(horizontalMapLimits, Vec3{0, step.y, 0});
    if (horizontal) MoveTo(verticalMapLimits, Vec3{step.x, 0, 0});
    // The props may sit under the ground; they stay where they stand.
    const Vec3 propsAt = props ? props->Position() : Vec3{0, 0, 0};
    map->SetPosition(at);
    if (props) props->SetPosition(propsAt);
    confinerNode += step;
    if (cameraConfiner && !(vertical && horizontal) && !confiner.empty()) {
        // Rebuilt from the rest shape plus the summed offset each time; adding to the camera's
        // current corners would apply earlier steps again.
        cameraConfiner->confiner = confiner;
        for (Vec2& corner : cameraConfiner->confiner) corner += Vec2{confinerNode.x, confinerNode.y};
    }
    WrapProps(Vec2{target.x, target.y}, vertical, horizontal);
}

// Runs after the props' root is back in place, since the children are wrapped by their world
// position.
void InifiniteMap::WrapProps(Vec2 around, bool vertical, bool horizontal) {
    if (!props) return;
    for (std::size_t i = 0; i < props->ChildCount(); ++i) {
        SceneObject& prop = props->Child(i);
        Vec3 at = prop.Position();
        if (vertical) at.y = Wrapped(at.y, around.y, propsHalfExtent.y);
        if (horizontal) at.x = Wrapped(at.x, around.x, propsHalfExtent.x);
        prop.SetPosition(at);
    }
}

}  // namespace Drovenix::Gameplay
