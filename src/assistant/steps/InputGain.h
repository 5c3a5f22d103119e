#pragma once

#include "assistant/RunState.h"

namespace brv::Assistant
{
/** States the input gain that the proposal holds, and the level at which the loudest section goes in with it. A step
    that changes the gain states it again, in the same line. */
void reportInputGain (RunState&);
} // namespace brv::Assistant
