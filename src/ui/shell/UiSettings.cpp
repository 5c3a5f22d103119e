#include "ui/shell/UiSettings.h"

#include "core/NumberFile.h"

namespace brv
{
namespace
{
constexpr NumberFile uiScaleFile { "Brimvale Mixwright_scale.txt", 1.0f,
                                   [] (float scale) { return scale >= 0.5f && scale <= 1.5f; } };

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
        if (const auto older = own.getSiblingFile ("BrimvaleCurve_scale.txt"); older.existsAsFile())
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
