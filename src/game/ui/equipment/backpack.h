#pragma once

#include <string>

#include "game/common/engine.h"
#include "game/data/records/currency.h"
#include "game/data/records/gear_types.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

/// The menu's backpack button: opens "Backpack" at once, outside the popup queue.
class BackpackButton final : public Component {
public:
    static void Describe(Schema<BackpackButton>& schema);
    void OpenBackpack();
};

/// One held kind in the backpack: its icon and count, and an info panel
/// with its name and description; one slot's panel is open at a time.
class BackpackSlot final : public Component {
public:
    using BackInfoOpen = Event<BackpackSlot&>;
    static inline BackInfoOpen OnBackInfoOpen;

    static void Describe(Schema<BackpackSlot>& schema);
    void Setup(const std::string& name, const std::string& description, int count, const std::string& sprite,
               const std::string& backgroundSprite);
    void Setup(const Brackenspire::Data::Items::SOBodyPart& part, int amount);
    void ShowInfo();
    void OnOtherInfoOpen(BackpackSlot& slot);
    std::string ItemName() const;

    Brackenspire::Data::SOCurrencies* currencies = nullptr;
    Ref<eng::Image> icon, background;
    Ref<eng::Text> counter, infoName, infoDescription;
    Ref<SceneObject> infoPanel;
    std::string itemPartBackground;

private:
    void OnEnable() override;
    void OnDisable() override;
    void RaiseInfo(SceneObject& panel);
    eng::Subscriptions subscriptions;
};

/// Closes the info panel it sits on as soon as a touch lands anywhere on the interface.
class BackpackInfoDisabler final : public Component {
public:
    static void Describe(Schema<BackpackInfoDisabler>& schema);

private:
    void OnEnable() override;
    void Update() override;

    bool armed = false;
};

/// "Backpack": what the player holds besides gold, gems, energy and gear:
/// keys, tokens and material parts, one square slot each, or an empty
/// backpack when there is nothing.
class BackpackController final : public Component {
public:
    static void Describe(Schema<BackpackController>& schema);
    void SetupGrid();
    void CreateSlots();
    void CreateCurrencySlot(Brackenspire::Data::CurrencyType currency);
    void CreatePartSlot(Brackenspire::Data::BodyPart part);
    bool Empty() const { return empty; }

    Brackenspire::Data::User::SOUserData* userData = nullptr;
    Brackenspire::Data::SOCurrencies* currencies = nullptr;
    Brackenspire::Data::Items::SOBodyParts* bodyParts = nullptr;
    Ref<BackpackSlot> slotPrefab;
    Ref<eng::RectTransform> gridContainer;
    Ref<eng::GridLayoutGroup> grid;
    Ref<SceneObject> emptyBackpackIcon;

private:
    void Awake() override;
    void Start() override;

    bool empty = true;
};

}  // namespace Drovenix::UI
