// Memory the program freed goes back to the system when the event loop
// waits, not before; the memory readied for a start's pictures too.
#include "platform/core/FreedMemory.h"
#include "platform/core/PictureMemory.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QEventLoop>
#include <QFile>
#include <QImage>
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

TEST(PictureMemory, PicturesDrawnThereGoBackToTheSystemWhenTheLoopWaits)
{
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address checker keeps freed memory in its own quarantine";
#endif
    platform::ReservePictureMemory(24 * 1024 * 1024);
    platform::ReservePictureMemory(24 * 1024 * 1024); // a second start of the program in the same process

    // Two pictures of a full screen, drawn; a small block after them stays.
    auto* first = new QImage(1920, 1080, QImage::Format_RGB32);
    auto* second = new QImage(1920, 1080, QImage::Format_RGB32);
    first->fill(0x336699);
    second->fill(0x996633);
    EXPECT_EQ(first->pixel(1919, 1079), 0xff336699u);
    EXPECT_EQ(second->pixel(0, 0), 0xff996633u);
    char* stays = static_cast<char*>(std::malloc(4096));
    std::memset(stays, 1, 4096);
    delete first;
    delete second;
    const qint64 freed = ResidentAnonymousKiB();
    ASSERT_GT(freed, 0);

    platform::ReturnFreedMemoryWhenIdle();
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, &loop,
                     &QEventLoop::quit);
    loop.exec();
    // Both pictures' 16 MB, less a large page the small block may hold.
    EXPECT_LT(ResidentAnonymousKiB(), freed - 12 * 1024);
    std::free(stays);
}
