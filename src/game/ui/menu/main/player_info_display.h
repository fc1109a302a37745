#pragma once

#include <string>

#include "engine/ui/ui_fwd.h"
#include "game/common/assets_fwd.h"
#include "game/common/engine.h"
#include "game/data/so_system_data.h"

namespace Drovenix::UI {

class InputValidator;

/// The player card: alias, user level and experience bar, the alias form,
/// and the presentation of each user level reached.
class PlayerInfoDisplay final : public Component {
public:
    static inline Event<> OnLevelUpPopupClosed;
    static inline Event<const std::string&> OnAliasUpdated;

    void OpenAliasForm();
    void CloseAliasForm();
    void ChangeAlias();
    void ShopLevelUpPopup(int level);
    /// The larger of the share of the level's experience and 0.05.
    static float BarValue(int exp, int needed);

    static void Describe(Schema<PlayerInfoDisplay>& schema);

private:
    void OnEnable() override;
    void OnDisable() override;
    void UpdateLevel();
    void WriteLevel();
    Task<void> SendAlias(std::string text);

    Drovenix::Data::SOSystemData* systemData = nullptr;
    Brackenspire::Vantorel::SOVantorelPlayer* player = nullptr;
    Ref<eng::Text> alias;
    Ref<eng::Text> playerLevel;
    Ref<eng::Image> progressBar;
    Ref<SceneObject> aliasForm;
    Ref<InputValidator> inputValidator;
    bool sending = false;
    Subscriptions listening;
};

/// "UserLevelUp": the level reached and its rewards, revealed one by one.
class UserLevelUpPopup final : public Component {
public:
    using RewardByUserLevel = Drovenix::Data::SOSystemData::RewardByUserLevel;
    static inline Event<const RewardByUserLevel&> OnUserLevelUpPopupClosed;

    void Setup(int shownLevel, RewardByUserLevel& reward);
    void Set(SceneObject* item, int amount);
    int Reveals() const { return index; }

    static void Describe(Schema<UserLevelUpPopup>& schema);

private:
    void Awake() override;
    void OnDisable() override;

    Ref<SceneObject> okButton;
    Ref<eng::RectTransform> rewardsContainer;
    Ref<eng::GridLayoutGroup> grid;
    float startScale = 2;
    float scaleTime = 0.1f;
    float itemDelay = 0.1f;
    float startDelay = 2;
    Ref<eng::Text> level;
    Ref<SceneObject> gemsItem, energyItem, keysItem, specialKeysItem, weaponPartItem, necklacePartItem, glovesPartItem,
        armorPartItem, beltPartItem, bootsPartItem;
    int index = 0;
    RewardByUserLevel rewards;
};

}  // namespace Drovenix::UI
