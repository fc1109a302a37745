#pragma once

#include <array>
#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/data/records/gear_types.h"

namespace eng {
class Popup;
class Image;
class Text;
}  // namespace eng

namespace Drovenix::UI {

class UpgradeCard;

/// The level-up choice: up to three cards, each the next level of a weapon
/// the player holds, dealt at random, with one free reroll per run. When
/// nothing can be offered the two fallback cards (life and gold) stand in.
/// It holds the game clock while it is open, heals by the run's share when
/// it closes and clears the display's level-up flag.
class UpgradeScreenPopup final : public Component {
public:
    using WeaponType = Brackenspire::WeaponType;

    /// What a card shows of one weapon: its name, one description per level
    /// it can reach, and its portrait.
    struct UpgradeOffer {
        WeaponType Id = WeaponType::NotNeeded;
        std::string name;
        std::vector<std::string> descriptions;
        std::string image;
        static void Describe(eng::Schema<UpgradeOffer>& schema);
    };

    static void Describe(Schema<UpgradeScreenPopup>& schema);

    /// The open level-up popup, or null; set from the first deal to the close.
    static eng::Popup* Popup() { return popup_.Get(); }
    static inline Event<bool> OnUpgradeScreen;

    /// Builds the pool and deals the cards; `disableButton` for a reroll.
    void Setup(bool disableButton);
    void NotifyPopupOpen();
    void ReRoll() { Setup(true); }
    void UpgradeWeapon(int cardIndex);

    int maxCardLevel = 3;
    std::vector<UpgradeOffer> weapons;
    Ref<eng::Popup> popup;
    std::vector<Ref<UpgradeCard>> cards;
    Ref<SceneObject> rerollButton;
    Ref<SceneObject> fakeExpBar;

private:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetupUpdatePool();
    void SetupCard(int cardIndex);
    void Heal();

    static inline Ref<eng::Popup> popup_;
    std::vector<WeaponType> weaponPool;
    std::array<WeaponType, 3> rewards{};
    int cardCount = 0;
    bool used = false;
};

}  // namespace Drovenix::UI
