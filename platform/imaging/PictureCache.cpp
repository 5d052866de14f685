/*
 * Keeps decoded pictures in a list ordered by last use, with a hash from name to list position;
 * one mutex guards both, the byte count and the sets of names. Read looks there first and decodes
 * with the lock released, so a slow file does not hold up other callers. Prepare queues decoding
 * on one background thread, and the two sets of pending names settle whether Read or that thread
 * does the work.
 */
#include "platform/imaging/PictureCache.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/imaging/PictureFile.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QThreadPool>

namespace platform::imaging {

PictureCache::PictureCache(qint64 capacityBytes)
    : m_capacity(capacityBytes)
    , m_pool(std::make_unique<QThreadPool>())
{
    // One picture at a time, below the program's own work.
    m_pool->setMaxThreadCount(1);
    m_pool->setThreadPriority(QThread::LowPriority);
}

// The queued tasks use this object and its mutex, so they must end before the members go.
PictureCache::~PictureCache()
{
    WaitForPrepared();
}

PictureCache& PictureCache::Shared()
{
    // Never destroyed; what is being prepared is waited for while the
    // application object still stands.
    static PictureCache* shared = [] {
        auto* cache = new PictureCache;
        qAddPostRoutine([] { Shared().WaitForPrepared(); });
        return cache;
    }();
    return *shared;
}

namespace {

// What ReadPicture makes of a file.
const QString kPictureReader = QStringLiteral("picture");

} // namespace

PictureCache::Key PictureCache::KeyOf(const QString& host, const QString& reader)
{
    const QFileInfo info(host);
    if (!info.isFile())
        return {host, reader, -1, QDateTime()};
    return {host, reader, info.size(), info.lastModified()};
}

// An entry whose file has changed since stays until Keep replaces it. The pointer holds good only
// under the lock, since Keep may erase the entry.
const QImage* PictureCache::Find(const Key& key)
{
    const auto found = m_byName.constFind(key.Name());
    if (found == m_byName.cend())
        return nullptr;
    const auto entry = *found;
    if (!(entry->key == key))
        return nullptr;
    // splice moves the node without invalidating iterators, so those in m_byName stay right.
    m_entries.splice(m_entries.begin(), m_entries, entry);
    return &entry->picture;
}

void PictureCache::Keep(const Key& key, const QImage& picture)
{
    const qint64 cost = CostOf(picture);
    const QString name = key.Name();
    const auto old = m_byName.constFind(name);
    // The old entry goes even when the new picture is then turned down, so a name has at most one
    // entry.
    if (old != m_byName.cend()) {
        m_bytes -= CostOf((*old)->picture);
        m_entries.erase(*old);
        m_byName.remove(name);
    }
    // With the default 64 MB a picture may take 16 MB: 2048 x 2048 at 4 bytes a pixel is exactly
    // that and is still kept.
    if (key.size < 0 || picture.isNull() || cost > m_capacity / 4)
        return;
    m_entries.push_front({key, picture});
    m_byName.insert(name, m_entries.begin());
    m_bytes += cost;
    // The new picture costs at most a quarter of the bound, so the loop ends before it reaches the
    // front entry.
    while (m_bytes > m_capacity && !m_entries.empty()) {
        m_bytes -= CostOf(m_entries.back().picture);
        m_byName.remove(m_entries.back().key.Name());
        m_entries.pop_back();
    }
}

QImage PictureCache::Read(const QString& suitePath)
{
    return Read(HostPath(suitePath), kPictureReader,
                [&suitePath](const QString& host) { return ReadPictureAt(host, suitePath); });
}

QImage PictureCache::Read(const QString& host, const QString& reader, const Reader& read)
{
    // Taken before decoding: if the file changes meanwhile, the picture is kept under the old size
    // and time, and the next Read decodes anew.
    const Key key = KeyOf(host, reader);
    {
        std::unique_lock lock(m_mutex);
        const QString name = key.Name();
        // Never decoded twice at once: one being decoded is waited for, one
        // waiting its turn is decoded here.
        m_decoded.wait(lock, [this, &name] { return !m_decoding.contains(name); });
        m_preparing.remove(name);
        if (const QImage* kept = Find(key))
            return *kept;
    }
    QImage picture = read(host);
    const std::lock_guard lock(m_mutex);
    // While a RepeatsOnly stands, a background read three times is decoded and noted, decoded and
    // kept, then found.
    if (m_repeatsOnly > 0 && key.size >= 0 && !picture.isNull()) {
        const QString name = key.Name();
        if (!m_readOnce.contains(name)) {
            m_readOnce.insert(name);
            return picture;
        }
    }
    Keep(key, picture);
    return picture;
}

PictureCache::RepeatsOnly::RepeatsOnly(PictureCache& cache)
    : m_cache(cache)
{
    const std::lock_guard lock(m_cache.m_mutex);
    ++m_cache.m_repeatsOnly;
}

PictureCache::RepeatsOnly::~RepeatsOnly()
{
    const std::lock_guard lock(m_cache.m_mutex);
    // The count lets several stand at once; the last to go forgets the names.
    if (--m_cache.m_repeatsOnly == 0)
        m_cache.m_readOnce.clear();
}

void PictureCache::Prepare(const QStringList& suitePaths)
{
    for (const QString& suitePath : suitePaths) {
        if (KindOf(suitePath) != PictureKind::Raster)
            continue;
        const Key key = KeyOf(HostPath(suitePath), kPictureReader);
        if (key.size < 0)
            continue;
        const QString name = key.Name();
        {
            const std::lock_guard lock(m_mutex);
            if (m_preparing.contains(name))
                continue;
            const auto found = m_byName.constFind(name);
            if (found != m_byName.cend() && (*found)->key == key)
                continue;
            m_preparing.insert(name);
        }
        m_pool->start([this, key, name, suitePath] {
            {
                // A Read that came first decodes it itself.
                const std::lock_guard lock(m_mutex);
                if (!m_preparing.contains(name))
                    return;
                m_decoding.insert(name);
            }
            QImage picture;
            // An Error must not leave the task: the name has to come out of both sets below, or a
            // waiting Read would not go on.
            try {
                picture = ReadPictureAt(key.host, suitePath);
            } catch (const Error&) {
                // Read reports it when the picture is shown.
            }
            {
                const std::lock_guard lock(m_mutex);
                m_preparing.remove(name);
                m_decoding.remove(name);
                // A picture shown meanwhile is the more recent; the file may
                // have changed since too.
                if (!picture.isNull() && !m_byName.contains(name) && KeyOf(key.host, key.reader) == key)
                    Keep(key, picture);
            }
            // All are woken because Reads of different names wait on the one condition.
            m_decoded.notify_all();
        });
    }
}

// Must not be called with m_mutex held, as the tasks need it to finish.
void PictureCache::WaitForPrepared()
{
    m_pool->waitForDone();
}

qint64 PictureCache::Bytes() const
{
    const std::lock_guard lock(m_mutex);
    return m_bytes;
}

bool PictureCache::Holds(const QString& suitePath) const
{
    const Key key = KeyOf(HostPath(suitePath), kPictureReader);
    const std::lock_guard lock(m_mutex);
    const auto found = m_byName.constFind(key.Name());
    return found != m_byName.cend() && (*found)->key == key;
}

void PictureCache::Clear()
{
    // Waited for first, or a task still running could put its picture back after the clearing.
    WaitForPrepared();
    const std::lock_guard lock(m_mutex);
    m_entries.clear();
    m_byName.clear();
    m_bytes = 0;
}

} // namespace platform::imaging
