#include "bindings/lists.hpp"

namespace vyx::ui {

namespace {

constexpr std::string_view kFontSizes = "4\n6\n8\n9\n10\n11\n12\n14\n16\n18";
constexpr std::string_view kBeforeDivider = "1\n2\n3";
constexpr std::string_view kAfterDivider = "1\n2\n3\n4\n5\n6\n7\n8\n9";

constexpr ListSpec kListTable[]{
    {"minimap.alpha", "10\n20\n30\n40\n50\n60\n70\n80\n90\n100", 10, Takes::Picked},
    {"friendlyIcon.fontSize", kFontSizes, 10, Takes::PickedAndTyped},
    {"friendlyIcon.nameLen1", kBeforeDivider, 8, Takes::Picked},
    {"friendlyIcon.nameLen2", kAfterDivider, 9, Takes::Picked},
    {"enemyIcon.fontSize", kFontSizes, 10, Takes::PickedAndTyped},
    {"enemyIcon.nameLen1", kBeforeDivider, 8, Takes::Picked},
    {"enemyIcon.nameLen2", kAfterDivider, 9, Takes::Picked},
    {"self.showVisibilityCircle", "all\nship\nair\nnone", 4, Takes::Picked},
    {"vectorcrosshair.textFontSize", kFontSizes, 10, Takes::PickedAndTyped},
    {"vectorcrosshair.lineThickness", "1\n2\n3\n4", 10, Takes::PickedAndTyped},
    {"vectorcrosshair.tickHeight", "4\n6\n8\n10\n12\n14\n16\n18", 10, Takes::PickedAndTyped},
    {"vectorcrosshair.centralAreaSpace", "0.01\n0.02\n0.03", 10, Takes::PickedAndTyped},
    {"vectorcrosshair.tickSize", "0.1\n0.2\n0.3\n0.4\n0.5\n0.6\n0.7\n0.8\n0.9\n1.0", 10,
     Takes::PickedAndTyped},
    {"vectorcrosshair.middleTicksCount", "0\n1\n2\n3\n4\n5", 10, Takes::PickedAndTyped},
    {"fpscrosshair.image", "builtin\nvector", 10, Takes::PickedAndTyped},
    {"arcadecrosshair.image", "builtin", 10, Takes::PickedAndTyped},
};

} // namespace

const std::span<const ListSpec> kLists(kListTable);

const ListSpec* findList(std::string_view setting) {
    for (const ListSpec& list : kLists) {
        if (list.setting == setting) {
            return &list;
        }
    }
    return nullptr;
}

} // namespace vyx::ui
