/*
 * Builds a table's JSON Schema from its class schema and asset name, and describes `ID` as the
 * base's one field.
 */
#include "game/data/vantorel_scriptable_object.h"

#include "engine/core/json_schema.h"

namespace Brackenspire::Vantorel {

std::string VantorelScriptableObject::GenerateSchema() const {
    return eng::GenerateSchema(*Class().Schema(), AssetName());
}

void VantorelScriptableObject::Describe(Schema<VantorelScriptableObject>& schema) {
    schema.Field("ID", &VantorelScriptableObject::ID);
}

}  // namespace Brackenspire::Vantorel
