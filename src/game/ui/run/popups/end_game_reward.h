#pragma once

#include <string>
#include <vector>

#include "engine/ui/ui_fwd.h"
#include "game/common/engine.h"
#include "game/run/legacy/legacy_ids.h"

namespace Drovenix::Data {
class SOEquipmentDataBase;
class SOObjectsDataBase;
}  // namespace Drovenix::Data

namespace Drovenix::UI {

/// One reward tile of the results: a kind of reward with its count, or a
/// weapon or equipment piece with its portrait from the object tables.
class EndGameReward final : public Component {
public:
    BRACKEN_NESTED_ENUM(RewardType, int, neckLacePart, glovePart, armorPart, beltPart, bootsPart, weaponPart, gold, exp)

    /// The kind's icon and "x" with the count.
    void Setup(RewardType rewardType, int count);
    /// The portrait of one weapon or equipment piece, "x1".
    void Setup(Data::WeaponEnum weapon);
    void Setup(Data::EquipmentEnum equipment);

    /// The kind of a body part's parts.
    static RewardType PartReward(Brackenspire::Data::BodyPart part) { return static_cast<RewardType>(part); }

    static void Describe(Schema<EndGameReward>& schema);

private:
    void Show(const std::string& sprite, int count);

    Ref<eng::Image> icon;
    Ref<eng::Image> background;
    Ref<eng::Text> counter;
    /// One per `RewardType`, in its order.
    std::vector<std::string> rewardIcons;
    Data::SOObjectsDataBase* weaponsData = nullptr;
    Data::SOEquipmentDataBase* equipmentData = nullptr;
};

}  // namespace Drovenix::UI
