#include "core/BrimvaleAudioProcessor.h"
#include "support/signals/MessageLoop.h"
#include "ui/common/EditWatcher.h"

#include <gtest/gtest.h>

#include <thread>

namespace brv::test
{
namespace
{
struct EditWatcherTest : testing::Test
{
    using Edits = std::vector<std::pair<float, float>>;

    Edits delivered()
    {
        deliverPendingMessages();
        return std::exchange (edits, {});
    }

    void load (const juce::MemoryBlock& chunk)
    {
        processor.setStateInformation (chunk.getData(), static_cast<int> (chunk.getSize()));
    }

    BrimvaleAudioProcessor processor;
    const ParamId model = bandCompModelId (0);
    Edits edits;
    EditWatcher watcher { processor, model, [this] (float from, float to) { edits.emplace_back (from, to); } };
};
} // namespace

TEST_F (EditWatcherTest, ReportsEditsFromAnyThreadButNoLoads)
{
    processor.parameters.set (model, 1);
    EXPECT_EQ (delivered(), (Edits { { 0.0f, 1.0f } }));

    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);

    std::thread ([&] { processor.parameters.set (model, 2); }).join();
    EXPECT_EQ (delivered(), (Edits { { 1.0f, 2.0f } }));

    std::thread ([&] { load (chunk); }).join();
    EXPECT_EQ (delivered(), Edits {});

    processor.parameters.set (model, 3);
    EXPECT_EQ (delivered(), (Edits { { 1.0f, 3.0f } }));
}

TEST_F (EditWatcherTest, ALoadCancelsAnEditOnItsWayEvenIfItKeepsTheValue)
{
    processor.parameters.set (model, 1);

    juce::MemoryBlock chunk;
    processor.getStateInformation (chunk);
    load (chunk);

    EXPECT_EQ (delivered(), Edits {});
}
} // namespace brv::test
