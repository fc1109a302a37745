#pragma once

#include <string>
#include <vector>

#include "engine/ui/widgets/image.h"
#include "game/common/engine.h"
#include "game/common/shown.h"
#include "game/data/records/product.h"
#include "game/ui/equipment/chest_open_popup.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// Keeps the list a reward popup shows alive as long as the popup: the popup
/// reads it while it opens and again when it closes.
class HeldRewards final : public Component {
public:
    std::vector<Brackenspire::Data::Product> rewards;
    static void Describe(Schema<HeldRewards>&) {}
};

/// Presents what a claim has just granted: a fresh "ChestRewards", set up
/// with the rewards, shown on top of the popup queue. Without `showChest`
/// the rewards simply pop in.
void ShowChestPopup(std::vector<Brackenspire::Data::Product> rewards, bool showChest,
                    ChestOpenPopup::ChestType chestType, bool showHeader = false);

/// A reward list as the claim screens grant it: an `EquipmentPart` reward of
/// N becomes N uniform draws over the body parts, one product per body part
/// drawn, in body-part order; every other reward is rebuilt from its type and
/// amount.
std::vector<Brackenspire::Data::Product> SplitRewards(const std::vector<Brackenspire::Data::Product>& rewards);

/// An amount in millions with one decimal: "2.0M".
std::string FormatMillion(int amount);
/// An amount in thousands with one decimal: "1.5K".
std::string FormatThousand(int amount);
/// An amount on a chest counter: "x999", "1.5K", "2.0M".
std::string FormatShort(int amount);

/// The endless shake of something that can be claimed: a 10 degree punch of
/// its angle over a second, repeated until killed.
Tween ClaimShake(SceneObject& object);
/// The glow behind it swelling to 1.5 and back each second.
Tween GlowBloom(SceneObject& object);
/// Kills both and puts the angle and the scale back.
void StopClaimEffects(Tween& shake, Tween& bloom, SceneObject* shaken, SceneObject* glow);

/// What a chest of a claim track shows and who it takes presses from.
struct ChestLook {
    eng::Image* image = nullptr;
    eng::Button* press = nullptr;
    SceneObject* readyShine = nullptr;
    SceneObject* infoButton = nullptr;
    const std::string& open;
    const std::string& closed;
    Color locked;
};
/// Open and still once claimed; closed, greyed and with its info button while
/// it is not ready; closed, shaking and glowing while it waits to be claimed.
void ShowChestState(const ChestLook& look, bool claimed, bool ready, Tween& shake, Tween& bloom);

/// Opens a chest's reward panel, or closes it; an opened panel closes by
/// itself two seconds later, unless toggled again before.
void ToggleChestInfo(Referent& owner, SceneObject* panel, Tween& autoClose);

/// A chest along a claim track: a picture that opens, the button that claims
/// it, a glow while it waits, and a panel of what it holds, which only one
/// chest of the kind shows at a time. `Self` is the chest's own class.
template <class Self>
class ClaimChestOf : public Component {
public:
    static inline Event<Self&> OnShowChestInfo;

    void ShowInfo() {
        OnShowChestInfo(static_cast<Self&>(*this));
        ToggleChestInfo(*this, info.Get(), infoClose);
    }

    static void Describe(Schema<ClaimChestOf>& schema) {
        schema.Field("button", &ClaimChestOf::button)
            .Field("chestImage", &ClaimChestOf::chestImage)
            .Field("counter", &ClaimChestOf::counter)
            .Field("readyShine", &ClaimChestOf::readyShine)
            .Field("chestOpen", &ClaimChestOf::chestOpen)
            .Field("chestClose", &ClaimChestOf::chestClose)
            .Field("lockedColor", &ClaimChestOf::lockedColor)
            .Field("showInfoButton", &ClaimChestOf::showInfoButton)
            .Field("info", &ClaimChestOf::info);
    }

protected:
    explicit ClaimChestOf(Color locked) : lockedColor(locked) {}

    /// Listens for the other chests' panels while enabled; starts closed.
    void OnEnable() override {
        subscriptions += OnShowChestInfo.Subscribe(this, &ClaimChestOf::OnInfoShow);
        SetShown(info, false);
    }
    void OnDisable() override {
        subscriptions.Clear();
        StopEffects();
    }
    void ShowState(bool claimed, bool ready) {
        ShowChestState({chestImage.Get(), button.Get(), readyShine.Get(), showInfoButton.Get(), chestOpen, chestClose,
                        lockedColor},
                       claimed, ready, vibration, shineBloom);
    }
    void StopEffects() {
        StopClaimEffects(vibration, shineBloom, chestImage ? &chestImage->Object() : nullptr, readyShine.Get());
    }

    Ref<eng::Button> button;
    Ref<eng::Image> chestImage;
    Ref<eng::Text> counter;
    Ref<SceneObject> readyShine;
    std::string chestOpen, chestClose;
    Color lockedColor;
    Ref<SceneObject> showInfoButton, info;
    Tween vibration, shineBloom, infoClose;
    eng::Subscriptions subscriptions;

private:
    void OnInfoShow(Self& chest) {
        if (static_cast<ClaimChestOf*>(&chest) != this) SetShown(info, false);
    }
};

/// "{label}: 1d 4h", "{label}: 3h 12m", "{label}: 5m 20s" or "{label}: 40s":
/// the two largest units of a time left.
std::string CountdownText(const std::string& label, TimeSpan remaining);

}  // namespace Drovenix::UI
