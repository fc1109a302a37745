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

void DrawList::Sort() {
    order_.resize(quads_.size());
    std::iota(order_.begin(), order_.end(), 0u);
    std::stable_sort(order_.begin(), order_.end(),
                     [this](std::uint32_t a, std::uint32_t b) { return keys_[a] < keys_[b]; });
}

namespace {

std::vector<std::string>& LayerNames() {
    static std::vector<std::string> names{"Background", "Ground",  "Shadows",    "Default",
                                          "Units",      "Effects", "Foreground", "Overlay"};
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
