/*
 * Binds the content fields of the two gear catalogues to the inherited entry list from which their
 * id maps are built.
 */
#include "game/data/catalogues/so_gear_library.h"

namespace Brackenspire::Data::Items {

namespace {
const bool registered = RegisterClasses<SOWeapons, SOEquipments>();
}  // namespace

void SOWeapons::Describe(Schema<SOWeapons>& schema) { schema.Field("weapons", &SOWeapons::entries); }

void SOEquipments::Describe(Schema<SOEquipments>& schema) { schema.Field("equipments", &SOEquipments::entries); }

}  // namespace Brackenspire::Data::Items
