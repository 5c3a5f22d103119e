#pragma once

namespace brv
{
/** The gate's controls. Values outside a control's range are limited to it. */
struct GateSettings
{
    float thresholdDb = -40.0f;
    float hysteresisDb = 6.0f;
    float rangeDb = -80.0f;
    float attackMs = 1.0f;
    float holdMs = 100.0f;
    float releaseMs = 200.0f;
    float ratio = 8.0f;
    bool on = false;

    bool deBleedOn = false;
    float deBleedAmountDb = 6.0f;
    float deBleedFreqHz = 6000.0f;
    float deBleedWindowMs = 250.0f;

    bool operator== (const GateSettings&) const = default;
};
} // namespace brv
