#pragma once

#include <functional>
#include <vector>

#include "engine/render/sprite_renderer.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {

/// The run's one boss arena. When a fight is scheduled it marks the place
/// with a pulsing warning for `signalTime` seconds, then clears the field of
/// ordinary enemies and has the boss placed there. During the fight it
/// keeps everyone inside a boundary that follows the map: a circle on a map
/// endless both ways, a band on a map endless one way, the map's rectangle
/// on a closed one. The player is hurt while outside the circle or past a
/// band's lines. On closing it lays loot along the boundary, except after
/// the level's last fight.
class BossZone final : public Component {
public:
    BRACKEN_NESTED_ENUM(BossZoneFase, int, Disabled, OnSignal, WaitingForSpawn, Spawning)
    BRACKEN_NESTED_ENUM(BossZoneShape, int, Circular, Horizontal, Vertical, Box)

    static void Describe(Schema<BossZone>& schema);
    /// The arena of the run `from` plays in, entered as it wakes; null
    /// outside a run and once it is gone.
    static BossZone* In(const Component& from);

    /// (signal seconds)
    static inline Event<float> OnBossZoneEnabled;

    void EnableZone(std::function<void(Vec3)> placeBoss);
    void DisableZone();
    /// Kills every active character under the enemies' node but semi-bosses.
    void KillAllAliens();
    /// Whether a round body of `radius` at `object` lies inside the boundary.
    bool IsInsideZone(const SceneObject& object, float radius);
    void ConfineTransform(SceneObject& object) const;
    /// The unit direction along the edge, on the side `move` points to, for
    /// a body of `radius` that is leaving.
    Vec2 GetSliceAngle(const SceneObject& object, Vec2 move, float radius) const;

    float Size() const { return size; }
    void SetSize(float value) { size = value; }
    Vec3 Position() const { return position; }
    void SetPosition(Vec3 value) { position = value; }
    BossZoneShape ZoneShape() const { return zoneShape; }
    void SetZoneShape(BossZoneShape value) { zoneShape = value; }
    BossZoneFase Fase() const { return fase; }
    bool CollidedVsAliens() const { return collidedVsAliens; }

    bool Enabled = false;
    float damage = 10;
    float damageRatio = 1;  ///< Least game seconds between two hurts.
    float size = 15;
    Ref<SceneObject> container;
    Ref<SceneObject> aliensContainer;
    Ref<SpriteRenderer> signal;
    Ref<SpriteRenderer> signalChallenge;
    float signalTime = 3;  ///< Seconds.
    Ref<SceneObject> circleSprite;
    Ref<SceneObject> lineSpriteTop, lineSpriteBot, lineSpriteLeft, lineSpriteRight;
    Ref<SceneObject> aliensLoot;
    int circularLootCount = 73;
    Ref<SceneObject> lineContainer;
    std::vector<Ref<SceneObject>> cheerLeaders;

private:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnSigalFase();
    void OnSpawningFase();
    void BuildBandCrowd();
    void LayLoot() const;
    void HideBoundary();
    void Pulse(SpriteRenderer& picture, Tween& pulse);
    bool DuplicateBosses() const;

    Vec3 position{0, 0, 0};
    Color signalStartColor;
    BossZoneFase fase = BossZoneFase::Disabled;
    float spawnTime = 0;
    std::function<void(Vec3)> spawnCallback;
    BossZoneShape zoneShape = BossZoneShape::Box;
    float lastDamageTime = 0;
    bool collidedVsAliens = false;
    Tween tween, tweenChallenge;
    Subscriptions listening;  ///< While enabled.
};

/// A figure of the arena's cheering crowd: its loop runs on the game clock,
/// and figures lower on the screen are drawn in front.
class CheerleaderAnimator2D final : public Component {
public:
    static void Describe(Schema<CheerleaderAnimator2D>& schema);

    float ElapsedTime() const;

    Ref<SpriteRenderer> spriteRenderer;
    Vec2 animationStartEnd{0, 0};
    float timeByFrame = 1.0f / 12;  ///< Seconds per frame.

private:
    void Start() override;
    void Update() override;
    void SetOrder();

    float animationTime = 0;
};

}  // namespace Drovenix::Gameplay
