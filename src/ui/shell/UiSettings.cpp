#include "ui/shell/UiSettings.h"

#include "core/NumberFile.h"
#include "update/MakerFolder.h"

namespace brv
{
namespace
{
// The files named "BrimvaleCurve_" belong to the maker's EQ. The dB range shares its file and the scale is taken
// over from it once, so that its users keep their settings here; the scale file of our own carries our name.
constexpr auto olderScaleName = "BrimvaleCurve_scale.txt";

constexpr float defaultUiScale = 1.0f;

constexpr NumberFile uiScaleFile { "Brimvale Mixwright_scale.txt", defaultUiScale, [] (float scale) {
                                      return scale >= uiScaleChoices.front() && scale <= uiScaleChoices.back();
                                  } };

constexpr NumberFile dbRangeFile { "BrimvaleCurve_dbrange.txt", dbRangeChoices.front(),
                                   [] (float db) { return std::ranges::count (dbRangeChoices, db) > 0; } };
} // namespace

juce::File uiScaleFilePath()
{
    return uiScaleFile.file();
}

float readUiScale()
{
    // Copied as text, since a copy of the file itself would open and read whatever stands in its place.
    if (const auto own = uiScaleFilePath(); ! readSmallRegularFile (own, maxNumberFileBytes))
        if (const auto older = readSmallRegularFile (own.getSiblingFile (olderScaleName), maxNumberFileBytes))
            writeMakerFile (own, *older);

    return uiScaleFile.read();
}

void writeUiScale (float scale)
{
    uiScaleFile.write (scale);
}

float readDbRangeFile()
{
    return dbRangeFile.read();
}

void writeDbRangeFile (float dbRange)
{
    dbRangeFile.write (dbRange);
}
} // namespace brv
