#pragma once

#include "ui/panels/fafo/FafoSection.h"

namespace brv
{
class Parameters;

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
