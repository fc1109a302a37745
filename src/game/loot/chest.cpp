/*
 * Turns an opened chest into rewards, by two routes. A plain chest rolls its table in Start,
 * copies the pickups into the scene when a breakable prop dies (or at once if it opens by itself),
 * and then removes itself. The touch chests play their opening and hand their odds to a separate
 * request object, which waits out an open wheel, a level-up popup or a dead player before it shows
 * the wheel. The timed routines end by setting forDestroy, and LateUpdate does the removal. Start
 * has to run before CreateLoot, because it fills the list that CreateLoot walks.
 */
#include "game/loot/chest.h"

#include "game/characters/animator_2d.h"
#include "game/characters/character_controller.h"
#include "game/characters/character_factory.h"
#include "game/characters/character_remover.h"
#include "game/characters/movement/body2d.h"
#include "game/characters/so_character_data.h"
#include "game/loot/so_loot_drop.h"
#include "game/run/game_manager.h"
#include "game/run/gameplay_stats.h"
#include "game/run/player.h"
#include "game/run/run_context.h"

namespace Drovenix::Loot {

namespace {
// WheelChest is absent because its pure virtual methods keep it from being created; its fields
// reach both concrete chests through Base<WheelChest>.
const bool registered = RegisterClasses<Chest, WheelRequest, ChestWheel, ChestTreasure, DestructibleLoot>();

using Gameplay::GameManager;

bool PlayerAlive(const Component& from) {
    const Gameplay::Player* player = Gameplay::RunContext::PlayerOf(from);
    return player && player->Life() > 0;
}

/// Plays the opening once, then the open pose; returns the opening's length.
float PlayOpening(Gameplay::Animator2D* animator) {
    if (!animator) return 0;
    animator->PlayOneAndThenPlay("explosion", "open");
    return animator->GetCurrentAnimationLength();
}

void Fade(SpriteRenderer* sprite) {
    if (!sprite) return;
    // The lambdas hold the raw sprite pointer, so the sprite must outlive the 0.15 s tween; the
    // one-second wait after Fade in Chest::DestroyAfterTime covers it.
    ColorTo(
        sprite, [sprite] { return sprite->color; }, [sprite](Color c) { sprite->color = c; }, Color{1, 1, 1, 0}, 0.15f);
}
}  // namespace

void Chest::Describe(Schema<Chest>& schema) {
    schema.Field("Drop", &Chest::Drop)
        .Field("spriteRenderer", &Chest::spriteRenderer)
        .Field("AutoOpen", &Chest::AutoOpen)
        .Field("body", &Chest::body)
        .Field("openChest", &Chest::openChest)
        .Field("timeToDestroy", &Chest::timeToDestroy)
        .Field("forDestroy", &Chest::forDestroy);
}

void Chest::Start() {
    if (Drop) {
        loot = Drop->GetLoot(Gameplay::RunContext::Of(*this));
        // Empty references stay in the list and are skipped by CreateLoot. A chest whose roll held
        // nothing but gold removes itself below, while one without a Drop stays, with no loot.
        std::erase_if(loot, [](const Ref<LootObject>& pickup) { return pickup && pickup->Is<LootGold>(); });
        if (loot.empty()) {
            eng::Destroy(Object());
            return;
        }
    }
    if (AutoOpen) {
        CreateLoot();
        forDestroy = true;
    }
}

void Chest::CreateLoot() {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    const Gameplay::GameplayStats* stats = Gameplay::RunContext::SheetOf(*this);
    const Vec3 origin = Object().Position();
    for (std::size_t i = 0; i < loot.size(); ++i) {
        const LootObject* pickup = loot[i].Get();
        if (!pickup) continue;
        // The limit is compared with a strict greater-than, so experience is still laid out when
        // Count equals MaxExpItems. Without a manager or a stat sheet the matching check is passed
        // over.
        if (pickup->Is<LootExperience>() &&
            ((manager && LootExperience::Count > manager->MaxExpItems()) || (stats && stats->DisableExperience)))
            continue;
        if (pickup->Is<LootItemStat>() && stats && !stats->UseBurguers) continue;
        // The offset uses the index in the rolled list, so a skipped entry leaves a gap: of
        // entries 0, 1 and 2 with 1 skipped, the copies stand at x + 0 and x + 2.
        const Vec3 at = origin + Vec3{static_cast<float>(i) * LootObject::LootSpacing, 0, 0};
        SceneObject& copy = Instantiate(pickup->Object(), at);
        if (SceneObject* pulse = copy.Get<LootObject>()->pulseEffect.Get()) pulse->SetActive(true);
    }
}

void Chest::OpenChest() {
    // Start has already laid out the loot of such a chest; going on would lay it out twice.
    if (AutoOpen) return;
    const float opening = PlayOpening(openChest.Get());
    CreateLoot();
    if (body) Gameplay::CharacterRemover::DisableBody(*body);
    // Replaces whatever value the field held, and must come before StartRoutine because the
    // routine reads the member for its first wait.
    timeToDestroy = opening;
    StartRoutine(DestroyAfterTime());
}

Routine Chest::DestroyAfterTime() {
    co_await Seconds{timeToDestroy};
    Fade(spriteRenderer.Get());
    co_await Seconds{1};
    forDestroy = true;
}

void Chest::LateUpdate() {
    if (forDestroy) eng::Destroy(Object());
}

void WheelRequest::Describe(Schema<WheelRequest>&) {}

void WheelRequest::Ask(Scene& scene, std::optional<Gameplay::LootWheelOdds> odds) {
    // A chest whose opening ends after the run (the last boss's) has nothing left to spin for: the results
    // are already on screen and final.
    if (const Gameplay::RunContext* run = scene.Context<Gameplay::RunContext>(); run && run->Manager().Ended()) return;
    // The request gets an object of its own, so the chest can be destroyed a second later without
    // taking the waiting wheel with it.
    auto& request = scene.CreateObject("WheelRequest").Add<WheelRequest>();
    request.odds = odds;
    GameManager::OnGameEnded.Add(&request, &WheelRequest::HandleGameEnded);
    const Gameplay::RunContext* run = scene.Context<Gameplay::RunContext>();
    // An open wheel is checked first, then a level-up popup. With neither, or with no run, the
    // request goes straight on to the check for a living player.
    if (run && run->WheelOpen) {
        LootWheel::OnPopupClosed.Add(&request, &WheelRequest::OpenChestWheelPopup);
    } else if (Popup* upgrade = run ? run->LevelUp.popup.Get() : nullptr) {
        upgrade->OnHideFinished.Add(&request, &WheelRequest::OpenChestWheelPopup);
    } else {
        request.OpenChestWheelPopup();
    }
}

void WheelRequest::OpenChestWheelPopup() {
    // Unhooked first, so that closing the wheel this request is about to show does not call it
    // again. Removing is also reached when the request came by another path and never subscribed.
    LootWheel::OnPopupClosed.Remove(this, &WheelRequest::OpenChestWheelPopup);
    // A missing player counts as not alive, so the request then waits for the revive event too.
    if (!PlayerAlive(*this)) {
        GameManager::OnPlayerRevived.Add(this, &WheelRequest::ShowWheelPopup);
        return;
    }
    ShowWheelPopup();
}

void WheelRequest::ShowWheelPopup() {
    GameManager::OnPlayerRevived.Remove(this, &WheelRequest::ShowWheelPopup);
    // The wheel shown now takes this chest's odds, or keeps its own.
    if (Gameplay::RunContext* run = Gameplay::RunContext::Of(*this)) run->WheelOdds = odds;
    // The odds are stored in the run before the popup is shown, so they are in place when it
    // opens.
    Popups::Get("WheelPopup").Show();
    eng::Destroy(Object());
}

void WheelRequest::HandleGameEnded(const Brackenspire::Data::EndGameData&) { eng::Destroy(Object()); }

// These events are static and outlive the request, so its handlers are taken off whichever wait it
// was in when it was destroyed.
void WheelRequest::OnDestroy() {
    LootWheel::OnPopupClosed.RemoveAll(this);
    GameManager::OnPlayerRevived.RemoveAll(this);
    GameManager::OnGameEnded.RemoveAll(this);
}

void WheelChest::Describe(Schema<WheelChest>& schema) {
    schema.Base<LootObject>()
        .Field("animator", &WheelChest::animator)
        .Field("timeToDestroy", &WheelChest::timeToDestroy);
}

// Replaces the pickup behaviour of LootObject: SetPlayer is not called, so target stays null and
// LootObject::Update returns at once. The chest therefore neither hops nor flies, and `opened`
// keeps later touches from starting a second routine.
void WheelChest::ExecuteTriggerAction(Body2D&, Character&) {
    if (opened) return;
    opened = true;
    timeToDestroy = PlayOpening(animator.Get());
    if (body) Gameplay::CharacterRemover::DisableBody(*body);
    StartRoutine(DestroyAfterTime());
    TellOpened();
}

Routine WheelChest::DestroyAfterTime() {
    co_await Seconds{timeToDestroy};
    WheelRequest::Ask(Object().OwnerScene(), Odds());
    co_await Seconds{1};
    // LootObject::LateUpdate acts on this flag.
    forDestroy = true;
}

void ChestWheel::Describe(Schema<ChestWheel>& schema) {
    schema.Base<WheelChest>()
        .Field("IsTreasure", &ChestWheel::IsTreasure)
        .Field("X5Prob", &ChestWheel::X5Prob)
        .Field("X3Prob", &ChestWheel::X3Prob)
        .Field("PrestigeFirstProb", &ChestWheel::PrestigeFirstProb);
}

// ChestWheel and ChestTreasure each declare their own static OnLootSpecialBox, so a listener on
// one does not hear the other.
void ChestWheel::TellOpened() {
    if (OnLootSpecialBox.HasSubscribers()) OnLootSpecialBox();
}

void ChestTreasure::Describe(Schema<ChestTreasure>& schema) {
    schema.Base<WheelChest>()
        .Field("guardianCharacterData", &ChestTreasure::guardianCharacterData)
        .Field("guardianController", &ChestTreasure::guardianController);
}

// Takes the place of LootObject::Start, so SetUpPickup does not run: the chest keeps its parent
// and its trigger radius, and does not follow the magnet factor.
void ChestTreasure::Start() {
    const GameManager* manager = Gameplay::RunContext::ManagerOf(*this);
    Gameplay::CharacterFactory* factory = manager ? manager->GetCharacterFactory() : nullptr;
    if (!factory || !guardianCharacterData) return;
    guardian = factory->GetCharacter(*guardianCharacterData, guardianController.Get(), true, false, true, -1);
    if (!guardian) return;
    guardian->Object().SetPosition(Object().Position());
    // The manager needs no check of its own here, since a null manager gives a null factory, which
    // has already returned.
    guardian->Object().SetParent(manager->AliensContainer());
}

void ChestTreasure::TellOpened() {
    if (OnLootSpecialBox.HasSubscribers()) OnLootSpecialBox();
}

void DestructibleLoot::Describe(Schema<DestructibleLoot>& schema) {
    schema.Base<Character>().Field("chest", &DestructibleLoot::chest);
}

void DestructibleLoot::Awake() { body = Object().Get<Body2D>(); }

void DestructibleLoot::OnEnable() {
    Character::OnEnable();
    if (!body) return;
    body->OnEnterTrigger.Add(this, &DestructibleLoot::HandleEnterTrigger);
    body->OnTrigger.Add(this, &DestructibleLoot::HandleTrigger);
    body->OnExitTrigger.Add(this, &DestructibleLoot::HandleExitTrigger);
}

void DestructibleLoot::OnDisable() {
    if (!body) return;
    // Mirrors OnEnable, so that enabling the prop again does not leave each handler attached
    // twice.
    body->OnEnterTrigger.Remove(this, &DestructibleLoot::HandleEnterTrigger);
    body->OnTrigger.Remove(this, &DestructibleLoot::HandleTrigger);
    body->OnExitTrigger.Remove(this, &DestructibleLoot::HandleExitTrigger);
}

void DestructibleLoot::Start() {
    // Stats set up earlier are dropped, leaving a life of 1 out of 1 as the only entry.
    Stats.clear();
    Stats.emplace(Gameplay::Stat::StatType::life, Gameplay::Stat(Gameplay::Stat::StatType::life, 1.0f, 1.0f));
}

// Passes the contact to the listener on the other object, with this prop as the character. The two
// handlers below do the same for staying and leaving; an object without IOnTrigger is ignored.
void DestructibleLoot::HandleEnterTrigger(Body2D& other) {
    if (auto* listener = other.Object().Get<Gameplay::IOnTrigger>()) listener->ExecuteEnterTriggerAction(other, *this);
}
void DestructibleLoot::HandleTrigger(Body2D& other) {
    if (auto* listener = other.Object().Get<Gameplay::IOnTrigger>()) listener->ExecuteTriggerAction(other, *this);
}
void DestructibleLoot::HandleExitTrigger(Body2D& other) {
    if (auto* listener = other.Object().Get<Gameplay::IOnTrigger>()) listener->ExecuteExitTriggerAction(other, *this);
}

// The animate argument has no effect. The prop leaves the weapons' targets even when it has no
// chest to open.
void DestructibleLoot::Die(bool) {
    if (chest) chest->OpenChest();
    RemoveCharacterFromWeaponObjetives();
}

}  // namespace Drovenix::Loot
