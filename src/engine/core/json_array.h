#pragma once

#include <string>

#include "engine/core/json_io.h"

namespace eng {

/// The compact text of an array of one element per item, in order, each
/// written by `write(JsonOut element, item)`; "[]" for no items.
template <class Items, class Write>
std::string JsonArrayText(const Items& items, Write write) {
    JsonDocument document;
    JsonOut list = document.Writer();
    list.EmptyArray();
    for (const auto& item : items) write(list.Append(), item);
    return document.Dump();
}

}  // namespace eng
