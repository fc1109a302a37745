#include "engine/render/draw_list.h"

#include <algorithm>
#include <numeric>

namespace eng {

void Quad::SetRect(const Rect& rect) {
    corners = {rect.Min(), Vec2{rect.x + rect.width, rect.y}, rect.Max(), Vec2{rect.x, rect.y + rect.height}};
    origin = rect.Center();
}

void DrawList::Submit(const Quad& quad, SortKey key) {
    quads_.push_back(quad);
    keys_.push_back(key.Packed());
}

void DrawList::Clear() {
    quads_.clear();
    keys_.clear();
    order_.clear();
}

// Each key carries its quad's place, so a plain sort of the pairs gives the
// stable order; lists that come in sorted (a screen of one canvas) cost a pass.
void DrawList::Sort() {
    const std::size_t count = quads_.size();
    order_.resize(count);
    std::iota(order_.begin(), order_.end(), 0u);
    if (std::is_sorted(keys_.begin(), keys_.end())) return;
    sorting_.resize(count);
    for (std::size_t i = 0; i < count; ++i) sorting_[i] = {keys_[i], static_cast<std::uint32_t>(i)};
    std::sort(sorting_.begin(), sorting_.end());
    for (std::size_t i = 0; i < count; ++i) order_[i] = sorting_[i].second;
}

namespace {

// "Focus" is the figure the camera follows: it is drawn over the world's own
// overlays (damage numbers, labels), so that nothing in the world hides it.
std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Background", "Ground",     "Shadows", "Default", "Units",
                                          "Effects",    "Foreground", "Overlay", "Focus"};
    return names;
}

}  // namespace

int SortingLayers::Index(std::string_view name) {
    auto& names = LayerNames();
    if (name.empty()) name = "Default";
    auto it = std::find(names.begin(), names.end(), name);
    if (it != names.end()) return static_cast<int>(it - names.begin());
    names.emplace_back(name);
    return static_cast<int>(names.size() - 1);
}

void SortingLayers::Define(const std::vector<std::string>& names) { LayerNames() = names; }

const std::vector<std::string>& SortingLayers::Names() { return LayerNames(); }

}  // namespace eng
