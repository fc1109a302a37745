#pragma once

#include <string>
#include <vector>

#include "game/common/engine.h"
#include "game/shop/shop_records.h"
#include "game/ui/kit/forward.h"

namespace Drovenix::UI {

namespace Purchases {

/// One row of a crate's odds: the rarity, its chance and what it can give.
class ProbabilityContainer final : public Component {
public:
    void Setup(const Brackenspire::Vantorel::Shop::ProductProbability& probability,
               const std::vector<Brackenspire::Data::Product>& rewards);

    static void Describe(Schema<ProbabilityContainer>& schema);

private:
    Ref<SceneObject> container;
    Brackenspire::Data::SORarities* rarities = nullptr;
    Ref<ItemAutoView> itemPrefab;
    Ref<eng::Text> rarity;
    Ref<eng::Image> background;
    Ref<eng::Text> description;
    Brackenspire::Data::SOText* probability = nullptr;
    Brackenspire::Data::SOText* grade = nullptr;
};

}  // namespace Purchases

/// "CratesProbability": a crate's odds, one row per rarity, lowest first.
class CrateProbabilityPopup final : public Component {
public:
    using Product = Brackenspire::Data::Product;
    using Probability = Brackenspire::Vantorel::Shop::ProductProbability;

    void Setup(const std::string& title, const std::vector<Product>& rewards,
               const std::vector<Probability>& probabilities);
    void AnimateTapToClose();
    void CreateSections(const std::vector<Product>& rewards, const std::vector<Probability>& probabilities);
    void CreateSection(const Probability& probability, const std::vector<Product>& rewards);

    static void Describe(Schema<CrateProbabilityPopup>& schema);

private:
    void OnDisable() override { tapToCloseAnimation.Kill(); }

    Ref<eng::Text> title;
    Ref<SceneObject> content;
    Ref<Purchases::ProbabilityContainer> containerPrefab;
    Ref<SceneObject> tapToClose;
    Tween tapToCloseAnimation;
};

/// The chance as the odds show it: at most two decimals, without trailing zeros.
std::string PercentText(float percentage);

}  // namespace Drovenix::UI
