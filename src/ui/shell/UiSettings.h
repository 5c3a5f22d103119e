#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The display preferences that hold in every project and every instance. Message thread. */
namespace brv
{
/** The half-ranges of the EQ display that the user can choose. */
inline constexpr std::array dbRangeChoices { 18.0f, 12.0f, 6.0f };

/** The sizes of the window that the user can choose. A stored scale may lie between them. */
inline constexpr std::array uiScaleChoices { 0.5f, 0.75f, 1.0f, 1.25f, 1.5f };

juce::File uiScaleFilePath();

/** From the smallest to the largest of uiScaleChoices. The first reading takes over the scale that the user chose
    in the maker's EQ. */
float readUiScale();
void writeUiScale (float scale);

/** One of dbRangeChoices. */
float readDbRangeFile();
void writeDbRangeFile (float dbRange);
} // namespace brv
