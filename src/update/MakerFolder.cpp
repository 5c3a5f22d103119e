#include "update/MakerFolder.h"

namespace brv
{
juce::File getMakerDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory).getChildFile ("Brimvale Audio");
}

void writeMakerFile (const juce::File& file, const juce::String& text)
{
    if (const auto folder = file.getParentDirectory(); folder.createDirectory() && folder.hasWriteAccess())
        file.replaceWithText (text);
}
} // namespace brv
