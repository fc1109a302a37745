#pragma once

#include <string>

#include "engine/ui/ui_fwd.h"
#include "game/common/engine.h"

namespace Drovenix::Gameplay {
class HarvestDroppable;
}

namespace Drovenix::Loot {
class Chest;
class ChestTreasure;
class ChestWheel;
}  // namespace Drovenix::Loot

namespace Drovenix::UI {

/// An arrow at the rim of the run display pointing at something the player
/// should reach while it is off screen, its icon kept upright and, for a
/// treasure chest, its distance in metres. It goes with its target.
class ItemSignal final : public Component {
public:
    static void Describe(Schema<ItemSignal>& schema);

    /// A beacon part shows its own picture, sized to its proportions; any
    /// other chest keeps the arrow's icon.
    void Setup(Loot::Chest& chest);
    void Setup(Loot::ChestWheel& chest);
    void Setup(Loot::ChestTreasure& chest);
    void Setup(SceneObject& target, const std::string& icon);
    /// Places the arrow on its circle towards the target, or hides it while
    /// the target is on screen.
    void SetSignalPosition();

    SceneObject* Target() const { return target.Get(); }
    Vec2 Position() const { return position; }
    bool OnScreen() const;
    bool CarryingDroppable() const { return carryinDroppable; }

    void OnDroppableTook(Gameplay::HarvestDroppable& droppable);
    void OnDroppableDropped();

    bool HideWhenCarryDroppable = false;
    Ref<eng::RectTransform> rect;
    Ref<SceneObject> visuals;
    Ref<SceneObject> item;
    Ref<eng::Image> signalIcon;
    Ref<eng::RectTransform> iconTransform;
    std::string WheelChestSprite;
    std::string treasureChestSprite;
    Ref<eng::Text> distanceText;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Follow(SceneObject& followed, bool withDistance);

    float distance = 0;
    Ref<SceneObject> target;
    Vec2 direction{0, 0};
    Vec2 position{0, 0};
    bool enableDistance = false;
    Vec2 targetViewportPoint{0, 0};
    bool carryinDroppable = false;
    Subscriptions listening;
};

}  // namespace Drovenix::UI
