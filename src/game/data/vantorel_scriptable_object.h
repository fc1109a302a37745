#pragma once

#include <string>

#include "game/common/json_serialisable_scriptable_object.h"

namespace Brackenspire::Vantorel {

/// Base of the balance and system tables that the back-end can replace at
/// start-up: the back-end keeps a document named like the asset, and its
/// data fills the asset in place. `ID` is the back-end's document id.
class VantorelScriptableObject : public Drovenix::JsonSerialisableScriptableObject {
public:
    int ID = 0;

    /// The JSON Schema of this table's document, for the tools that prepare
    /// the back-end's documents: its own members, then `ID`, all required.
    std::string GenerateSchema() const;

    static void Describe(Schema<VantorelScriptableObject>& schema);
};

/// The form for a concrete table T: written with T's own members only, read
/// with lists replaced whole and unknown members skipped.
template <class T>
class VantorelScriptableObjectOf : public VantorelScriptableObject {
public:
    Settings SerializeSettings() const override { return {.ownMembersOnly = true, .indented = true}; }
    Settings DeserializeSettings() const override { return {}; }
};

}  // namespace Brackenspire::Vantorel
