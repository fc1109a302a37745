/*
 * Fills the popup that lists a crate's odds. `Setup` writes the title, starts the pulsing close
 * hint and hands the data to `CreateSections`, which sorts the odds by rarity and picks the
 * rewards belonging to each entry. `CreateSection` then instantiates one row under `content`, and
 * the row writes its own texts and instantiates an item view per reward. Widgets are optional
 * throughout: an unset one is skipped and the rest is still filled.
 */
#include "game/ui/shop/crate_probability_popup.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/ui/widgets/image.h"
#include "engine/ui/widgets/text.h"
#include "game/common/shown.h"
#include "game/data/catalogues/presentation_tables.h"
#include "game/data/so_text.h"
#include "game/ui/equipment/item_auto_view.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
// Evaluated for its side effect: the initialiser registers both classes, and nothing here reads
// the constant.
const bool registered = RegisterClasses<Purchases::ProbabilityContainer, CrateProbabilityPopup>();

// Every '0' in the text is a placeholder. The result is built apart from the input, so zeros
// inside the value are not replaced again: "Chance: 0%" with "10.5" gives "Chance: 10.5%".
std::string ReplaceZeros(const std::string& text, const std::string& value) {
    std::string out;
    for (char c : text) out += c == '0' ? value : std::string(1, c);
    return out;
}
}  // namespace

std::string PercentText(float percentage) {
    const double value = std::round(static_cast<double>(percentage) * 100.0 * 100.0) / 100.0;
    // Two fixed decimals guarantee a point, which stops the trimming before the whole part: 10
    // goes "10.00", "10.", "10", and 12.5 goes "12.50", "12.5".
    std::string text = fmt::format("{:.2f}", value);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    return text;
}

void Purchases::ProbabilityContainer::Describe(Schema<ProbabilityContainer>& schema) {
    schema.Field("container", &ProbabilityContainer::container)
        .Field("rarities", &ProbabilityContainer::rarities)
        .Field("itemPrefab", &ProbabilityContainer::itemPrefab)
        .Field("rarity", &ProbabilityContainer::rarity)
        .Field("background", &ProbabilityContainer::background)
        .Field("description", &ProbabilityContainer::description)
        .Field("probability", &ProbabilityContainer::probability)
        .Field("grade", &ProbabilityContainer::grade);
}

void Purchases::ProbabilityContainer::Setup(const Brackenspire::Vantorel::Shop::ProductProbability& odds,
                                            const std::vector<Brackenspire::Data::Product>& rewards) {
    std::string name = rarities ? rarities->GetName(odds.rarity) : std::string();
    if (odds.special) name = fmt::format("{} {}", SOText::Of(grade), name);
    if (eng::Text* label = rarity.Get()) label->SetText(name);
    if (eng::Image* image = background.Get(); image && rarities) image->color = rarities->GetColor(odds.rarity);
    if (eng::Text* label = description.Get())
        label->SetText(ReplaceZeros(SOText::Of(probability), PercentText(odds.percentage)));
    const ItemAutoView* prefab = itemPrefab.Get();
    SceneObject* parent = container.Get();
    // The texts and colour are already written, so a row without a prefab or container still shows
    // its odds.
    if (!prefab || !parent) return;
    for (const auto& reward : rewards) {
        ItemAutoView& view = Instantiate(*prefab, parent);
        view.Object().SetActive(true);
        view.Setup(reward);
    }
}

void CrateProbabilityPopup::Describe(Schema<CrateProbabilityPopup>& schema) {
    schema.Field("title", &CrateProbabilityPopup::title)
        .Field("content", &CrateProbabilityPopup::content)
        .Field("containerPrefab", &CrateProbabilityPopup::containerPrefab)
        .Field("tapToClose", &CrateProbabilityPopup::tapToClose);
}

void CrateProbabilityPopup::Setup(const std::string& text, const std::vector<Product>& rewards,
                                  const std::vector<Probability>& probabilities) {
    if (eng::Text* label = title.Get()) label->SetText(text);
    AnimateTapToClose();
    CreateSections(rewards, probabilities);
}

void CrateProbabilityPopup::AnimateTapToClose() {
    SceneObject* hint = tapToClose.Get();
    if (!hint) return;
    SetShown(hint, true);
    // The old tween ends before its replacement starts, so a repeated call never leaves two loops
    // scaling the same hint.
    tapToCloseAnimation.Kill();
    tapToCloseAnimation = ScaleTo(*hint, 1.5f, 0.5f).SetLoops(-1, LoopType::Yoyo);
}

void CrateProbabilityPopup::CreateSections(const std::vector<Product>& rewards,
                                           const std::vector<Probability>& probabilities) {
    std::vector<Probability> ordered = probabilities;
    // A stable sort keeps the caller's order between entries of equal rarity, such as a normal and
    // a special one.
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const Probability& a, const Probability& b) { return a.rarity < b.rarity; });
    for (const Probability& odds : ordered) {
        // Rarity and the special flag must both match. An entry without matching rewards still
        // gets its row, just with no items.
        std::vector<Product> matching;
        for (const Product& reward : rewards)
            if (reward.rarity == odds.rarity && reward.special == odds.special) matching.push_back(reward);
        CreateSection(odds, matching);
    }
}

void CrateProbabilityPopup::CreateSection(const Probability& probability, const std::vector<Product>& rewards) {
    const Purchases::ProbabilityContainer* prefab = containerPrefab.Get();
    SceneObject* parent = content.Get();
    if (!prefab || !parent) return;
    Purchases::ProbabilityContainer& row = Instantiate(*prefab, parent);
    row.Object().SetActive(true);
    row.Setup(probability, rewards);
    row.Object().SetLocalScale(1.f);
}

}  // namespace Drovenix::UI
