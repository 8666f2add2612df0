/*
 * Keeps one constant table of how many rows each list opens with and whether typed text counts as
 * well as a picked item, and looks rows up by setting key.
 */
#include "bindings/lists.hpp"

namespace vyx::ui {

namespace {

// The items of each list are in the setting table.
constexpr ListSpec kListTable[]{
    {"minimap.alpha", 10, Takes::Picked},
    {"friendlyIcon.fontSize", 10, Takes::PickedAndTyped},
    {"friendlyIcon.nameLen1", 8, Takes::Picked},
    {"friendlyIcon.nameLen2", 9, Takes::Picked},
    {"enemyIcon.fontSize", 10, Takes::PickedAndTyped},
    {"enemyIcon.nameLen1", 8, Takes::Picked},
    {"enemyIcon.nameLen2", 9, Takes::Picked},
    {"self.showVisibilityCircle", 4, Takes::Picked},
    {"vectorcrosshair.textFontSize", 10, Takes::PickedAndTyped},
    {"vectorcrosshair.lineThickness", 10, Takes::PickedAndTyped},
    {"vectorcrosshair.tickHeight", 10, Takes::PickedAndTyped},
    {"vectorcrosshair.centralAreaSpace", 10, Takes::PickedAndTyped},
    {"vectorcrosshair.tickSize", 10, Takes::PickedAndTyped},
    {"vectorcrosshair.middleTicksCount", 10, Takes::PickedAndTyped},
    {"fpscrosshair.image", 10, Takes::PickedAndTyped},
    {"arcadecrosshair.image", 10, Takes::PickedAndTyped},
};

} // namespace

// The header's extern declaration gives this const external linkage, and the span hides the
// table's length from its users.
const std::span<const ListSpec> kLists(kListTable);

// Null when no row has an equal key; otherwise the pointer stays valid for the whole run, as the
// table is static.
const ListSpec* findList(std::string_view setting) {
    for (const ListSpec& list : kLists) {
        if (list.setting == setting) {
            return &list;
        }
    }
    return nullptr;
}

} // namespace vyx::ui
