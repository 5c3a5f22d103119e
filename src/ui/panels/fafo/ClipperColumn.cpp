/*
 * Binds three of the master clipper's parameters to a switch and two knobs, and places them in the
 * rows that the section base provides.
 */
#include "ui/panels/fafo/ClipperColumn.h"

#include "core/parameters/Parameters.h"
#include "ui/panels/PanelLayout.h"

namespace brv
{
ClipperColumn::ClipperColumn (Parameters& parameters)
    : FafoSection ("CLIPPER", Separator::none), onButton (parameters[ids::mclip_on]),
      softKnob (parameters[ids::mclip_soft], "SOFT"), ceilingKnob (parameters[ids::mclip_ceiling], "CEILING")
{
    softKnob.setTextValueSuffix (" %");
    ceilingKnob.setUnit (TypedUnit::decibels);
    addAllVisible (*this, { &onButton, &softKnob, &ceilingKnob });
}

void ClipperColumn::resized()
{
    // Cuts 44 pixels from the left of the row and takes 2 off each side, which leaves a switch 40
    // wide.
    onButton.setBounds (buttonRow().reduced (columnPadding, 0).removeFromLeft (44).reduced (2, 0));
    spread (knobRow().reduced (columnPadding, 0), { &softKnob, &ceilingKnob });
}
} // namespace brv
