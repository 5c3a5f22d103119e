#include "XErrors.h"
#include "support/signals/TemporaryHome.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace
{
/** Fails the running test when the framework logs a failed assertion, as it does in debug builds. */
class AssertionReporter final : public juce::Logger
{
public:
    AssertionReporter() { setCurrentLogger (this); }
    ~AssertionReporter() override { setCurrentLogger (nullptr); }

private:
    void logMessage (const juce::String& message) override
    {
        if (message.startsWith ("JUCE Assertion failure"))
            ADD_FAILURE() << message;
    }
};
} // namespace

int main (int argc, char** argv)
{
    testing::InitGoogleTest (&argc, argv);

    // This also keeps Xlib loaded to the end: the framework unloads it, and its caches would then be reported as leaks.
    brv::host::ignoreXErrors();

    const brv::test::TemporaryHome home;
    const juce::ScopedJuceInitialiser_GUI messageThread;
    const AssertionReporter assertions;

    return RUN_ALL_TESTS();
}
