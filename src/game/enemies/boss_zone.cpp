/*
 * Runs a boss arena as a small state machine and answers geometry questions about its boundary.
 * EnableZone stores a callback and starts the signal phase; Update then waits out the warning,
 * clears the field, calls back with the arena's centre and hurts a player who strays, until a
 * boss's death leads to DisableZone. Start picks the shape from the map's endless axes, and that
 * shape decides the markers, the inside test, the clamping, the slide direction and the loot.
 * These share `position`, which the signal phase sets for the endless shapes. A separate animator
 * feeds the crowd figures' clock and draw order.
 */
#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "game/enemies/boss_zone.h"

#include "engine/core/random.h"
#include "engine/render/camera.h"
#include "game/characters/character.h"
#include "game/common/shown.h"
#include "game/common/vectors.h"
#include "game/enemies/alien_spawner.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/weapons/damage_rules.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<BossZone, CheerleaderAnimator2D>();

// Just inside the float range, which ends near 3.403e38, so the value stays finite.
constexpr float KillAll = -3.4e38f;

// Used as half-extents: the bounds run from minus to plus these values, so the fallback of 30
// spans 60 units each way.
Vec2 MapSize(const Component& in) {
    const auto* map = RunContext::MapDataOf(in);
    return map ? map->MapSize : Vec2{30, 30};
}

float TopMargin(const Component& in) {
    const auto* map = RunContext::MapDataOf(in);
    return map ? map->MapTopMargin : 0;
}

/// Unsigned degrees between two vectors; 0 when either is (nearly) zero.
float Angle(Vec2 u, Vec2 v) {
    const float lengths = std::sqrt(glm::dot(u, u) * glm::dot(v, v));
    if (lengths < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos would give NaN, hence the clamp.
    return std::acos(std::clamp(glm::dot(u, v) / lengths, -1.0f, 1.0f)) * 180 / std::numbers::pi_v<float>;
}

void MoveTo(const Ref<SceneObject>& object, Vec3 at) {
    if (object) object->SetPosition(at);
}
}  // namespace

void BossZone::Describe(Schema<BossZone>& schema) {
    schema.Field("damage", &BossZone::damage)
        .Field("damageRatio", &BossZone::damageRatio)
        .Field("size", &BossZone::size)
        .Field("container", &BossZone::container)
        .Field("aliensContainer", &BossZone::aliensContainer)
        .Field("signal", &BossZone::signal)
        .Field("signalChallenge", &BossZone::signalChallenge)
        .Field("signalTime", &BossZone::signalTime)
        .Field("circleSprite", &BossZone::circleSprite)
        .Field("lineSpriteTop", &BossZone::lineSpriteTop)
        .Field("lineSpriteBot", &BossZone::lineSpriteBot)
        .Field("lineSpriteLeft", &BossZone::lineSpriteLeft)
        .Field("lineSpriteRight", &BossZone::lineSpriteRight)
        .Field("aliensLoot", &BossZone::aliensLoot)
        .Field("circularLootCount", &BossZone::circularLootCount)
        .Field("lineContainer", &BossZone::lineContainer)
        .Field("cheerLeaders", &BossZone::cheerLeaders);
}

bool BossZone::DuplicateBosses() const {
    const GameplayStats* stats = RunContext::SheetOf(*this);
    return stats && stats->DuplicateBosses;
}

BossZone* BossZone::In(const Component& from) { return RunContext::PieceOf(from, &RunContext::Arena); }

void BossZone::Awake() {
    if (RunContext* run = RunContext::Of(*this)) run->Arena = this;
    // Kept before a pulse changes the picture's colour, because Pulse starts each warning from it.
    if (signal) signalStartColor = signal->color;
}

void BossZone::OnEnable() {
    // Makes the first hurt due at once: with a ratio of 1 this is -1, and Update's test becomes
    // now > 0.
    lastDamageTime = -damageRatio;
    listening += AlienSpawner::OnBossDie.Subscribe(this, &BossZone::DisableZone);
}

void BossZone::OnDisable() { listening.Clear(); }

void BossZone::Start() {
    const auto* map = RunContext::MapDataOf(*this);
    // A band is named after its lines, not its endless axis: a map endless in x gets the Vertical
    // shape, with lines to the left and right. Without map data both flags are false and the shape
    // is Box.
    const bool endlessX = map && map->InfiniteHorizontalMap, endlessY = map && map->InfiniteVerticalMap;
    if (endlessX && endlessY)
        zoneShape = BossZoneShape::Circular;
    else if (endlessX)
        zoneShape = BossZoneShape::Vertical;
    else if (endlessY)
        zoneShape = BossZoneShape::Horizontal;
    else
        zoneShape = BossZoneShape::Box;
    BuildBandCrowd();
}

// Builds the crowd once, for the two band shapes. Figures get local positions under lineContainer,
// so moving that node to a new fight carries the whole crowd along. It reads zoneShape, so Start
// must choose the shape first.
void BossZone::BuildBandCrowd() {
    if (cheerLeaders.empty() || !lineContainer) return;
    const Vec2 map = MapSize(*this);
    const auto figure = [this](Vec3 at, bool mirrored) {
        const auto& chosen =
            cheerLeaders[static_cast<std::size_t>(Random::Range(0, static_cast<int>(cheerLeaders.size())))];
        if (!chosen) return;
        SceneObject& made = Instantiate(*chosen, lineContainer.Get());
        made.SetLocalPosition(at);
        if (mirrored) {
            Vec3 scale = made.LocalScale();
            scale.x = -scale.x;
            made.SetLocalScale(scale);
        }
    };
    if (zoneShape == BossZoneShape::Vertical) {
        // With a map half-height of 30 this runs from -29 to 31, which makes 61 figures a side.
        for (int i = static_cast<int>(-map.y) + 1; i <= static_cast<int>(map.y) + 1; ++i) {
            figure(Vec3{size, static_cast<float>(i), 0}, false);
            figure(Vec3{-size, static_cast<float>(i), 0}, true);
        }
    } else if (zoneShape == BossZoneShape::Horizontal) {
        for (int i = static_cast<int>(-map.x) + 1; i < static_cast<int>(map.x); ++i) {
            figure(Vec3{static_cast<float>(i), size, 0}, Random::Value() > 0.5f);
            figure(Vec3{static_cast<float>(i), -size, 0}, Random::Value() > 0.5f);
        }
    }
}

// Starts nothing by itself: the next Update raises the signal. A second call replaces the callback
// and restarts the warning.
void BossZone::EnableZone(std::function<void(Vec3)> placeBoss) {
    spawnCallback = std::move(placeBoss);
    fase = BossZoneFase::OnSignal;
}

void BossZone::Update() {
    const float now = GameNow();
    switch (fase) {
        case BossZoneFase::OnSignal:
            OnSigalFase();
            fase = BossZoneFase::WaitingForSpawn;
            // With signalTime 3 and a signal at 100, the boss comes on the first frame later than
            // 103.
            spawnTime = now + signalTime;
            break;
        case BossZoneFase::WaitingForSpawn:
            if (now > spawnTime) {
                OnSpawningFase();
                fase = BossZoneFase::Spawning;
            }
            break;
        case BossZoneFase::Spawning: {
            Player* player = RunContext::PlayerOf(*this);
            // The order of these tests matters: IsInsideZone sets collidedVsAliens, which is read
            // right after it. The flag stays false at a map edge, so a player beyond that edge
            // alone is not hurt. Radius 0 tests the player's centre.
            if (!player || IsInsideZone(player->Object(), 0) || !collidedVsAliens) break;
            if (!(now > lastDamageTime + damageRatio)) break;
            lastDamageTime = now;
            ApplyHit(*player, Hit::Of(Weapons::EnemyHitDamage(Weapons::RunTerms::Of(*this), damage)));
            break;
        }
        case BossZoneFase::Disabled:
            break;
    }
}

// Restarts a warning from its full colour, since an earlier pulse may have stopped half faded. The
// tween loops without end, 0.4 seconds each way, so the phase that hides the picture must also
// kill it.
void BossZone::Pulse(SpriteRenderer& picture, Tween& pulse) {
    picture.Object().SetActive(true);
    picture.color = signalStartColor;
    Ref<SpriteRenderer> target = &picture;
    pulse.Kill();
    pulse = ColorTo(
                this, [target] { return target ? target->color : Color::White(); },
                [target](Color c) {
                    if (target) target->color = c;
                },
                Color{1, 1, 1, 0.1f}, 0.4f)
                .SetLoops(-1, LoopType::Yoyo);
}

void BossZone::OnSigalFase() {
    if (signal) Pulse(*signal, tween);
    if (OnBossZoneEnabled.HasSubscribers()) OnBossZoneEnabled(signalTime);
    Player* player = RunContext::PlayerOf(*this);
    const Vec3 p = player ? player->Object().Position() : Vec3{0, 0, 0};
    switch (zoneShape) {
        case BossZoneShape::Vertical:
            // A band follows the player on its bounded axis only. For a player at (12, 5) and size
            // 15 the centre is (12, 0) and the lines stand at x = -3 and x = 27.
            position = Vec3{p.x, 0, 0};
            MoveTo(lineContainer, position);
            MoveTo(lineSpriteRight, position + Vec3{size, 0, 0});
            MoveTo(lineSpriteLeft, position - Vec3{size, 0, 0});
            SetShown(lineSpriteRight, true);
            SetShown(lineSpriteLeft, true);
            break;
        case BossZoneShape::Horizontal:
            position = Vec3{0, p.y, 0};
            MoveTo(lineContainer, position);
            MoveTo(lineSpriteTop, position + Vec3{0, size, 0});
            MoveTo(lineSpriteBot, position - Vec3{0, size, 0});
            SetShown(lineSpriteTop, true);
            SetShown(lineSpriteBot, true);
            break;
        case BossZoneShape::Circular:
            position = p;
            MoveTo(container, position);
            SetShown(circleSprite, true);
            break;
        case BossZoneShape::Box:
            break;
    }
    if (signal) signal->Object().SetPosition(position);
    MoveTo(circleSprite, position);
    Enabled = true;
    // A pair gets two warnings, 3 units to either side of the centre; this overrides the single
    // signal's place set above.
    if (DuplicateBosses() && signalChallenge) {
        Pulse(*signalChallenge, tweenChallenge);
        if (signal) signal->Object().SetPosition(position + Vec3{-3, 0, 0});
        signalChallenge->Object().SetPosition(position + Vec3{3, 0, 0});
    }
}

void BossZone::OnSpawningFase() {
    // Must come before the callback, or the boss it places could be killed with the rest.
    KillAllAliens();
    const auto* map = RunContext::MapDataOf(*this);
    const bool cheer = map && map->bossCheerleaders;
    if (zoneShape == BossZoneShape::Circular)
        SetShown(container, cheer);
    else if (zoneShape != BossZoneShape::Box)
        SetShown(lineContainer, cheer);
    tween.Kill();
    HideBoundary();
    if (spawnCallback) spawnCallback(position);
    if (DuplicateBosses()) {
        tweenChallenge.Kill();
        if (signalChallenge) signalChallenge->Object().SetActive(false);
    }
}

void BossZone::HideBoundary() {
    if (signal) signal->Object().SetActive(false);
    for (const auto* line : {&circleSprite, &lineSpriteTop, &lineSpriteBot, &lineSpriteLeft, &lineSpriteRight})
        SetShown(*line, false);
}

void BossZone::DisableZone() {
    fase = BossZoneFase::Disabled;
    SetShown(zoneShape == BossZoneShape::Circular ? container : lineContainer, false);
    Enabled = false;
    HideBoundary();
    tween.Kill();
    if (DuplicateBosses()) {
        tweenChallenge.Kill();
        if (signalChallenge) signalChallenge->Object().SetActive(false);
    }
    const GameManager* manager = RunContext::ManagerOf(*this);
    const AlienSpawner* spawner = manager ? manager->AliensSpawner() : nullptr;
    const GameplayStats* stats = RunContext::SheetOf(*this);
    // With three bosses scheduled, a count of two killed still lays loot and a count of three does
    // not. If the spawner or the stats cannot be found, loot is laid.
    if (spawner && stats && stats->KilledBosses() == spawner->BossCount()) return;
    LayLoot();
}

void BossZone::LayLoot() const {
    if (!aliensLoot) return;
    const Vec2 map = MapSize(*this);
    const auto drop = [this](Vec3 at) { Instantiate(*aliensLoot, nullptr).SetPosition(at); };
    switch (zoneShape) {
        case BossZoneShape::Vertical:
            for (int i = static_cast<int>(-map.y) + 1; i <= static_cast<int>(map.y) + 1; ++i) {
                drop(position + Vec3{size, static_cast<float>(i), 0});
                drop(position + Vec3{-size, static_cast<float>(i), 0});
            }
            break;
        case BossZoneShape::Horizontal:
            for (int i = static_cast<int>(-map.x) + 1; i < static_cast<int>(map.x); ++i) {
                drop(position + Vec3{static_cast<float>(i), size, 0});
                drop(position + Vec3{static_cast<float>(i), -size, 0});
            }
            break;
        case BossZoneShape::Circular:
            // The default 73 pieces stand about 4.9 degrees apart, or roughly 1.3 units along a
            // circle of size 15. A count of 0 skips the loop, so the division is never reached.
            for (int k = 0; k < circularLootCount; ++k) {
                const float a =
                    static_cast<float>(k) * 2 * std::numbers::pi_v<float> / static_cast<float>(circularLootCount);
                drop(position + size * Vec3{std::cos(a), std::sin(a), 0});
            }
            break;
        case BossZoneShape::Box:
            break;
    }
}

void BossZone::KillAllAliens() {
    if (!aliensContainer) return;
    // Collected before the first hit, so deaths that change the node's children cannot disturb the
    // walk.
    std::vector<Character*> alive;
    aliensContainer->GetAllInChildren<Character>(alive);
    for (Character* character : alive)
        if (!character->IsSemiBoss()) ApplyHit(*character, Hit::Of(KillAll));
}

// Also records in collidedVsAliens which kind of edge was tested: true for the circle or a crossed
// band line, false for a map edge. The flag is reset on each call, so it describes the latest
// query, whichever object that was for.
bool BossZone::IsInsideZone(const SceneObject& object, float radius) {
    collidedVsAliens = false;
    const Vec3 q = object.Position();
    const Vec2 map = MapSize(*this);
    switch (zoneShape) {
        case BossZoneShape::Circular: {
            collidedVsAliens = true;
            const float dx = q.x - position.x, dy = q.y - position.y;
            // Compares squares to spare a root: size 15 and radius 1 allow a distance of 14,
            // tested as 196.
            return !(dx * dx + dy * dy > (size - radius) * (size - radius));
        }
        case BossZoneShape::Horizontal:
            if (q.x < 2 - map.x + radius || q.x > map.x - 2 - radius) return false;
            collidedVsAliens = q.y < position.y - size + 1 + radius || q.y > position.y + size - 1 - radius;
            return !collidedVsAliens;
        case BossZoneShape::Vertical:
            if (q.x < position.x - size + 1.5f + radius || q.x > position.x + size - 1.5f - radius) {
                collidedVsAliens = true;
                return false;
            }
            return !(q.y < 2 - map.y + radius || q.y > map.y - 2 - TopMargin(*this) - radius);
        case BossZoneShape::Box:
            return !(q.x < position.x - size + 1 + radius || q.x > position.x + size - 1 - radius ||
                     q.y < position.y - size + 1.5f + radius || q.y > position.y + size - 0.5f - radius);
    }
    return true;
}

void BossZone::ConfineTransform(SceneObject& object) const {
    const Vec3 q = object.Position();
    const Vec2 map = MapSize(*this);
    // Whatever is written back lies at z 0; a body within the circle returns early and keeps its
    // own z.
    Vec3 at{q.x, q.y, 0};
    switch (zoneShape) {
        case BossZoneShape::Circular: {
            const Vec2 offset{q.x - position.x, q.y - position.y};
            const float length = glm::length(offset);
            if (!(length > size)) return;
            // Pulls the body straight back to the rim: an offset of (18, 24) has length 30, so
            // size 15 turns it into (9, 12).
            const Vec2 inside = length > eng::DirectionEpsilon ? offset / length * size : Vec2{0, 0};
            at = Vec3{position.x + inside.x, position.y + inside.y, 0};
            break;
        }
        case BossZoneShape::Horizontal:
            at.x = std::clamp(q.x, position.x - map.x + 2, position.x + map.x - 2);
            // Looser than IsInsideZone: size 15 holds a body within 14.5 of the centre line, while
            // the inside test ends at 14. std::clamp needs its low bound no higher than its high
            // one, so size must be at least 0.5 here.
            at.y = std::clamp(q.y, position.y - size + 0.5f, position.y + size - 0.5f);
            break;
        case BossZoneShape::Vertical:
            at.x = std::clamp(q.x, position.x - size + 1, position.x + size - 1);
            at.y = std::clamp(q.y, position.y - map.y + 2, position.y + map.y - 2 - TopMargin(*this));
            break;
        case BossZoneShape::Box:
            at.x = std::clamp(q.x, position.x - map.x + 2, position.x + map.x - 2);
            at.y = std::clamp(q.y, position.y - map.y + 2, position.y + map.y - 2 - TopMargin(*this));
            break;
    }
    object.SetPosition(at);
}

Vec2 BossZone::GetSliceAngle(const SceneObject& object, Vec2 move, float radius) const {
    const Vec3 q = object.Position();
    const Vec2 map = MapSize(*this);
    Vec2 n{1, 1};
    const Vec2 unset{1, 1};
    // Keeps the normal of the edge that `move` runs into most directly, which is the one at the
    // widest angle to it. At the lower left corner a move of (-0.2, -1) makes about 101 degrees
    // with (1, 0) and 169 with (0, 1), so the bottom wins. The value (1, 1) marks that no edge is
    // chosen yet; a caller must have crossed one to get a unit result.
    const auto offer = [&](bool crossed, Vec2 candidate) {
        if (!crossed) return;
        const Vec2 d = n - unset;
        if (glm::dot(d, d) < 1e-10f || Angle(move, candidate) > Angle(move, n)) n = candidate;
    };
    const auto borders = [&](bool left, bool right, bool bottom, bool top) {
        if (left) n = Vec2{1, 0};
        offer(right, {-1, 0});
        offer(bottom, {0, 1});
        offer(top, {0, -1});
    };
    switch (zoneShape) {
        case BossZoneShape::Circular: {
            // This normal points outward while the straight edges' point inward; the tangent
            // choice below works with either.
            n = Vec2(Unit(q - position));
            break;
        }
        case BossZoneShape::Horizontal:
            borders(q.x<2 - map.x + radius, q.x> map.x - 2 - radius,
                    q.y<position.y - size + 1.5f + radius, q.y> position.y + size - 0.5f - radius);
            break;
        case BossZoneShape::Vertical:
            borders(q.x<position.x - size + 1 + radius, q.x> position.x + size - 1 - radius,
                    q.y<2 - map.y + radius, q.y> map.y - 2 - TopMargin(*this) - radius);
            break;
        case BossZoneShape::Box:
            borders(q.x<position.x - size + 1 + radius, q.x> position.x + size - 1 - radius,
                    q.y<position.y - size + 1.5f + radius, q.y> position.y + size - 0.5f - radius);
            break;
    }
    // This is the part of `move` along (-n.y, n.x), so its sign picks the tangent. With n = (0, 1)
    // and move (-0.2, -1) it is 0.2, and the body slides along (-1, 0).
    const float side = move.y * n.x - move.x * n.y;
    if (Angle(move, n) * (side >= 0 ? 1.0f : -1.0f) > 0) return {-n.y, n.x};
    return {n.y, -n.x};
}

void CheerleaderAnimator2D::Describe(Schema<CheerleaderAnimator2D>& schema) {
    schema.Field("spriteRenderer", &CheerleaderAnimator2D::spriteRenderer)
        .Field("animationStartEnd", &CheerleaderAnimator2D::animationStartEnd)
        .Field("timeByFrame", &CheerleaderAnimator2D::timeByFrame);
}

float CheerleaderAnimator2D::ElapsedTime() const { return GameNow() - animationTime; }

void CheerleaderAnimator2D::SetOrder() {
    const Camera* camera = Camera::Main();
    if (!spriteRenderer || !camera) return;
    // A figure at screen height 200 gets order -200 and is drawn over one at 500, which gets -500.
    // Update repeats this because the camera moves.
    spriteRenderer->order = -static_cast<int>(camera->WorldToScreen(Object().Position2D()).y);
}

void CheerleaderAnimator2D::Start() {
    SetOrder();
    // Stamped before the renderer check, so ElapsedTime counts from here even without a picture.
    animationTime = GameNow();
    if (!spriteRenderer) return;
    MaterialValues& values = spriteRenderer->Values();
    // The frame range and frame time are sent once; afterwards Update sends just the elapsed time.
    values.SetFloat("_Frame", animationStartEnd.x);
    values.SetFloat("_EndFrame", animationStartEnd.y);
    values.SetFloat("_FrameTime", timeByFrame);
    values.SetFloat("_ElapsedTime", 0);
}

void CheerleaderAnimator2D::Update() {
    SetOrder();
    if (spriteRenderer) spriteRenderer->Values().SetFloat("_ElapsedTime", ElapsedTime());
}

}  // namespace Drovenix::Gameplay
