/*
 * Builds the text ID of each parameter once, on first use, and serves look-ups in both directions.
 * The constructor must add the groups in the order in which the index constants count them: global
 * rows, then stages, then bands.
 */
#include "core/parameters/ParameterIds.h"

#include <unordered_map>

namespace brv
{
namespace
{
class IdTexts
{
public:
    IdTexts()
    {
        add ({}, tables::globalRows);

        for (int stage = 0; stage < numInputStages; ++stage)
            add ("ih" + juce::String (stage), tables::stageRows);

        for (int band = 0; band < maxBands; ++band)
            add ("band" + juce::String (band), tables::bandRows);
    }

    juce::StringArray texts;
    std::unordered_map<juce::String, ParamId> byText;

private:
    void add (const juce::String& prefix, const auto& rows)
    {
        for (const auto& row : rows)
        {
            const auto text = prefix + juce::String (row.id.data(), row.id.size());
            // The size before the add is the index that the text will get, so these two lines must
            // keep their order.
            byText[text] = { texts.size() };
            texts.add (text);
        }
    }
};

const IdTexts& idTexts()
{
    static const IdTexts instance;
    return instance;
}
} // namespace

ParamId ParamId::fromText (const juce::String& text)
{
    const auto& byText = idTexts().byText;
    const auto found = byText.find (text);
    return found != byText.end() ? found->second : ParamId {};
}

const juce::String& ParamId::text() const
{
    // An invalid index gives an empty string, as StringArray checks its range.
    return idTexts().texts[index];
}
} // namespace brv
