#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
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

/// A table whose look-ups are indexed from its rows on the first read of any
/// of them: `Table::Initialize() const` builds them all. A setter has the
/// others built first, then puts its own in place, so nothing rebuilds it.
template <class Table>
class IndexedOnFirstRead {
protected:
    template <class Lookup>
    const Lookup& Indexed(const Lookup& lookup) const {
        Ready();
        return lookup;
    }
    template <class Lookup>
    void Replace(Lookup& lookup, Lookup with) {
        Ready();
        lookup = std::move(with);
    }

private:
    void Ready() const {
        if (indexed) return;
        static_cast<const Table&>(*this).Initialize();
        indexed = true;
    }
    mutable bool indexed = false;
};

}  // namespace Drovenix::Data
