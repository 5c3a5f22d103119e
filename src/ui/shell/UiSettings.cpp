#include "ui/shell/UiSettings.h"

#include "core/NumberFile.h"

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
    if (const auto own = uiScaleFilePath(); ! own.existsAsFile())
        if (const auto older = own.getSiblingFile (olderScaleName); older.existsAsFile())
            older.copyFileTo (own);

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
