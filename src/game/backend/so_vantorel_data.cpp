/*
 * Puts the `required` flag into the schema that SOVantorelDataOf builds on.
 */
#include "game/backend/so_vantorel_data.h"

namespace Brackenspire::Vantorel {

void SOVantorelData::Describe(Schema<SOVantorelData>& schema) { schema.Field("required", &SOVantorelData::required); }

}  // namespace Brackenspire::Vantorel
