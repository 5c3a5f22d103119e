#pragma once

#include "core/parameters/ParameterIds.h"

#include <map>

namespace brv
{
/** Values for some of the parameters, each in its own unit. */
using ParamValues = std::map<ParamId, float>;

inline float paramOr (const ParamValues& values, ParamId id, float fallback)
{
    const auto entry = values.find (id);
    return entry != values.end() ? entry->second : fallback;
}

/** `values`, with `changes` laid over them. */
inline ParamValues overlaid (const ParamValues& values, ParamValues changes)
{
    changes.insert (values.begin(), values.end());
    return changes;
}
} // namespace brv
