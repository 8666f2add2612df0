// Every setting's default: its value in the modification's own shipped file,
// examples/vyxConfig.xml, whose bytes the build embeds in the program and a
// pass of the engine reads, so that the defaults are that file's values.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace vyx {

class Session;

// The bytes of examples/vyxConfig.xml as the program was built with them
// (bundled_example.cpp in the build folder of core, generated).
std::string_view bundledExample();

// What a pass reads for the setting from the bundled example; nothing when
// the example lacks it.
std::optional<std::string_view> defaultValue(std::size_t setting);

// The settings of `which` (every setting when empty) that a reset to the
// defaults changes in `session`: those with a default other than their value
// whose element the latest pass captured.
std::vector<std::size_t> changedByReset(const Session& session,
                                        std::span<const std::size_t> which = {});

} // namespace vyx
