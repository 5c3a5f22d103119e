#include "support/runner/AllocationTrap.h"
#include "support/signals/Signals.h"

#include <gtest/gtest.h>

namespace brv::test
{
// The tests that expect no allocation would pass for ever if the trap stopped seeing them.
TEST (AllocationTrap, SeesNewAndMalloc)
{
    juce::String text;
    Buffer buffer;

    EXPECT_GT (countAllocations ([&] { text = juce::String::repeatedString ("x", 100); }), 0);
    EXPECT_GT (countAllocations ([&] { buffer.setSize (2, 512); }), 0);
    EXPECT_EQ (countAllocations ([&] { buffer.clear(); }), 0);
}
} // namespace brv::test
