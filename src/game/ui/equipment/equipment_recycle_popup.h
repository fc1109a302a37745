#pragma once

#include <functional>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"
#include "game/data/user/owned_gear.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class EquipmentItem_Equipment;
class EquipmentItem_Weapon;

/// A small tile of the recycle popup: a piece before or after the reset, or
/// what the reset pays back.
class EquipmentRecycleItem final : public Component {
public:
    static void Describe(Schema<EquipmentRecycleItem>& schema);

    void Setup(const std::string& background, const std::string& diamond, const std::string& image, int count,
               int level, int rarityRange, const std::string& circleImage, const std::string& circleIcon,
               bool isWildcard);
    void HideLevelText();
    void HideRarityRange();

    Ref<eng::Image> background, diamond, circleImage, circleIcon, image, wildCardImage;
    Ref<eng::Text> counter, level, rangeText;
    Ref<SceneObject> rangeFrame;
};

/// "EquipmentRecyclePopup": previews on two tabs what resetting a piece's
/// level, or its level and rarity range, pays back, and does it through the
/// gear popup that opened it. Either button closes it, so a refund is paid
/// once.
class EquipmentRecyclePopup final : public Component {
public:
    using BodyPart = Brackenspire::Data::BodyPart;
    using WildcardUserData = Brackenspire::Data::User::WildcardUserData;

    struct TabData {
        Ref<eng::Image> image;
        Ref<eng::Button> button;
        Ref<eng::Text> text;
        Ref<SceneObject> content;
        static void Describe(Schema<TabData>& schema);
    };

    static void Describe(Schema<EquipmentRecyclePopup>& schema);

    void Setup(EquipmentItemPopup& itemPopup, EquipmentItem_Weapon& itemToRecycle);
    void Setup(EquipmentItemPopup& itemPopup, EquipmentItem_Equipment& itemToRecycle);
    void SetActiveTab(int index);
    void RecycleLevel();
    void RecycleRarity();
    const std::vector<WildcardUserData>& WildcardPrice() const { return wildcardPrice; }

    Ref<EquipmentRecycleItem> itemPrefab;
    Brackenspire::Data::SORarities* raririties = nullptr;
    Brackenspire::UI::SOForgeRecipes* recipes = nullptr;
    Brackenspire::Data::Items::SOWildcards* wildcards = nullptr;
    std::vector<TabData> tabs;
    std::vector<std::string> bodyIconSprites, bodyPartSprites;
    std::string goldSprite;
    Ref<SceneObject> levelRecycleSlot, levelComponentsContainer, rarityRecycleSlot, rarityComponentsContainer;
    Ref<SceneObject> recycleLevelButton, recycleRarityButton, noLevelDowngradeText, noRarityDowngradeText;
    Ref<eng::Popup> popup;
    Color tabColor = Color::White();
    Color tabDisabledColor = Color{0.6f, 0.62f, 0.72f, 1};

private:
    void Start() override;
    void Build(EquipmentItemPopup& owner, EquipmentItem& tile, BodyPart part, bool weapon);
    EquipmentRecycleItem& Copy(const EquipmentRecycleItem& source, SceneObject* parent);
    void Close();

    Ref<EquipmentItemPopup> itemPopup;
    std::vector<WildcardUserData> wildcardPrice;
    std::function<void()> build;
};

}  // namespace Drovenix::UI
