// Memory the program freed goes back to the system when the event loop
// waits, not before.
#include "platform/core/FreedMemory.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

// Resident anonymous memory of this process, in KiB.
qint64 ResidentAnonymousKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("RssAnon:"))
            return line.mid(8).trimmed().split(' ').value(0).toLongLong();
    return -1;
}

} // namespace

TEST(FreedMemory, GoesBackToTheSystemWhenTheEventLoopWaits)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address checker keeps freed memory in its own quarantine";
#endif
    // 64 MiB in small blocks, written, then freed below a block that stays:
    // the allocator keeps the freed blocks for later.
    constexpr size_t kBlock = 4096;
    constexpr size_t kBlocks = 64 * 256;
    std::vector<char*> blocks(kBlocks);
    for (char*& block : blocks) {
        block = static_cast<char*>(std::malloc(kBlock));
        std::memset(block, 1, kBlock);
    }
    char* stays = static_cast<char*>(std::malloc(kBlock));
    std::memset(stays, 1, kBlock);
    for (char* block : blocks)
        std::free(block);
    const qint64 freed = ResidentAnonymousKiB();
    ASSERT_GT(freed, 0);

    platform::ReturnFreedMemoryWhenIdle();
    platform::ReturnFreedMemoryWhenIdle(); // the same one
    QCoreApplication::processEvents();
    EXPECT_GT(ResidentAnonymousKiB(), freed - 32 * 1024) << "given back before the loop waits";

    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    loop.exec();
    EXPECT_LT(ResidentAnonymousKiB(), freed - 32 * 1024);
    std::free(stays);
}
