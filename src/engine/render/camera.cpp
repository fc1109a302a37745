/*
 * Keeps the list of enabled cameras, converts between world and screen positions, and moves each
 * camera once its target has moved. The earliest enabled camera still alive is the main one, so
 * the order of enabling decides which view is used. Following and snapping both pass the wanted
 * centre through `Confine`, which clamps it to the polygon's bounding box and then corrects for
 * the polygon's real outline.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "engine/scene/runtime.h"

namespace eng {

namespace {

const bool registered = RegisterClasses<Camera>();

std::vector<Ref<Camera>>& EnabledCameras() {
    static std::vector<Ref<Camera>> cameras;
    return cameras;
}

// Even-odd rule: counts the edges crossed by a ray running from `p` towards greater x; an odd
// count means inside. Comparing the y sides first also rules out horizontal edges, so the division
// never meets a zero `b.y - a.y`.
bool Inside(const std::vector<Vec2>& polygon, Vec2 p) {
    bool inside = false;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        const Vec2& a = polygon[i];
        const Vec2& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

// Needs at least one corner, since it reads `front()`; `Confine` calls it only with three or more.
Vec2 NearestOnEdges(const std::vector<Vec2>& polygon, Vec2 p) {
    Vec2 best = polygon.front();
    float bestDistance = Infinity;
    for (std::size_t i = 0, j = polygon.size() - 1; i < polygon.size(); j = i++) {
        Vec2 a = polygon[j], b = polygon[i];
        Vec2 ab = b - a;
        float lengthSquared = Dot(ab, ab);
        // Two equal corners in a row make an edge of zero length; `t` = 0 then takes the corner
        // itself instead of dividing by zero.
        float t = lengthSquared > 0 ? std::clamp(Dot(p - a, ab) / lengthSquared, 0.0f, 1.0f) : 0.0f;
        Vec2 q = a + ab * t;
        float d = Distance(p, q);
        if (d < bestDistance) {
            bestDistance = d;
            best = q;
        }
    }
    return best;
}

}  // namespace

void Camera::Describe(Schema<Camera>& schema) {
    schema.Field("halfHeight", &Camera::halfHeight)
        .Field("target", &Camera::target)
        .Field("confiner", &Camera::confiner)
        .Field("followSharpness", &Camera::followSharpness);
}

Camera* Camera::Main() {
    // Only a dead camera in front hides the main one; one further back is
    // dropped when it comes to the front.
    auto& cameras = EnabledCameras();
    auto alive = std::find_if(cameras.begin(), cameras.end(), [](const Ref<Camera>& camera) { return bool(camera); });
    cameras.erase(cameras.begin(), alive);
    return cameras.empty() ? nullptr : cameras.front().Get();
}

void Camera::OnEnable() { EnabledCameras().push_back(this); }
void Camera::OnDisable() { std::erase(EnabledCameras(), Ref<Camera>(this)); }

Vec2 Camera::Center() const { return Object().Position2D(); }

Rect Camera::VisibleRect() const {
    Vec2 c = Center();
    float w = HalfWidth();
    return {c.x - w, c.y - halfHeight, 2 * w, 2 * halfHeight};
}

// With the default `halfHeight` of 12 the view is 13.5 x 24 world units, so one world unit is 80
// layout units and the camera's centre lands on (540, 960).
Vec2 Camera::WorldToScreen(Vec2 world) const {
    Rect view = VisibleRect();
    return {(world.x - view.x) / view.width * ScreenSize.x, (world.y - view.y) / view.height * ScreenSize.y};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
    Rect view = VisibleRect();
    return {view.x + screen.x / ScreenSize.x * view.width, view.y + screen.y / ScreenSize.y * view.height};
}

Vec2 Camera::Confine(Vec2 wanted) const {
    if (confiner.size() < 3) return wanted;
    Vec2 low = confiner.front(), high = confiner.front();
    for (Vec2 p : confiner) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y)};
    }
    Vec2 half{HalfWidth(), halfHeight};
    // An axis narrower than the view centres on the polygon's middle.
    auto clampAxis = [](float value, float lo, float hi, float h) {
        // With a half-width of 6.75 and a box from 0 to 40, a wanted x of 2 becomes 6.75 and 39
        // becomes 33.25; a box from 0 to 10 gives 5.
        return hi - lo <= 2 * h ? (lo + hi) * 0.5f : std::clamp(value, lo + h, hi - h);
    };
    Vec2 c{clampAxis(wanted.x, low.x, high.x, half.x), clampAxis(wanted.y, low.y, high.y, half.y)};
    // For polygons that are not boxes, push the view's corners back inside.
    for (int round = 0; round < 8; ++round) {
        bool moved = false;
        const Vec2 corners[] = {c - half, Vec2{c.x + half.x, c.y - half.y}, c + half, Vec2{c.x - half.x, c.y + half.y}};
        for (Vec2 corner : corners) {
            if (Inside(confiner, corner)) continue;
            Vec2 back = NearestOnEdges(confiner, corner) - corner;
            // The slight overshoot carries the corner past the edge, because a point right on it
            // may still count as outside.
            c += back * 1.001f;
            moved = true;
            // The move shifts all four corners, so they are worked out afresh before the next is
            // tested.
            break;
        }
        if (!moved) break;
    }
    // The pushes above may have shifted an axis too narrow for the view, so it is centred again.
    if (high.x - low.x <= 2 * half.x) c.x = (low.x + high.x) * 0.5f;
    if (high.y - low.y <= 2 * half.y) c.y = (low.y + high.y) * 0.5f;
    return c;
}

void Camera::SnapToTarget() {
    if (!target) return;
    Object().SetPosition(Confine(target->Position2D()));
}

void Camera::LateUpdate() {
    if (!target) {
        Vec2 at = Center();
        Vec2 confined = Confine(at);
        if (confined != at) Object().SetPosition(confined);
        return;
    }
    Vec2 wanted = target->Position2D();
    if (followSharpness > 0) {
        // The exponential makes the pace independent of the step length: at a sharpness of 5,
        // about 63% of the gap to a resting target closes in 0.2 seconds, however many steps that
        // takes.
        float t = 1 - std::exp(-followSharpness * static_cast<float>(Runtime::StepSeconds));
        wanted = Lerp(Center(), wanted, t);
    }
    Object().SetPosition(Confine(wanted));
}

}  // namespace eng
