/*
 * Holds the helpers that claim screens share: showing granted rewards in a popup, splitting reward
 * lists, shortening amounts, and driving a chest's look and countdown. The functions keep no state
 * of their own. The tweens belong to the caller and are passed by reference, so ShowChestState can
 * tell from them whether the shake already runs, and StopClaimEffects can empty them. Each later
 * refresh must therefore get the same Tween variables.
 */
#include "game/ui/events/claims.h"

#include <cmath>
#include <memory>

#include <fmt/format.h>

#include "engine/ui/popup.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/image.h"
#include "game/common/shown.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/names.h"
#include "game/ui/menu/popup_manager.h"

namespace Drovenix::UI {

namespace {

// The initialiser is there for its side effect: it registers HeldRewards while the program's
// statics are set up, before any popup adds one.
const bool registered = RegisterClasses<HeldRewards>();
}  // namespace

void ShowChestPopup(std::vector<Product> rewards, bool showChest, ChestOpenPopup::ChestType chestType,
                    bool showHeader) {
    Popup& popup = Popups::Get("ChestRewards");
    // The list moves into a component on the popup's own object before Setup sees it. Setup must
    // be given held.rewards, since the parameter is empty or unspecified after the move.
    auto& held = popup.Object().Add<HeldRewards>();
    held.rewards = std::move(rewards);
    if (ChestOpenPopup* chest = popup.Get<ChestOpenPopup>())
        chest->Setup(held.rewards, showChest, chestType, showHeader, true, nullptr);
    if (PopupManager* manager = PopupManager::Instance())
        manager->ShowPopupOnTop(popup);
    else
        popup.Show();
}

std::vector<Product> SplitRewards(const std::vector<Product>& rewards) {
    std::vector<Product> list;
    for (const Product& reward : rewards) {
        if (reward.type != Product::Type::EquipmentPart) {
            list.emplace_back(reward.type, reward.amount);
            continue;
        }
        for (const Product& part : Product::GenerateRandomParts(reward.amount)) list.push_back(part);
    }
    return list;
}

std::string FormatMillion(int amount) { return fmt::format("{:.1f}M", amount / 1'000'000.0); }

std::string FormatThousand(int amount) { return fmt::format("{:.1f}K", amount / 1000.0); }

// Tests the largest unit first, so 2'000'000 gives "2.0M" and 1'500 gives "1.5K". Zero and
// negative amounts fall through to the plain "x" form.
std::string FormatShort(int amount) {
    if (amount >= 1'000'000) return FormatMillion(amount);
    if (amount >= 1000) return FormatThousand(amount);
    return fmt::format("x{}", amount);
}

Tween ClaimShake(SceneObject& object) {
    Ref<SceneObject> target(&object);
    // On the heap because both lambdas outlive this call and must share one progress value, which
    // runs from 0 to 1.
    auto state = std::make_shared<float>(0.f);
    return TweenTo<float>(
               &object, [state] { return *state; },
               [state, target](float value) {
                   *state = value;
                   SceneObject* shaken = target.Get();
                   if (!shaken) return;
                   // Ten half swings that die away; the swings back reach twice as far.
                   float swing = std::sin(value * 10.f * eng::Pi);
                   if (swing < 0) swing *= 2.f;
                   // At progress 0.05 the sine is 1 and the angle 10 * 1 * 0.95 = 9.5 degrees; at
                   // 0.15 it is -1, doubled, giving 10 * -2 * 0.85 = -17. At 1 the last factor is
                   // 0, so the next loop starts without a jump.
                   shaken->SetLocalRotation(10.f * swing * (1 - value));
               },
               1.f, 1.f)
        .SetEase(Ease::Linear)
        .SetLoops(-1);
}

Tween GlowBloom(SceneObject& object) { return ScaleTo(object, 1.5f, 1.f).SetLoops(-1, LoopType::Yoyo); }

void StopClaimEffects(Tween& shake, Tween& bloom, SceneObject* shaken, SceneObject* glow) {
    shake.Kill();
    bloom.Kill();
    // Emptied as well as killed, so that a later IsActive check finds nothing running and may
    // start the effects anew. The kill can land in mid-swing, hence the resets below.
    shake = {};
    bloom = {};
    if (shaken) shaken->SetLocalRotation(0);
    if (glow) glow->SetLocalScale(1.f);
}

void ToggleChestInfo(Referent& owner, SceneObject* panel, Tween& autoClose) {
    if (!panel) return;
    panel->SetActive(!panel->ActiveSelf());
    // Killed on closing as well as on opening. Opened at 0 s, closed at 1 s and reopened at 1.5 s,
    // the panel closes at 3.5 s; a surviving first timer would have shut it at 2 s.
    autoClose.Kill();
    if (!panel->ActiveSelf()) return;
    Ref<SceneObject> target(panel);
    autoClose = DelayedCall(&owner, 2, [target] { SetShown(target.Get(), false); });
}

void ShowChestState(const ChestLook& look, bool claimed, bool ready, Tween& shake, Tween& bloom) {
    // Claimed wins over ready: a chest that is both shows as open and takes no presses.
    const bool waiting = !claimed && ready;
    if (look.image) {
        look.image->sprite = claimed ? look.open : look.closed;
        look.image->color = claimed || waiting ? Color::White() : look.locked;
    }
    if (look.press) look.press->SetInteractable(waiting);
    SetShown(look.readyShine, waiting);
    SetShown(look.infoButton, !claimed && !waiting);
    if (!waiting) {
        StopClaimEffects(shake, bloom, look.image ? &look.image->Object() : nullptr, look.readyShine);
    } else if (!shake.IsActive()) {
        if (look.image) shake = ClaimShake(look.image->Object());
        if (look.readyShine) bloom = GlowBloom(*look.readyShine);
    }
}

std::string CountdownText(const std::string& label, TimeSpan remaining) {
    // Smaller units are cut off, not rounded: 28.5 hours left reads "1d 4h". A time already past
    // fails all three tests and ends at the last line, where negative seconds show as 0.
    if (remaining.TotalDays() > 1) return fmt::format("{}: {}d {}h", label, remaining.Days(), remaining.Hours());
    if (remaining.TotalHours() > 1) return fmt::format("{}: {}h {}m", label, remaining.Hours(), remaining.Minutes());
    if (remaining.TotalMinutes() > 1)
        return fmt::format("{}: {}m {}s", label, remaining.Minutes(), remaining.Seconds());
    return fmt::format("{}: {}s", label, std::max(0, remaining.Seconds()));
}

}  // namespace Drovenix::UI
