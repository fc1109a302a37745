#pragma once

#include <map>

#include "game/common/engine.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

class UICarrossel;

/// The evolution screen: a vertical track of in-run elements on the left
/// and passive abilities on the right, both recycling lists over one
/// scrolled content, with a fill up to the last element bought and a mark
/// where the user level reaches. Purchases change the profile, which the
/// next save stores.
class EvolutionController final : public Component {
public:
    using EvolutionViewStateUpdated = Event<bool>;
    static inline EvolutionViewStateUpdated OnEvolutionViewStateUpdated;

    static void Describe(Schema<EvolutionController>& schema);

    void SetupLeftCarrossel(int startIndex);
    void SetupRightCarrossel(int startIndex);
    int GetElementsCountByLevel(int level) const;
    void UpdateLevelMark();
    void SetPosition(int rewardIndex);
    void UpdateFill();
    void OnElementPurchased(int index);
    EvolutionIngameElement* GetFirstIngameElement() const;

    /// The passive shown beside element row key - 1; none for an empty row.
    const Brackenspire::Data::Evolution::EvolutionPasiveElementData* PasiveAt(int key) const;
    float FillHeight() const;
    float MarkPosition() const;

private:
    void OnEnable() override;
    void OnDisable() override;
    void Build();
    int LastClaimed() const;
    int UserLevel() const;
    float TrackPosition(int index) const;

    Brackenspire::Vantorel::SOVantorelPlayer* userData = nullptr;
    Brackenspire::Data::Evolution::SOEvolution* evolutionData = nullptr;
    Ref<UICarrossel> carrosselLeft, carrosselRight;
    Ref<EvolutionIngameElement> ingameElement;
    Ref<EvolutionPasiveElement> pasiveElement;
    int itemCount = 8;
    Ref<eng::RectTransform> fill, levelMark, leftLine, rightLine, content;

    std::map<int, const Brackenspire::Data::Evolution::EvolutionPasiveElementData*> evolutionPasives;
    float lastFillSize = 0;
    float lastMarkPosition = 0;
    Ref<EvolutionIngameElement> firstIngameElement;
    Tween fillTween, markTween;
    bool built = false;
    eng::Subscriptions subscriptions;
};

}  // namespace Drovenix::UI
