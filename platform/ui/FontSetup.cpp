#include "platform/ui/FontSetup.h"

#include <fontconfig/fontconfig.h>

#include <mutex>
#include <thread>

namespace platform {

namespace {

std::mutex& SetupMutex()
{
    static std::mutex mutex;
    return mutex;
}

// The thread, joined at the latest when the process ends.
struct Setup
{
    std::thread thread;
    ~Setup()
    {
        if (thread.joinable())
            thread.join();
    }
};

std::thread& SetupThread()
{
    static Setup setup;
    return setup.thread;
}

bool& Begun()
{
    static bool begun = false;
    return begun;
}

} // namespace

void BeginFontSetup()
{
    const std::lock_guard lock(SetupMutex());
    if (Begun())
        return;
    Begun() = true;
    try {
        SetupThread() = std::thread([] { FcInit(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first text reads the configuration itself.
    }
}

void FinishFontSetup()
{
    const std::lock_guard lock(SetupMutex());
    if (SetupThread().joinable())
        SetupThread().join();
}

} // namespace platform
