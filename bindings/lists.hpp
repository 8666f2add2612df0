// The items, visible rows and user actions of every editable list.
#pragma once

#include <span>
#include <string_view>

#include "bindings/list_binding.hpp"

namespace vyx::ui {

extern const std::span<const ListSpec> kLists;

const ListSpec* findList(std::string_view setting);

} // namespace vyx::ui
