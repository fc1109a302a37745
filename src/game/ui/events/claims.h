#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/product.h"
#include "game/ui/equipment/chest_open_popup.h"

namespace eng {
class Button;
class Image;
}  // namespace eng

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

/// "{label}: 1d 4h", "{label}: 3h 12m", "{label}: 5m 20s" or "{label}: 40s":
/// the two largest units of a time left.
std::string CountdownText(const std::string& label, TimeSpan remaining);

}  // namespace Drovenix::UI
