/*
 * Builds the evolution track the first time the screen is enabled and keeps its fill and mark in
 * step with the profile. Two lists share the row numbers of the element catalogue, and
 * TrackPosition turns such a number into a height, so rows, lines, fill and mark line up. Each
 * list gets a small pool of rows and fills them through the rows' own refresh events. A purchase
 * arrives as a static event from a row, after which the fill is read again from the profile.
 */
#include "game/ui/evolution/evolution_controller.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "game/backend/so_vantorel_player.h"
#include "game/data/catalogues/so_evolution_catalogue.h"
#include "game/data/user/so_evolution.h"
#include "game/data/user/so_progress.h"
#include "game/data/user/so_user_data.h"
#include "game/ui/evolution/evolution_elements.h"
#include "game/ui/evolution/ui_carrossel.h"
#include "game/ui/kit/names.h"

namespace Drovenix::UI {

namespace {
const bool registered = RegisterClasses<EvolutionController>();

// The track's marks stand on the content's bottom edge and grow upwards.
void SpanAlong(eng::RectTransform* rect, float from, float to) {
    if (!rect) return;
    rect->anchoredPosition.y = from;
    // A span that would run backwards, as with an empty catalogue, gets no height.
    rect->sizeDelta.y = std::max(0.f, to - from);
}

// The mark and the fill move up the track in half a second, eased at both
// ends; a new move replaces the one under way. `along` is the value of the
// rect that moves: the mark's position, the fill's height.
void EaseAlong(Tween& tween, eng::RectTransform& target, float& (*along)(eng::RectTransform&), float to) {
    tween.Kill();
    // The reference is tested at each step, because the tween can still run when the rect is gone;
    // it then reads 0 and writes nothing.
    Ref<eng::RectTransform> rect(&target);
    tween = TweenTo<float>(
                &target, [rect, along] { return rect ? along(*rect) : 0.f; },
                [rect, along](float value) {
                    if (rect) along(*rect) = value;
                },
                to, 0.5f)
                .SetEase(Ease::InOutQuad);
}

template <class Row>
std::vector<Ref<Row>> MakeRows(const Row& model, UICarrossel& list, int count) {
    std::vector<Ref<Row>> rows;
    for (int i = 0; i < count; ++i) {
        Row& made = Instantiate(model, &list.Object());
        made.Object().SetName("Item " + std::to_string(i));
        made.Object().SetActive(true);
        rows.emplace_back(&made);
    }
    // Runs after all rows exist, since the places refer to the full set; of three rows, row 0 gets
    // place 2 and row 2 place 0.
    for (int i = 0; i < count; ++i) rows[static_cast<std::size_t>(i)]->Object().SetSiblingIndex(count - 1 - i);
    return rows;
}

template <class Row>
void StartList(UICarrossel& list, const std::vector<Ref<Row>>& rows, int count, int first) {
    // Entry i of both vectors belongs to row i. The events are plain pointers into the rows, so
    // the rows have to live as long as the list uses them.
    std::vector<Ref<eng::RectTransform>> views;
    std::vector<Event<int>*> events;
    for (const auto& row : rows) {
        views.emplace_back(&RectOf(row->Object()));
        events.push_back(&row->refresh);
    }
    list.Initialize(std::move(views), count, std::move(events), first);
}
}  // namespace

void EvolutionController::Describe(Schema<EvolutionController>& schema) {
    schema.Field("userData", &EvolutionController::userData)
        .Field("evolutionData", &EvolutionController::evolutionData)
        .Field("carrosselLeft", &EvolutionController::carrosselLeft)
        .Field("carrosselRight", &EvolutionController::carrosselRight)
        .Field("ingameElement", &EvolutionController::ingameElement)
        .Field("pasiveElement", &EvolutionController::pasiveElement)
        .Field("itemCount", &EvolutionController::itemCount)
        .Field("fill", &EvolutionController::fill)
        .Field("levelMark", &EvolutionController::levelMark)
        .Field("leftLine", &EvolutionController::leftLine)
        .Field("rightLine", &EvolutionController::rightLine)
        .Field("content", &EvolutionController::content);
}

int EvolutionController::LastClaimed() const {
    return userData ? userData->Data().Evolution().IngameElements().LastClaimedElement() : -1;
}

int EvolutionController::UserLevel() const { return userData ? userData->Data().Progress().Level() : 0; }

float EvolutionController::TrackPosition(int index) const {
    // Row 0 lies at the padding and each further row one spacing higher: padding 50 and spacing
    // 200 put row 3 at 650. Index -1 is allowed and lies one spacing below row 0.
    const UICarrossel* list = carrosselLeft.Get();
    return list ? list->Padding().x + list->Spacing() * static_cast<float>(index) : 0;
}

// Nothing bought yet fills the track to its first row, not below it.
float EvolutionController::FillHeight() const { return TrackPosition(std::max(LastClaimed(), 0)); }

float EvolutionController::MarkPosition() const { return TrackPosition(GetElementsCountByLevel(UserLevel())); }

// Returns the index of the last element the level reaches, not a count: element levels 0, 0, 1, 3
// and user level 1 give 2. It stops at the first higher level, so the catalogue has to be sorted
// by level. No catalogue, or no element reached, gives -1.
int EvolutionController::GetElementsCountByLevel(int level) const {
    if (!evolutionData) return -1;
    int count = 0;
    for (const auto& element : evolutionData->IngameElements) {
        if (element.Level > level) break;
        ++count;
    }
    return count - 1;
}

const EvolutionPasiveElementData* EvolutionController::PasiveAt(int key) const {
    auto it = evolutionPasives.find(key);
    return it == evolutionPasives.end() ? nullptr : it->second;
}

EvolutionIngameElement* EvolutionController::GetFirstIngameElement() const { return firstIngameElement.Get(); }

void EvolutionController::Build() {
    if (built || !evolutionData) return;
    built = true;
    const int n = static_cast<int>(evolutionData->IngameElements.size());
    const int c = LastClaimed();
    // Starts at the last claimed element, but early enough for the pool to stay filled: of 20
    // elements with 8 rows, claimed 15 starts at 12. A catalogue shorter than the pool starts at
    // 0.
    const int first = c < 0 ? 0 : std::max(0, std::min(c, n - itemCount));
    SetupLeftCarrossel(first);
    SetupRightCarrossel(first);
    lastFillSize = FillHeight();
    if (eng::RectTransform* bar = fill.Get()) bar->sizeDelta.y = lastFillSize;
    lastMarkPosition = MarkPosition();
    if (eng::RectTransform* mark = levelMark.Get()) mark->anchoredPosition.y = lastMarkPosition;
}

void EvolutionController::SetupLeftCarrossel(int startIndex) {
    UICarrossel* list = carrosselLeft.Get();
    const EvolutionIngameElement* model = ingameElement.Get();
    if (!list || !model || !evolutionData) return;
    const int n = static_cast<int>(evolutionData->IngameElements.size());
    auto rows = MakeRows(*model, *list, itemCount);
    if (!rows.empty()) firstIngameElement = rows.front();
    StartList(*list, rows, n, startIndex);
    SpanAlong(leftLine.Get(), list->Padding().x, list->Padding().x + list->Spacing() * static_cast<float>(n - 1));
}

// Each passive stands beside the first element of its user level; the one
// after the last placed closes the track on its last row.
void EvolutionController::SetupRightCarrossel(int startIndex) {
    UICarrossel* list = carrosselRight.Get();
    const EvolutionPasiveElement* model = pasiveElement.Get();
    if (!list || !model || !evolutionData) return;
    const auto& elements = evolutionData->IngameElements;
    const auto& pasives = evolutionData->Pasives;
    const int n = static_cast<int>(elements.size());
    evolutionPasives.clear();
    // Walks both tables once, so each has to be sorted by level; a passive that matches no element
    // holds back those after it. Keys are one above the row that shows the passive: element levels
    // 0, 0, 1, 1, 2 with passives for 1, 2, 3 give keys 2, 4 and, for the closing one, 5, seen
    // beside rows 1, 3 and 4.
    std::size_t next = 0;
    int lineStart = -1;
    for (int k = 0; k < n && next < pasives.size(); ++k) {
        if (elements[static_cast<std::size_t>(k)].Level != pasives[next].RequiredPlayerLevel) continue;
        evolutionPasives[k] = &pasives[next++];
        if (lineStart < 0) lineStart = k;
    }
    if (lineStart < 0) lineStart = 1;
    if (next < pasives.size())
        evolutionPasives[n] = &pasives[next];
    else
        LogError("the evolution catalogue needs one more passive than its element levels place");
    auto rows = MakeRows(*model, *list, itemCount);
    // Rows find their passive through the controller, so it has to be set, and the map filled,
    // before the list starts sending refreshes.
    for (const auto& row : rows) row->SetController(this);
    StartList(*list, rows, n, startIndex);
    SpanAlong(rightLine.Get(), list->Padding().x + list->Spacing() * static_cast<float>(lineStart - 1),
              list->Padding().x + list->Spacing() * static_cast<float>(n - 1));
}

void EvolutionController::UpdateLevelMark() {
    eng::RectTransform* mark = levelMark.Get();
    if (!mark) return;
    const float target = MarkPosition();
    EaseAlong(
        markTween, *mark, [](eng::RectTransform& rect) -> float& { return rect.anchoredPosition.y; }, target);
    lastMarkPosition = target;
}

void EvolutionController::UpdateFill() {
    eng::RectTransform* bar = fill.Get();
    if (!bar) return;
    const float target = FillHeight();
    EaseAlong(
        fillTween, *bar, [](eng::RectTransform& rect) -> float& { return rect.sizeDelta.y; }, target);
    lastFillSize = target;
}

// Shifts the content down one spacing per row, then gives both lists the same index so the two
// columns stay level.
void EvolutionController::SetPosition(int rewardIndex) {
    const UICarrossel* left = carrosselLeft.Get();
    if (eng::RectTransform* scrolled = content.Get(); scrolled && left)
        scrolled->anchoredPosition.y = -left->Spacing() * static_cast<float>(rewardIndex);
    const int c = LastClaimed();
    if (UICarrossel* list = carrosselLeft.Get()) list->SetPositionbyRewardIndex(rewardIndex, c);
    if (UICarrossel* list = carrosselRight.Get()) list->SetPositionbyRewardIndex(rewardIndex, c);
}

// The index is not needed, as the height comes from the profile; the purchase therefore has to be
// claimed before the event is raised.
void EvolutionController::OnElementPurchased(int) { UpdateFill(); }

void EvolutionController::OnEnable() {
    Build();
    // On later openings Build does nothing, so this is what moves the mark to a level gained while
    // the screen was closed.
    if (lastMarkPosition != 0) UpdateLevelMark();
    subscriptions +=
        EvolutionIngameElement::OnElementPurchased.Subscribe(this, &EvolutionController::OnElementPurchased);
    SetPosition(std::max(LastClaimed(), 0));
    OnEvolutionViewStateUpdated(true);
}

void EvolutionController::OnDisable() {
    subscriptions.Clear();
    OnEvolutionViewStateUpdated(false);
}

}  // namespace Drovenix::UI
