#pragma once

#include "dsp/filters/BandShaping.h"

namespace brv
{
enum class BandCompModel
{
    standard = 0,
    fet = 1,
    opto = 2,
    vca = 3,
    variMu = 4
};

/** How a band's gain follows its level. */
struct BandDynamics
{
    float thresholdDb = -20.0f;
    float ratio = 2.0f;
    float attackMs = 10.0f;
    float releaseMs = 100.0f;

    /** The largest change of gain. A negative range cuts above the threshold, a positive one boosts. */
    float rangeDb = -6.0f;
    BandCompModel compModel = BandCompModel::standard;

    bool operator== (const BandDynamics&) const = default;
};

struct DynamicBandParams
{
    /** For a low-pass or a high-pass the main gain is the slope instead: 6, 12, 18 or 24 for one to four sections. */
    BandShape shape {};

    bool dynamicsOn = false;
    BandDynamics dynamics {};

    /** Delays the audio against the detector, only while the dynamics are on. */
    float lookaheadMs = 0.0f;

    bool operator== (const DynamicBandParams&) const = default;
};
} // namespace brv
