#pragma once

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/json_io.h"
#include "engine/core/schema.h"

namespace eng {

/// The named types that one JSON Schema document refers to. Each is entered
/// once, after what it holds has been described, so the definitions read
/// from the innermost out.
class SchemaDefinitions final {
public:
    /// Writes a reference to `name` at `out`, entering it first through
    /// `define` unless it is entered (or being described) already.
    template <class Define>
    void Reference(JsonOut out, const std::string& name, Define&& define) {
        if (known_.insert(name).second) {
            JsonDocument definition;
            define(definition.Writer());
            entered_.emplace_back(name, std::move(definition));
        }
        out.Member("$ref").String("#/definitions/" + name);
    }
    /// Writes every definition entered, in the order they were entered.
    void Write(JsonOut out) const;
    bool Has(std::string_view name) const { return known_.contains(std::string(name)); }

private:
    std::set<std::string> known_;
    std::vector<std::pair<std::string, JsonDocument>> entered_;
};

/// {"type": "object", "properties": ..., "required": [...]} of a described
/// class: its own fields in declared order, then those of its bases; every
/// field required.
void GenerateTypeSchema(const SchemaBase& schema, JsonOut out, SchemaDefinitions& definitions);

/// The JSON Schema document of a described class, indented: its type schema,
/// then "title" and "definitions".
std::string GenerateSchema(const SchemaBase& schema, std::string_view title);

/// The schema of a content file of the registered class `className`: the
/// class's members, each optional (a file sets what differs from the
/// defaults), with "class" naming it and no member it lacks.
std::string GenerateContentSchema(const SchemaBase& schema, std::string_view className);

/// A member name as a title: "UserExpByUserLevel" reads "User Exp By User
/// Level"; "ID" stays as it is.
std::string FormatTitle(std::string_view title);

}  // namespace eng
