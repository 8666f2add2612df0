// The eighteen colour picker dialog instances: the colour setting each one
// serves and the prefix its result carries. The instance number is also the
// number of the setting's row in the main window's colour buttons.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace vyx::ui {

struct ColourInstance {
    int instance;            // 1..18
    std::string_view key;    // "element.attribute" of the colour setting
    std::string_view prefix; // "0x", or "#" for the deathLog colours
};

inline constexpr std::array<ColourInstance, 18> kColourInstances{{
    {1, "minimap.viewDirectionColor", "0x"},
    {2, "minimap.targetColor", "0x"},
    {3, "friendlyIcon.color", "0x"},
    {4, "friendlyIcon.sameDivisionColor", "0x"},
    {5, "enemyIcon.color", "0x"},
    {6, "enemyIcon.invisibleColor", "0x"},
    {7, "enemyIcon.targetDirectionColor", "0x"},
    {8, "colorBlind.friendlyColor", "0x"},
    {9, "colorBlind.enemyColor", "0x"},
    {10, "colorBlind.sameDivisionColor", "0x"},
    {11, "colorBlind.teamKillerColor", "0x"},
    {12, "self.shipVisCircleColor", "0x"},
    {13, "self.airVisCircleColor", "0x"},
    {14, "vectorcrosshair.horLineColor", "0x"},
    {15, "vectorcrosshair.vertLineColor", "0x"},
    {16, "vectorcrosshair.textColor", "0x"},
    {17, "deathLog.friendlyColor", "#"},
    {18, "deathLog.enemyColor", "#"},
}};

// The row of an instance number, or nothing outside 1..18.
constexpr const ColourInstance* colourInstance(int instance) {
    if (instance < 1 || instance > static_cast<int>(kColourInstances.size())) {
        return nullptr;
    }
    return &kColourInstances[static_cast<std::size_t>(instance - 1)];
}

// The instance that serves a setting key, or nothing for a key that is not a
// colour setting.
constexpr const ColourInstance* colourInstanceFor(std::string_view key) {
    for (const ColourInstance& row : kColourInstances) {
        if (row.key == key) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace vyx::ui
