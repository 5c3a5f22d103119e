#pragma once

#include "support/signals/Signals.h"

/** Synthetic drum strokes. Each starts at its first sample and has died away by its last. */
namespace brv::test
{
/** A 400 ms ringing note under a stick's click. The note starts at `amplitude`. */
Buffer tom (double noteHz, double amplitude, double sampleRate);

Buffer hiHat (double amplitude, double sampleRate);
Buffer snare (double amplitude, double sampleRate);

/** Adds `stroke` to `track` and returns the sample at which it starts. */
int place (Buffer& track, const Buffer& stroke, double seconds, double sampleRate);
} // namespace brv::test
