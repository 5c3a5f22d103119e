#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <string>
#include <thread>

namespace brv::test
{
/** Ends the test program with a failure if it lives longer than its time, so that work which could go round for ever
    fails at once instead of at the test runner's time-out. The work itself runs on the calling thread, where a host
    would run it; work left running could not be stopped or abandoned safely, which is why the whole program ends. */
class Deadline
{
public:
    Deadline (std::chrono::seconds limit, std::string whatMustFinish)
        : watch (
            [this, limit, what = std::move (whatMustFinish)]
            {
                std::unique_lock lock (mutex);

                if (! finished.wait_for (lock, limit, [this] { return done; }))
                {
                    std::fprintf (stderr, "\n%s did not finish within %lld s\n", what.c_str(),
                                  static_cast<long long> (limit.count()));
                    std::fflush (stderr);
                    std::_Exit (EXIT_FAILURE);
                }
            })
    {
    }

    ~Deadline()
    {
        {
            const std::scoped_lock lock (mutex);
            done = true;
        }

        finished.notify_one();
        watch.join();
    }

private:
    std::mutex mutex;
    std::condition_variable finished;
    bool done = false;
    std::thread watch;
};
} // namespace brv::test
