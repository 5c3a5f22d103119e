/*
 * Stores one number as text and reads it back through accepts.
 */
#include "core/NumberFile.h"

#include "update/MakerFolder.h"

namespace brv
{
juce::File NumberFile::file() const
{
    return getMakerDataFolder().getChildFile (name);
}

float NumberFile::read() const
{
    const auto text = readSmallRegularFile (file(), maxNumberFileBytes);

    if (! text)
        return defaultValue;

    const auto number = text->getDoubleValue();
    // Compared as a double, since converting a value beyond float's range is undefined. NaN fails
    // the comparison too and yields the default.
    const auto fitsFloat = std::abs (number) <= std::numeric_limits<float>::max();

    return fitsFloat && accepts (static_cast<float> (number)) ? static_cast<float> (number) : defaultValue;
}

void NumberFile::write (float value) const
{
    writeMakerFile (file(), juce::String (static_cast<double> (value)));
}
} // namespace brv
