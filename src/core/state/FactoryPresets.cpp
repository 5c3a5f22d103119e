/*
 * Looks up factory presets by index and parses their embedded XML into a new, migrated tree on
 * each call.
 */
#include "core/state/FactoryPresets.h"

#include "core/state/Migrations.h"

#include <Assets.h>

namespace brv
{
namespace
{
constexpr std::array<const char*, numFactoryPresets> factoryPresetNames {
    "Tom Gate", "DUAL COMP", "FET COMP", "OPTO COMP", "VCA COMP", "VARI-MU COMP", "MASTER SECTION", "VOCAL CHAIN",
};

// Must keep the order of the names above and of `FactoryPreset`, as one index serves all three. An
// entry too few would still compile and leave a null pointer at the end.
const std::array<const char*, numFactoryPresets> factoryPresetXml {
    Assets::TomGate_xml, Assets::DualComp_xml,   Assets::FetComp_xml,       Assets::OptoComp_xml,
    Assets::VcaComp_xml, Assets::VariMuComp_xml, Assets::MasterSection_xml, Assets::VocalChain_xml,
};
} // namespace

juce::String factoryPresetName (int presetIndex)
{
    // Program 0 arrives here as index -1.
    if (! juce::isPositiveAndBelow (presetIndex, numFactoryPresets))
        return "No preset";

    return factoryPresetNames[static_cast<std::size_t> (presetIndex)];
}

juce::ValueTree factoryPresetTree (int presetIndex)
{
    if (! juce::isPositiveAndBelow (presetIndex, numFactoryPresets))
        return {};

    auto tree = juce::ValueTree::fromXml (factoryPresetXml[static_cast<std::size_t> (presetIndex)]);
    migrate (tree);
    return tree;
}
} // namespace brv
