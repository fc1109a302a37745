#pragma once

namespace eng {

class RectTransform;

/// Runs the layout of a subtree now: sizes bottom-up, then placement top-down,
/// first across and then down (text heights depend on widths). It works on
/// hidden subtrees too; inactive children take no room.
class LayoutRebuilder final {
public:
    static void RebuildNow(RectTransform& root);
};

}  // namespace eng
