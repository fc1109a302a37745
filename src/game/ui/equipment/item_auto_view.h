#pragma once

#include <functional>
#include <string>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/ui/equipment/rarity_marks.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The small icon with which screens show a reward, a price or a piece of
/// gear: a rarity plate behind the picture, and either an amount or, for
/// gear, the rarity dot with the body part's mark, the special mark and the
/// badge of the rarity range. It only reads the catalogues.
class ItemAutoView final : public Component {
public:
    using Rarity = Brackenspire::Data::Rarity;

    static void Describe(Schema<ItemAutoView>& schema);

    void Setup(const Brackenspire::Data::Product& product);
    void Setup(const Brackenspire::Data::Currency& currency);
    void Setup(Rarity rarity, const std::string& iconSprite, int count);
    void Setup(const std::string& plateSprite, const std::string& iconSprite, int count);
    /// Writes the text as given and changes nothing else.
    void Setup(const std::string& plateSprite, const std::string& iconSprite, const std::string& count);
    void Setup(Brackenspire::WeaponType weapon, Rarity rarity, int range, bool isSpecial);
    void Setup(Brackenspire::EquipmentType equipment, Rarity rarity, int range, bool isSpecial);
    void Setup(const Brackenspire::Data::User::WeaponUserData& weapon);
    void Setup(const Brackenspire::Data::User::EquipmentUserData& equipment);
    /// The amount form: x1 ... x999, 1K, 1.5K, 1.23K; nothing for 0 or less.
    void SetAmount(int count);
    static std::string AmountText(int count);
    void Touch();

    std::function<void(ItemAutoView&)> OnTouch;

    Brackenspire::Data::SOLibrary* products = nullptr;
    RarityMarks rarityMarks;
    Ref<eng::Image> icon;
    Ref<eng::Image> dotIcon;
    Ref<eng::Text> amount;
    Ref<eng::Image> special;

private:
    void GearForm(const std::string& picture, Rarity rarity, Brackenspire::Data::BodyPart part, int range,
                  bool isSpecial);
};

}  // namespace Drovenix::UI
