#pragma once

#if defined(__linux__)
#include <dlfcn.h>
#endif

namespace brv::host
{
/** X reports an error when a program asks about a window that the window manager has just destroyed, and its
    default handler then ends the whole process. The framework ignores such errors in applications that it starts
    itself, but not in a host that it does not, so a host has to install the same. Call it before the first window. */
inline void ignoreXErrors()
{
#if defined(__linux__)
    using Handler = int (*) (void* display, void* event);
    using SetHandler = Handler (*) (Handler);

    // The library stays loaded for the life of the process, as the framework's own use of it does.
    if (auto* x11 = dlopen ("libX11.so.6", RTLD_LAZY))
        if (auto* setHandler = reinterpret_cast<SetHandler> (dlsym (x11, "XSetErrorHandler")))
            setHandler ([] (void*, void*) { return 0; });
#endif
}
} // namespace brv::host
