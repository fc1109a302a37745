/*
 * Keeps the process-wide list of named classes and finds one by name with a linear scan.
 */
#include "engine/core/class_info.h"

#include <algorithm>
#include <stdexcept>

namespace eng {

namespace {

std::vector<const ClassInfo*>& Registry() {
    // Built on first use, because classes register from statics in other source files, whose order
    // is not fixed.
    static std::vector<const ClassInfo*> registry;
    return registry;
}

}  // namespace

ClassInfo& ClassInfo::SetName(std::string_view name) {
    if (const ClassInfo* existing = Find(name); existing && existing != this)
        throw std::logic_error("two classes are registered as " + std::string(name));
    // A class that is renamed is already listed and must not be added twice.
    if (name_.empty()) Registry().push_back(this);
    name_ = name;
    return *this;
}

const ClassInfo* ClassInfo::Find(std::string_view name) {
    for (const ClassInfo* info : Registry())
        if (info->name_ == name) return info;
    return nullptr;
}

const std::vector<const ClassInfo*>& ClassInfo::All() { return Registry(); }

}  // namespace eng
