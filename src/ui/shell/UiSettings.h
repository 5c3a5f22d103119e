#pragma once

#include <juce_core/juce_core.h>

#include <array>

/** The display preferences that hold in every project and every instance. Message thread. */
namespace brv
{
/** The half-ranges of the EQ display that the user can choose. */
inline constexpr std::array dbRangeChoices { 18.0f, 12.0f, 6.0f };

juce::File uiScaleFilePath();

/** From 0.5 to 1.5. The first reading takes over the scale that the user chose in the maker's EQ. */
float readUiScale();
void writeUiScale (float scale);

/** One of dbRangeChoices. */
float readDbRangeFile();
void writeDbRangeFile (float dbRange);
} // namespace brv
