#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/imaging/ImagingError.h"
#include "platform/imaging/PictureCache.h"

#include <QColor>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace platform::imaging;

namespace {

class PictureCacheTest : public ::testing::Test
{
protected:
    // A png of the size and colour; its suite path.
    QString Picture(const QString& name, int width, int height, QColor colour = Qt::blue)
    {
        QImage image(width, height, QImage::Format_RGB32);
        image.fill(colour);
        EXPECT_TRUE(image.save(m_dir.filePath(name), "PNG"));
        return platform::SuitePath(m_dir.filePath(name));
    }

    static int ErrorOf(PictureCache& cache, const QString& suitePath)
    {
        try {
            cache.Read(suitePath);
        } catch (const platform::Error& e) {
            return e.number();
        }
        return 0;
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(PictureCacheTest, APictureReadAgainIsTheOneKeptUntilItsFileChanges)
{
    PictureCache cache;
    const QString file = Picture(QStringLiteral("a.png"), 40, 30);
    const QImage first = cache.Read(file);
    EXPECT_EQ(first.size(), QSize(40, 30));
    EXPECT_TRUE(cache.Holds(file));
    EXPECT_EQ(cache.Bytes(), first.sizeInBytes());
    // Not decoded again: the very same pixels.
    EXPECT_EQ(cache.Read(file).constBits(), first.constBits());

    Picture(QStringLiteral("a.png"), 50, 30, Qt::red);
    EXPECT_FALSE(cache.Holds(file));
    const QImage changed = cache.Read(file);
    EXPECT_EQ(changed.size(), QSize(50, 30));
    EXPECT_EQ(QColor(changed.pixel(0, 0)), QColor(Qt::red));
    EXPECT_EQ(cache.Bytes(), changed.sizeInBytes());
}

TEST_F(PictureCacheTest, WhileOnlyRepeatsAreKeptAPictureIsKeptFromItsSecondRead)
{
    PictureCache cache;
    const QString shown = Picture(QStringLiteral("shown.png"), 20, 20);
    const QString once = Picture(QStringLiteral("once.png"), 30, 20);
    const QString shared = Picture(QStringLiteral("shared.png"), 40, 20);
    const QImage kept = cache.Read(shown);
    {
        const PictureCache::RepeatsOnly repeatsOnly(cache);
        // What was kept before is found as it was.
        EXPECT_EQ(cache.Read(shown).constBits(), kept.constBits());
        EXPECT_EQ(cache.Read(once).size(), QSize(30, 20));
        EXPECT_FALSE(cache.Holds(once));
        cache.Read(shared);
        EXPECT_FALSE(cache.Holds(shared));
        const QImage second = cache.Read(shared);
        EXPECT_TRUE(cache.Holds(shared));
        EXPECT_EQ(cache.Read(shared).constBits(), second.constBits());
        EXPECT_EQ(cache.Bytes(), kept.sizeInBytes() + second.sizeInBytes());
    }
    // Once it ends, a picture is kept at its first read again, and what was
    // read once meanwhile counts for nothing at the next one.
    cache.Read(once);
    EXPECT_TRUE(cache.Holds(once));
    cache.Clear();
    {
        const PictureCache::RepeatsOnly repeatsOnly(cache);
        cache.Read(once);
        EXPECT_FALSE(cache.Holds(once));
    }
}

TEST_F(PictureCacheTest, KeepsWithinItsBoundDroppingTheLeastRecentlyUsed)
{
    // 50 x 50 RGB32 pictures of 10,000 bytes; room for four and a half.
    PictureCache cache(45000);
    QStringList files;
    for (const char* name : {"a.png", "b.png", "c.png", "d.png", "e.png"})
        files << Picture(QString::fromLatin1(name), 50, 50);
    for (int i = 0; i < 4; ++i)
        cache.Read(files[i]);
    cache.Read(files[0]); // b is now the least recently used
    cache.Read(files[4]);
    EXPECT_TRUE(cache.Holds(files[0]));
    EXPECT_FALSE(cache.Holds(files[1]));
    for (int i = 2; i < 5; ++i)
        EXPECT_TRUE(cache.Holds(files[i])) << i;
    EXPECT_EQ(cache.Bytes(), 40000);

    // Larger than a quarter of the bound: shown, never kept.
    const QString big = Picture(QStringLiteral("big.png"), 60, 60);
    EXPECT_EQ(cache.Read(big).size(), QSize(60, 60));
    EXPECT_FALSE(cache.Holds(big));
    EXPECT_TRUE(cache.Holds(files[0]));
    EXPECT_EQ(cache.Bytes(), 40000);
}

TEST_F(PictureCacheTest, ErrorsAreTheReadersAndAreNotKept)
{
    PictureCache cache;
    const QString missing = platform::SuitePath(m_dir.filePath(QStringLiteral("poi.png")));
    EXPECT_EQ(ErrorOf(cache, missing), int(ImagingError::FileNotFound));
    EXPECT_EQ(ErrorOf(cache, missing), int(ImagingError::FileNotFound));
    Picture(QStringLiteral("poi.png"), 8, 8);
    EXPECT_EQ(ErrorOf(cache, missing), 0);

    QFile damaged(m_dir.filePath(QStringLiteral("rotto.png")));
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write("\x89PNG\r\n\x1a\n not a picture");
    damaged.close();
    const QString broken = platform::SuitePath(damaged.fileName());
    EXPECT_EQ(ErrorOf(cache, broken), int(ImagingError::DamagedPicture));
    EXPECT_FALSE(cache.Holds(broken));
    EXPECT_EQ(cache.Bytes(), 8 * 8 * 4);
}

TEST_F(PictureCacheTest, PreparedPicturesAreDecodedInTheBackgroundForTheNextRead)
{
    PictureCache cache;
    const QString a = Picture(QStringLiteral("a.png"), 20, 20);
    const QString b = Picture(QStringLiteral("b.jpg"), 30, 20);
    const QString missing = platform::SuitePath(m_dir.filePath(QStringLiteral("manca.png")));
    QFile foreign(m_dir.filePath(QStringLiteral("vecchia.pcx")));
    ASSERT_TRUE(foreign.open(QIODevice::WriteOnly));
    foreign.write(QByteArray(128, '\0'));
    foreign.close();
    const QString pcx = platform::SuitePath(foreign.fileName());

    cache.Prepare({a, b, missing, pcx, a});
    cache.WaitForPrepared();
    EXPECT_TRUE(cache.Holds(a));
    EXPECT_TRUE(cache.Holds(b));
    EXPECT_FALSE(cache.Holds(missing));
    EXPECT_FALSE(cache.Holds(pcx)); // the old formats' decoder is left to the reader
    const qint64 bytes = cache.Bytes();
    EXPECT_EQ(cache.Read(a).size(), QSize(20, 20));
    EXPECT_EQ(cache.Bytes(), bytes); // found, not decoded again
}

// A picture shown while the pictures before it wait their turn, or while it
// is itself being decoded, comes at once and whole, and each is kept once.
TEST_F(PictureCacheTest, APictureShownWhileBeingPreparedIsReadOnce)
{
    PictureCache cache;
    QStringList pictures;
    for (int i = 0; i < 4; ++i)
        pictures.append(Picture(QStringLiteral("p%1.png").arg(i), 900, 700, QColor(40 * i, 80, 120)));
    cache.Prepare(pictures);
    const QImage last = cache.Read(pictures.last());  // still waiting its turn: read here
    const QImage first = cache.Read(pictures.first()); // decoded or being decoded: waited for
    EXPECT_EQ(last.size(), QSize(900, 700));
    EXPECT_EQ(last.pixelColor(0, 0), QColor(120, 80, 120));
    EXPECT_EQ(first.pixelColor(899, 699), QColor(0, 80, 120));
    cache.WaitForPrepared();
    for (const QString& picture : pictures)
        EXPECT_TRUE(cache.Holds(picture));
    EXPECT_EQ(cache.Bytes(), 4 * first.sizeInBytes());
}
