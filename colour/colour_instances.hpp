// The eighteen colour picker dialog instances and the colour setting each one
// serves, whose prefix its result carries. The instance number is also the
// number of the setting's row in the main window's colour buttons.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

#include "core/settings.hpp"

namespace vyx::ui {

struct ColourInstance {
    int instance;       // 1..18
    SettingKey setting; // the colour setting; its prefix is the result's
    constexpr std::string_view prefix() const { return setting.spec().prefix; }
};

inline constexpr std::array<ColourInstance, 18> kColourInstances{{
    {1, "minimap.viewDirectionColor"},
    {2, "minimap.targetColor"},
    {3, "friendlyIcon.color"},
    {4, "friendlyIcon.sameDivisionColor"},
    {5, "enemyIcon.color"},
    {6, "enemyIcon.invisibleColor"},
    {7, "enemyIcon.targetDirectionColor"},
    {8, "colorBlind.friendlyColor"},
    {9, "colorBlind.enemyColor"},
    {10, "colorBlind.sameDivisionColor"},
    {11, "colorBlind.teamKillerColor"},
    {12, "self.shipVisCircleColor"},
    {13, "self.airVisCircleColor"},
    {14, "vectorcrosshair.horLineColor"},
    {15, "vectorcrosshair.vertLineColor"},
    {16, "vectorcrosshair.textColor"},
    {17, "deathLog.friendlyColor"},
    {18, "deathLog.enemyColor"},
}};

// Numbered 1..18 in order, and every colour setting served by exactly one.
static_assert([] {
    for (std::size_t i = 0; i < kColourInstances.size(); ++i) {
        if (kColourInstances[i].instance != static_cast<int>(i + 1) ||
            kColourInstances[i].setting.spec().kind != Kind::Colour) {
            return false;
        }
    }
    for (std::size_t s = 0; s < kSettingCount; ++s) {
        std::size_t served = 0;
        for (const ColourInstance& row : kColourInstances) {
            served += row.setting.index() == s ? 1u : 0u;
        }
        if (served != (kSettings[s].kind == Kind::Colour ? 1u : 0u)) {
            return false;
        }
    }
    return true;
}());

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
        if (row.setting.key() == key) {
            return &row;
        }
    }
    return nullptr;
}

} // namespace vyx::ui
