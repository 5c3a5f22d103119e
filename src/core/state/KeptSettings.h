#pragma once

#include "core/parameters/ParameterIds.h"

#include <array>

namespace brv
{
/** Preferences of the user's rather than parts of a sound: a factory preset keeps them unless it names them. */
inline constexpr std::array keptByPresets { ids::assist_style, ids::analyzer_range, ids::analyzer_speed };

/** How the user has chosen to run the EQ. Every render of the assistant uses them, and its outcome keeps them. */
inline constexpr std::array keptByAssistant { ids::processing_mode, ids::oversampling_mode, ids::global_eq_style };
} // namespace brv
