#pragma once

#include <optional>

namespace brv
{
class FineSlider;
class Parameters;
struct BandState;

/** Ties the strip's Q knob to one band. The knob edits the Q, or a notch's width of 10 to 40 that is mapped onto it.
    Where the style computes the Q, the knob shows that value and leaves the stored one alone until it is turned. */
class QKnobBinding
{
public:
    QKnobBinding (FineSlider&, Parameters&, int band);
    ~QKnobBinding();

    QKnobBinding (const QKnobBinding&) = delete;
    QKnobBinding& operator= (const QKnobBinding&) = delete;

    void showState (const BandState&);

private:
    void bindToQ();
    void bindToNotchWidth();

    FineSlider& knob;
    Parameters& parameters;
    const int band;
    std::optional<bool> showsNotchWidth;
};
} // namespace brv
