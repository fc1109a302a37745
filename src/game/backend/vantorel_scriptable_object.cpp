/*
 * Adds the ID member to the class's schema under the key "ID".
 */
#include "game/backend/vantorel_scriptable_object.h"

namespace Brackenspire::Vantorel {

void VantorelScriptableObject::Describe(Schema<VantorelScriptableObject>& schema) {
    schema.Field("ID", &VantorelScriptableObject::ID);
}

}  // namespace Brackenspire::Vantorel
