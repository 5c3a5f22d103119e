#pragma once

#include "assistant/RunState.h"

namespace brv::Assistant
{
/** The plug-in plays the section without the master chain, so what it plays must stay under full scale, between the
    samples too. In dBTP. */
constexpr float fullScaleDb = 0.0f;

/** Ends the run with a line that says how far over full scale the section would play. */
void refuseClipping (RunState&, float truePeakDb);
} // namespace brv::Assistant
