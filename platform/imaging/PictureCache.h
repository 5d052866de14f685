#pragma once

#include <QDateTime>
#include <QHash>
#include <functional>
#include <QImage>
#include <QString>
#include <QSet>
#include <QStringList>

#include <condition_variable>
#include <list>
#include <memory>
#include <mutex>

class QThreadPool;

// Decoded pictures of recently shown files, so that a node shown again does
// not decode its pictures again, and the pictures of the nodes a reader is
// likely to show next can be decoded while the reader looks.
//
// A file is known by its host path, its size and its time of change: a
// picture changed on disk is read anew. What is kept is bounded in bytes; the
// least recently used pictures go first, and a picture larger than a quarter
// of the bound is never kept. Pictures are implicitly shared, so one shown
// costs nothing more for being kept. Errors are never kept: a file that
// failed is tried again the next time.
namespace platform::imaging {

class PictureCache
{
public:
    static constexpr qint64 kDefaultCapacity = 64ll * 1024 * 1024;

    explicit PictureCache(qint64 capacityBytes = kDefaultCapacity);
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // The program's cache, used by the image windows and the stages.
    static PictureCache& Shared();

    // ReadPicture through the cache: the same picture, or the same error.
    QImage Read(const QString& suitePath);
    // The picture another reader makes of a file (host path) through the
    // cache; `reader` names it, so that what two readers make of one file is
    // kept apart. Its errors pass to the caller and are not kept.
    using Reader = std::function<QImage(const QString& host)>;
    QImage Read(const QString& host, const QString& reader, const Reader& read);

    // Decodes, on a thread of the pool, the pictures of those files that are
    // not kept yet, so that a later Read finds them. Pictures that Qt's
    // readers do not decode, and files that fail, are left to Read. A Read
    // of a picture being decoded waits for it; one still waiting its turn
    // is decoded by the Read.
    void Prepare(const QStringList& suitePaths);
    // Waits for the pictures being prepared (tests, the end of the program).
    void WaitForPrepared();

    // While one stands, a picture not kept yet is kept only when it is read
    // a second time. For work that reads many pictures once each, such as
    // an export: each picture kept costs fresh memory (a page fault for
    // every 4 KB when it is decoded) and pushes out the pictures the
    // program shows, while a picture let go leaves its memory to the next.
    // Pictures read again, such as a background many nodes share, are
    // still kept from their second read on.
    class RepeatsOnly
    {
    public:
        explicit RepeatsOnly(PictureCache& cache);
        ~RepeatsOnly();
        RepeatsOnly(const RepeatsOnly&) = delete;
        RepeatsOnly& operator=(const RepeatsOnly&) = delete;

    private:
        PictureCache& m_cache;
    };

    qint64 Bytes() const;
    qint64 Capacity() const { return m_capacity; }
    bool Holds(const QString& suitePath) const;
    void Clear();

private:
    struct Key
    {
        QString host;
        QString reader;
        qint64 size = -1;
        QDateTime changed;
        QString Name() const { return reader + QLatin1Char('|') + host; }
        bool operator==(const Key& other) const
        {
            return host == other.host && reader == other.reader && size == other.size && changed == other.changed;
        }
    };
    struct Entry
    {
        Key key;
        QImage picture;
    };

    static Key KeyOf(const QString& host, const QString& reader);
    static qint64 CostOf(const QImage& picture) { return picture.sizeInBytes(); }
    // With the lock held.
    const QImage* Find(const Key& key);
    void Keep(const Key& key, const QImage& picture);

    const qint64 m_capacity;
    mutable std::mutex m_mutex;
    std::list<Entry> m_entries; // the most recently used first
    QHash<QString, std::list<Entry>::iterator> m_byName;
    qint64 m_bytes = 0;
    int m_repeatsOnly = 0;      // RepeatsOnly standing
    QSet<QString> m_readOnce;   // names read once and not kept while they stand
    QSet<QString> m_preparing; // names of the pictures to be decoded or being decoded
    QSet<QString> m_decoding;  // of those, the ones being decoded now
    std::condition_variable m_decoded;
    std::unique_ptr<QThreadPool> m_pool;
};

} // namespace platform::imaging
