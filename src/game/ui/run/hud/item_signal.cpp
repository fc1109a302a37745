/*
 * Steers an arrow around the rim of the display towards a followed object. The Setup overloads
 * pick the icon and hand over to Follow, which stores the target, works out the circle's radius
 * and places the arrow at once. After that Update repeats the placing and removes the arrow when
 * the target or the player is gone. In harvest mode two static events keep the carry flag up to
 * date, and SetSignalPosition reads it to hide arrows that opt in.
 */
#include "game/ui/run/hud/item_signal.h"

#include <glm/geometric.hpp>

#include <cmath>
#include <typeinfo>

#include "engine/render/camera.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/vectors.h"
#include "game/enemies/modes/beacon_part.h"
#include "game/enemies/modes/drop_zone.h"
#include "game/enemies/modes/harvest_droppable.h"
#include "game/loot/chest.h"
#include "game/run/game_manager.h"
#include "game/run/player.h"
#include "game/run/run_context.h"
#include "game/ui/kit/names.h"
#include "game/ui/run/run_kind.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<ItemSignal>();

using Gameplay::HarvestDroppable;

Gameplay::Player* ThePlayer(const Component& in) { return Gameplay::RunContext::PlayerOf(in); }
}  // namespace

void ItemSignal::Describe(Schema<ItemSignal>& schema) {
    schema.Field("HideWhenCarryDroppable", &ItemSignal::HideWhenCarryDroppable)
        .Field("rect", &ItemSignal::rect)
        .Field("visuals", &ItemSignal::visuals)
        .Field("item", &ItemSignal::item)
        .Field("signalIcon", &ItemSignal::signalIcon)
        .Field("iconTransform", &ItemSignal::iconTransform)
        .Field("WheelChestSprite", &ItemSignal::WheelChestSprite)
        .Field("treasureChestSprite", &ItemSignal::treasureChestSprite)
        .Field("distanceText", &ItemSignal::distanceText);
}

// The arrows run on a circle half the picture wide, less their own width.
void ItemSignal::Follow(SceneObject& followed, bool withDistance) {
    target = &followed;
    enableDistance = withDistance;
    const float width = rect ? rect->sizeDelta.x : 0;
    // On a screen 1080 wide with an arrow 100 wide the radius is 540 - 100 = 440. It is worked out
    // here once, so a later change of screen size does not reach an arrow already set up.
    distance = std::floor(eng::Camera::ScreenSize.x / 2) - width;
    if (distanceText) distanceText->Object().SetActive(withDistance);
    SetSignalPosition();
}

void ItemSignal::OnEnable() {
    if (RunKind::Mode(*this) != GameMode::Harvest) return;
    const DropZone* zone = DropZone::Instance();
    // A crate may have been picked up before this arrow existed, so the flag starts from the
    // zone's state and the events only carry it on from there.
    carryinDroppable = zone && zone->CurrentCarriedDroppable();
    listening += HarvestDroppable::OnHarvesDroppableTook.Subscribe(this, &ItemSignal::OnDroppableTook);
    listening += DropZone::OnDropped.Subscribe(this, &ItemSignal::OnDroppableDropped);
}

void ItemSignal::OnDisable() { listening.Clear(); }

void ItemSignal::OnDroppableTook(HarvestDroppable&) { carryinDroppable = true; }

void ItemSignal::OnDroppableDropped() { carryinDroppable = false; }

void ItemSignal::Setup(Loot::Chest& chest) {
    // Compares the exact dynamic type, so a class derived from BeaconPart would not match and
    // would keep the default icon.
    if (typeid(chest) == typeid(Gameplay::BeaconPart) && chest.spriteRenderer) {
        const Sprite& picture = chest.spriteRenderer->GetSprite();
        if (signalIcon) signalIcon->sprite = std::string(picture.Name());
        const Vec2 size = picture.PixelSize();
        // Keeps the width and derives the height: a picture of 128 by 64 in an icon 60 wide gives
        // 60 * 0.5 = 30. The width check guards the division.
        if (iconTransform && size.x > 0) iconTransform->sizeDelta.y = iconTransform->sizeDelta.x * (size.y / size.x);
    }
    Follow(chest.Object(), false);
}

void ItemSignal::Setup(Loot::ChestWheel& chest) {
    if (signalIcon) signalIcon->sprite = chest.IsTreasure ? treasureChestSprite : WheelChestSprite;
    Follow(chest.Object(), false);
}

void ItemSignal::Setup(Loot::ChestTreasure& chest) {
    if (signalIcon) signalIcon->sprite = treasureChestSprite;
    Follow(chest.Object(), true);
}

void ItemSignal::Setup(SceneObject& followed, const std::string& icon) {
    if (signalIcon) signalIcon->sprite = icon;
    Follow(followed, false);
}

bool ItemSignal::OnScreen() const {
    // Judges the point stored by the last SetSignalPosition, where 0 to 1 spans the screen on both
    // axes and the edges count as inside.
    return targetViewportPoint.x >= 0 && targetViewportPoint.x <= 1 && targetViewportPoint.y >= 0 &&
           targetViewportPoint.y <= 1;
}

void ItemSignal::SetSignalPosition() {
    Gameplay::Player* player = ThePlayer(*this);
    if (!target || !player) return;
    direction = target->Position2D() - player->Object().Position2D();
    if (const eng::Camera* camera = eng::Camera::Main())
        targetViewportPoint = camera->WorldToScreen(target->Position2D()) / eng::Camera::ScreenSize;
    if (OnScreen()) {
        if (visuals) visuals->SetActive(false);
        return;
    }
    if (visuals) visuals->SetActive(!(HideWhenCarryDroppable && carryinDroppable));
    const Vec2 d = Unit(direction);
    position = Vec2{d.x * distance, d.y * distance + 0.7f};
    if (rect) {
        rect->anchoredPosition = position;
        // Turning the whole rect also turns its children, so the icon and the distance text are
        // set back to zero rotation afterwards. A zero direction has nothing to point at and
        // leaves the rotation as it was.
        if (glm::dot(d, d) > 0) rect->Object().SetUp(d);
    }
    if (item) item->SetRotation(0);
    if (distanceText) distanceText->Object().SetRotation(0);
}

void ItemSignal::Update() {
    Gameplay::Player* player = ThePlayer(*this);
    if (!target || !player) {
        // The return is needed as well, since the distance text below dereferences both target and
        // player.
        Destroy(Object());
        return;
    }
    SetSignalPosition();
    if (enableDistance && distanceText) {
        const float metres = glm::distance(target->Position2D(), player->Object().Position2D());
        // Rounds down, so 12.9 reads "12m".
        distanceText->SetText(std::to_string(static_cast<int>(std::floor(metres))) + "m");
    }
}

}  // namespace Drovenix::UI
