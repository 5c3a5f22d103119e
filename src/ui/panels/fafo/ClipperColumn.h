#pragma once

#include "ui/panels/fafo/FafoSection.h"

namespace brv
{
class Parameters;

/** The master clipper's on switch and its soft and ceiling knobs. Message thread. */
class ClipperColumn final : public FafoSection
{
public:
    explicit ClipperColumn (Parameters&);

    void resized() override;

private:
    FafoSwitch onButton;
    FafoKnob softKnob, ceilingKnob;
};
} // namespace brv
