/*
 * Checks which changes of a parameter the watcher reports as a pair of old and new value: edits
 * from the test's thread or another one, but not loads. The callback collects the pairs, and
 * delivered() hands over and empties the list, so each check sees only what came since the last.
 */
#include "support/runner/Settings.h"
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

    BrimvaleAudioProcessor processor;
    const ParamId model = bandCompModelId (0);
    Edits edits;
    // Declared last, because it uses the three members above.
    EditWatcher watcher { processor, model, [this] (float from, float to) { edits.emplace_back (from, to); } };
};
} // namespace

TEST_F (EditWatcherTest, ReportsEditsFromAnyThreadButNoLoads)
{
    processor.parameters.set (model, 1);
    EXPECT_EQ (delivered(), (Edits { { 0.0f, 1.0f } }));

    const auto chunk = saveChunk (processor);

    std::thread ([&] { processor.parameters.set (model, 2); }).join();
    EXPECT_EQ (delivered(), (Edits { { 1.0f, 2.0f } }));

    std::thread ([&] { loadChunk (processor, chunk); }).join();
    EXPECT_EQ (delivered(), Edits {});

    // The pair starts from 1, the value that the load restored silently, and not from the last
    // reported 2.
    processor.parameters.set (model, 3);
    EXPECT_EQ (delivered(), (Edits { { 1.0f, 3.0f } }));
}

TEST_F (EditWatcherTest, ALoadCancelsAnEditOnItsWayEvenIfItKeepsTheValue)
{
    processor.parameters.set (model, 1);

    loadChunk (processor, saveChunk (processor));

    EXPECT_EQ (delivered(), Edits {});
}
} // namespace brv::test
