/*
 * Takes a beacon part from its appearance to the player's back. `Start` moves it to `Spawned`;
 * from then on `Update` fills it while the player is near and drains it otherwise, until a full
 * part calls `Take` and becomes `Carried`. Events from the beacon zone destroy it in either state.
 */
#include "game/enemies/modes/beacon_part.h"

#include "engine/render/camera.h"
#include "engine/ui/widgets/image.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/sprite_sort.h"
#include "game/enemies/modes/beacon_zone.h"
#include "game/run/game_manager.h"
#include "game/run/game_time.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Gameplay {

namespace {
const bool registered = RegisterClasses<BeaconPart>();

bool BeaconComplete() {
    const BeaconZone* beacon = BeaconZone::Instance();
    return beacon && beacon->Completed();
}

Player* ThePlayer(const Component& in) { return RunContext::PlayerOf(in); }
}  // namespace

void BeaconPart::Describe(Schema<BeaconPart>& schema) {
    schema.Base<Loot::Chest>()
        .Field("PartIndex", &BeaconPart::PartIndex)
        .Field("LifeTime", &BeaconPart::LifeTime)
        .Field("sortingOrderOffset", &BeaconPart::sortingOrderOffset)
        .Field("takeTime", &BeaconPart::takeTime)
        .Field("untakeSpeed", &BeaconPart::untakeSpeed)
        .Field("takeDistance", &BeaconPart::takeDistance)
        .Field("progress", &BeaconPart::progress)
        .Field("pulseEffect", &BeaconPart::pulseEffect)
        .Field("progressFill", &BeaconPart::progressFill);
}

void BeaconPart::OnEnable() {
    if (BeaconComplete()) {
        CharacterRemover::DestroyObject(Object());
        return;
    }
    listening += BeaconZone::OnBeaconPartCompleted.Subscribe(this, &BeaconPart::OnPartCompleted);
    listening += BeaconZone::OnPartLifeTimeConcluded.Subscribe(this, &BeaconPart::OnPartLifeTimeConcluded);
}

void BeaconPart::OnDisable() { listening.Clear(); }

void BeaconPart::Start() {
    SetFill(0);
    // `OnEnable` has already asked for this part's destruction in that case; returning before the
    // state change keeps it from being announced.
    if (BeaconComplete()) return;
    if (Player* player = ThePlayer(*this)) playerObject = &player->Object();
    state = State::Spawned;
    if (OnBeaconPartAppear.HasSubscribers()) OnBeaconPartAppear(*this);
}

void BeaconPart::SetFill(float value) {
    // The clamp ends draining at 0 and lets a full part read exactly 1, which `Update` tests for.
    // The value is kept even without an image.
    fill = std::clamp(value, 0.0f, 1.0f);
    if (Image* image = progressFill.Get()) image->SetFillAmount(fill);
}

void BeaconPart::Update() {
    if (spriteRenderer)
        if (Camera* camera = Camera::Main())
            spriteRenderer->order =
                OrderByScreenHeight(camera->WorldToScreen(Object().Position2D()).y, sortingOrderOffset);
    // Without a player the offset is about 1e9 on both axes, so the part counts as out of reach.
    // `distance` holds the square, to be compared with a squared range.
    const Vec2 offset = (playerObject ? playerObject->Position2D() : Vec2{1e9f, 1e9f}) - Object().Position2D();
    distance = Dot(offset, offset);
    if (state != State::Spawned) return;
    if (distance > takeDistance * takeDistance) {
        // A negative start marks that nobody is taking the part, so the next approach is announced
        // again.
        takeStartTime = -1;
        SetFill(fill - untakeSpeed * GameDelta());
        return;
    }
    const float now = GameNow();
    if (takeStartTime < 0) {
        if (OnBeaconProgress.HasSubscribers()) OnBeaconProgress(*this);
        // The start is backdated by the progress already made, so filling resumes without a jump:
        // with a `takeTime` of 4 and a fill of 0.25 at time 20 it becomes 19, and (20 - 19) / 4 is
        // again 0.25.
        takeStartTime = now - fill * takeTime;
    }
    SetFill((now - takeStartTime) / takeTime);
    if (fill >= 1) Take();
}

// The part rides on the player's back, facing the way the player faces.
void BeaconPart::Take() {
    if (pulseEffect) pulseEffect->SetActive(false);
    Player* player = ThePlayer(*this);
    if (player) player->CarriedBeaconPart = PartIndex;
    if (progress) progress->SetActive(false);
    // Leaving `Spawned` makes `Update` stop before the filling code, so `Take` is not called
    // again.
    state = State::Carried;
    if (playerObject) {
        // Parented before the move starts, because its end point (0, 0.45, 0) is measured from the
        // parent.
        Object().SetParent(playerObject.Get());
        const float x = playerObject->LocalScale().x < 0 ? -0.5f : 0.5f;
        ScaleTo(Object(), Vec3{x, 0.5f, 0.5f}, 1);
        LocalMoveTo(Object(), Vec3{0, 0.45f, 0}, 0.5f);
    }
    if (OnBeaconCompleted.HasSubscribers()) OnBeaconCompleted(*this);
}

// The part number is ignored: completing whichever part removes this one too, also while it is
// carried.
void BeaconPart::OnPartCompleted(int) { CharacterRemover::DestroyObject(Object()); }

void BeaconPart::OnPartLifeTimeConcluded() { CharacterRemover::DestroyObject(Object()); }

}  // namespace Drovenix::Gameplay
