/*
 * Runs the embedded example through a Session of its own, keeps the values found there, and
 * compares a caller's session with them to tell which settings a reset alters.
 */
#include "core/defaults.hpp"

#include <array>
#include <string>

#include "core/session.hpp"
#include "core/settings.hpp"

namespace vyx {

namespace {

struct Defaults {
    std::array<std::optional<std::string>, kSettingCount> values;
    Defaults() {
        Session example(std::string{});
        example.readText(std::string(bundledExample()));
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            if (example.found(s)) {
                values[s] = example.value(s);
            }
        }
    }
};

} // namespace

std::optional<std::string_view> defaultValue(std::size_t setting) {
    // Built on the first call and kept until the program ends, so the example is read once and the
    // returned views stay valid.
    static const Defaults defaults;
    if (setting >= kSettingCount || !defaults.values[setting]) {
        return std::nullopt;
    }
    return *defaults.values[setting];
}

std::vector<std::size_t> changedByReset(const Session& session,
                                        std::span<const std::size_t> which) {
    // Declared outside the branch because `which` becomes a view of it that the loop below still
    // reads.
    std::vector<std::size_t> all;
    if (which.empty()) {
        for (std::size_t s = 0; s < kSettingCount; ++s) {
            all.push_back(s);
        }
        which = all;
    }
    std::vector<std::size_t> changed;
    for (const std::size_t s : which) {
        const std::optional<std::string_view> value = defaultValue(s);
        if (value && session.found(s) && session.captured(kSettings[s].line) &&
            session.value(s) != *value) {
            changed.push_back(s);
        }
    }
    return changed;
}

} // namespace vyx
