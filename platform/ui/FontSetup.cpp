#include "platform/ui/FontSetup.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

namespace platform {

namespace {

struct Setup
{
    std::mutex mutex;
    std::condition_variable changed;
    std::thread thread;
    bool begun = false;
    bool applicationStands = false; // the database may be filled
    bool finishing = false;         // no further step begins

    // What the thread does: the configuration, then, once the application
    // stands and unless the program stopped waiting for it, the database.
    void Run()
    {
        FcInit();
        std::unique_lock lock(mutex);
        changed.wait(lock, [this] { return applicationStands || finishing; });
        if (finishing)
            return;
        lock.unlock();
        QFontDatabase::families();
    }

    void Finish()
    {
        {
            const std::lock_guard lock(mutex);
            finishing = true;
        }
        changed.notify_all();
        if (thread.joinable() && thread.get_id() != std::this_thread::get_id())
            thread.join();
    }

    // At the latest when the process ends.
    ~Setup() { Finish(); }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

} // namespace

void BeginFontSetup()
{
    Setup& setup = TheSetup();
    const std::lock_guard lock(setup.mutex);
    if (setup.begun)
        return;
    setup.begun = true;
    try {
        setup.thread = std::thread([&setup] { setup.Run(); });
    } catch (const std::system_error&) {
        // No thread to spare: the first text reads the fonts itself.
    }
}

void ContinueFontSetup()
{
    Setup& setup = TheSetup();
    {
        const std::lock_guard lock(setup.mutex);
        setup.applicationStands = true;
    }
    setup.changed.notify_all();
}

void FinishFontSetup()
{
    TheSetup().Finish();
}

} // namespace platform
