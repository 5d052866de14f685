#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <functional>
#include <memory>
#include <vector>

// Writes a ZIP archive as one forward stream, never going back: a local
// header for each entry, its data deflated, a data descriptor with its check
// sum and sizes, and at the end the central directory. One compression state
// serves every entry (it is reset between them), so an archive of a thousand
// small files costs no more to set up than one of a single file.
//
// Data that do not compress (pictures, sounds and videos already compressed)
// are not put through the compressor's search for repeats: a sample of each
// megabyte of a file tells, and such a stretch goes into the deflate stream
// as stored blocks, which every reader takes.
//
// What the stream holds is what streaming readers need to extract without the
// central directory: each local header carries the entry's size, its time
// ("UT") and its Unix mode (the "xl" field, which other readers skip). Names
// are stored as given, flagged as UTF-8 when they are not plain ASCII. Sizes
// and offsets past 4 GiB take the Zip64 records.
namespace platform::archive {

class ZipWriter
{
public:
    // Receives the archive's bytes in order; false stops the archive.
    using Sink = std::function<bool(const char* data, qint64 size)>;

    struct Entry
    {
        QByteArray name; // UTF-8; a folder's ends with "/"
        bool folder = false;
        unsigned mode = 0; // the permission bits (07777 at most)
        qint64 size = 0;   // a file's size, which its data must match
        qint64 modified = 0; // seconds since 1970
    };

    // The bytes of each sample, and how often a file is sampled.
    static constexpr qint64 kSample = 16 * 1024;
    static constexpr qint64 kSampleEvery = 1024 * 1024;

    explicit ZipWriter(Sink sink, int level = 6);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Starts an entry; a folder is complete at once. False when the sink
    // failed, or while a file's entry is still open.
    bool Add(const Entry& entry);
    // A file's next bytes; false when the sink failed or the data run past
    // the size the entry declared.
    bool Write(const char* data, qint64 size);
    // Ends the file's entry; false when the sink failed or its data fell
    // short of the size it declared.
    bool EndFile();
    // Writes the central directory; the archive is then complete.
    bool Finish();

    // The bytes of the archive so far.
    qint64 Written() const { return m_offset + qint64(m_fill); }

private:
    struct Central
    {
        QByteArray name;
        bool folder = false;
        unsigned mode = 0;
        quint32 dosTime = 0;
        quint32 modified = 0;
        quint32 crc = 0;
        quint64 compressed = 0;
        quint64 size = 0;
        quint64 offset = 0;
        bool zip64 = false;
    };

    bool Put(const char* data, qint64 size);
    bool Flush();
    bool Deflate(int flush);
    // The level for the data that begin here, from a sample of them.
    int LevelFor(const char* data, qint64 size);
    bool SetLevel(int level);

    Sink m_sink;
    struct Stream;
    std::unique_ptr<Stream> m_stream;
    std::vector<char> m_buffer; // bytes not yet handed to the sink
    size_t m_fill = 0;
    qint64 m_offset = 0; // bytes handed to the sink
    std::vector<Central> m_entries;
    bool m_open = false; // a file's entry takes data
    bool m_failed = false;
    qint64 m_declared = 0;
    qint64 m_taken = 0;
    quint32 m_crc = 0;
    const int m_wanted;  // the level of data that compress
    int m_level = -1;    // the compressor's level now
    qint64 m_nextSample = 0; // where in the file the next sample is taken
};

} // namespace platform::archive
