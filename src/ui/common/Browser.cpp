#include "ui/common/Browser.h"

#if JUCE_LINUX || JUCE_BSD
#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;
#endif

namespace brv
{
#if JUCE_LINUX || JUCE_BSD
namespace
{
/** The framework's own opener on this platform builds a shell command line from the address. This one hands the
    address to the first opener found as a single argument of its own. */
bool spawnOpener (const char* opener, const char* address)
{
    posix_spawnattr_t attributes;
    posix_spawnattr_init (&attributes);
    posix_spawnattr_setflags (&attributes, POSIX_SPAWN_SETSID);

    char* const arguments[] = { const_cast<char*> (opener), const_cast<char*> (address), nullptr };
    pid_t child = 0;
    const auto result = posix_spawnp (&child, opener, nullptr, &attributes, arguments, environ);
    posix_spawnattr_destroy (&attributes);

    if (result != 0)
        return false;

    // Collects the opener's exit so that it leaves no zombie in the host's process.
    std::thread ([child] { waitpid (child, nullptr, 0); }).detach();
    return true;
}
} // namespace

void openInBrowser (const juce::String& address)
{
    for (const auto* opener : { "xdg-open", "x-www-browser", "firefox", "chromium" })
        if (spawnOpener (opener, address.toRawUTF8()))
            return;
}
#else
// The framework opens an address on these platforms through the system's URL handler, with no command line.
void openInBrowser (const juce::String& address)
{
    juce::URL::createWithoutParsing (address).launchInDefaultBrowser();
}
#endif
} // namespace brv
