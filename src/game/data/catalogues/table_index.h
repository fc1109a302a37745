#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/enum.h"
#include "engine/core/json_io.h"

namespace Drovenix::Data {

/// The look-up of a table's rows by their key, in row order. A key held by
/// two rows is a fault of the content, named with the table.
template <class Key, class Entry, class KeyOf>
std::unordered_map<Key, Entry> IndexRows(const std::vector<Entry>& rows, KeyOf keyOf, std::string_view table) {
    std::unordered_map<Key, Entry> index;
    for (const Entry& row : rows) {
        const Key key = keyOf(row);
        if (!index.emplace(key, row).second) {
            const std::string_view name = eng::NameOf(key);
            throw eng::ContentError(std::string(table) + " holds " +
                                    (name.empty() ? std::to_string(static_cast<long long>(key)) : std::string(name)) +
                                    " twice");
        }
    }
    return index;
}

}  // namespace Drovenix::Data
