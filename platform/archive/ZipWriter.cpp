/*
 * Turns entries into ZIP records and deflated data that leave through one buffer to the sink. For
 * a file the calls are Add, Write as often as needed, then EndFile; a folder needs Add alone, and
 * Finish comes last. Add notes each entry's offset and details, EndFile adds the check sum and
 * compressed size, and Finish writes the directory from that list. Put and Deflate fill the same
 * buffer, which keeps headers and data in order. Once m_failed is set, these calls all return
 * false.
 */
#include "platform/archive/ZipWriter.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <ctime>
#include <limits>
#include <zlib.h>

namespace platform::archive {

namespace {

constexpr size_t kBuffer = 256 * 1024;

constexpr quint32 kLocalSignature = 0x04034b50;
constexpr quint32 kDescriptorSignature = 0x08074b50;
constexpr quint32 kCentralSignature = 0x02014b50;
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kEnd64Signature = 0x06064b50;
constexpr quint32 kLocator64Signature = 0x07064b50;

constexpr quint16 kVersion = 20;   // deflate, folders
constexpr quint16 kVersion64 = 45; // Zip64 records
constexpr quint16 kUnix = 3;       // the system of "version made by"
constexpr quint16 kLengthAtEnd = 0x0008;
constexpr quint16 kUtf8Name = 0x0800;
constexpr quint16 kStored = 0;
constexpr quint16 kDeflated = 8;

constexpr quint16 kZip64Extra = 0x0001;
constexpr quint16 kTimeExtra = 0x5455;  // "UT": the time of change
constexpr quint16 kLocalAttributes = 0x6c78; // "xl": the central attributes in the local header

constexpr quint64 kMax32 = 0xffffffffu;
constexpr quint64 kMax16 = 0xffffu;
// A file from this size on is written with Zip64 sizes: deflate may make
// data that do not compress a little larger than they are.
constexpr qint64 kZip64From = 0xff000000;

constexpr unsigned kFileType = 0100000;
constexpr unsigned kFolderType = 0040000;

// Little-endian fields appended to a record.
class Record
{
public:
    explicit Record(qsizetype reserve) { m_bytes.reserve(reserve); }
    Record& U16(quint64 v)
    {
        char b[2];
        qToLittleEndian(quint16(v), b);
        m_bytes.append(b, 2);
        return *this;
    }
    Record& U32(quint64 v)
    {
        char b[4];
        qToLittleEndian(quint32(v), b);
        m_bytes.append(b, 4);
        return *this;
    }
    Record& U64(quint64 v)
    {
        char b[8];
        qToLittleEndian(v, b);
        m_bytes.append(b, 8);
        return *this;
    }
    Record& Bytes(const QByteArray& bytes)
    {
        m_bytes.append(bytes);
        return *this;
    }
    const QByteArray& bytes() const { return m_bytes; }

private:
    QByteArray m_bytes;
};

// The DOS time and date of the local time, as ZIP keeps them (time in the
// low half); times before 1980 are 1980.
quint32 DosTime(qint64 seconds)
{
    const time_t t = time_t(seconds);
    struct tm local{};
    if (!localtime_r(&t, &local) || local.tm_year < 80)
        return (1u << 21 | 1u << 16); // 1 January 1980, midnight
    if (local.tm_year > 80 + 127) { // the last time DOS can hold
        local.tm_year = 80 + 127;
        local.tm_mon = 11;
        local.tm_mday = 31;
        local.tm_hour = 23;
        local.tm_min = 59;
        local.tm_sec = 59;
    }
    // The year counts from 1980 and seconds go in steps of two. 15 March 2024 at 10:30:44 gives
    // the date 44<<9 | 3<<5 | 15 = 22639 and the time 10<<11 | 30<<5 | 22 = 21462.
    const quint32 date = quint32(local.tm_year - 80) << 9 | quint32(local.tm_mon + 1) << 5 | quint32(local.tm_mday);
    const quint32 time = quint32(local.tm_hour) << 11 | quint32(local.tm_min) << 5 | quint32(local.tm_sec / 2);
    return date << 16 | time;
}

bool IsAscii(const QByteArray& name)
{
    return std::all_of(name.begin(), name.end(), [](char c) { return (uchar(c) & 0x80) == 0; });
}

// Add and Finish both take the flags from here, so an entry's two headers agree. A folder has no
// data and no descriptor, hence no length-at-end bit.
quint16 Flags(const QByteArray& name, bool folder)
{
    return quint16((folder ? 0 : kLengthAtEnd) | (IsAscii(name) ? 0 : kUtf8Name));
}

// The Unix mode sits in the high half: a file with 0644 gives 0100644, which is 0x81a4, and so
// 0x81a40000.
unsigned ExternalAttributes(bool folder, unsigned mode)
{
    return ((folder ? kFolderType : kFileType) | (mode & 07777)) << 16;
}

} // namespace

// Each compressor state has its own flag, because deflateEnd may only follow an initialization
// that worked.
struct ZipWriter::Stream
{
    z_stream z{};
    bool ready = false;
    // The quick trial of samples, made when a sample may not compress.
    z_stream trial{};
    bool trialReady = false;
    std::vector<Bytef> trialOut;
};

ZipWriter::ZipWriter(Sink sink, int level)
    : m_sink(std::move(sink))
    , m_stream(std::make_unique<Stream>())
    , m_buffer(kBuffer)
    , m_wanted(std::clamp(level, 0, 9))
{
    // Raw deflate, as ZIP keeps it, with zlib's usual memory.
    m_stream->ready = deflateInit2(&m_stream->z, m_wanted, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
    m_level = m_wanted;
    // A compressor that could not be set up counts as a failure from the start, so Add refuses the
    // first entry.
    m_failed = !m_stream->ready;
}

ZipWriter::~ZipWriter()
{
    if (m_stream->ready)
        deflateEnd(&m_stream->z);
    if (m_stream->trialReady)
        deflateEnd(&m_stream->trial);
}

// Returns either the wanted level or 0, which stores. The cheap test comes first, the entropy of
// the byte counts, then a trial deflate of the sample. In doubt, as with a short sample or a zlib
// error, the wanted level stays: that may cost time, but the output is valid either way.
int ZipWriter::LevelFor(const char* data, qint64 size)
{
    if (m_wanted == 0)
        return 0;
    const auto* bytes = reinterpret_cast<const uchar*>(data);
    const qint64 n = std::min(size, kSample);
    if (n < 256)
        return m_wanted;
    // Bytes spread over fewer than 7.5 bits each compress by their codes
    // alone.
    std::array<quint32, 256> counts{};
    for (qint64 i = 0; i < n; ++i)
        ++counts[bytes[i]];
    double entropy = 0;
    for (const quint32 count : counts) {
        if (count == 0)
            continue;
        const double p = double(count) / double(n);
        entropy -= p * std::log2(p);
    }
    // 256 values equally frequent give 8 bits and go on to the trial; 128 of them give 7 and are
    // settled here.
    if (entropy < 7.5)
        return m_wanted;
    // Bytes spread evenly may still repeat: the quickest level tells.
    Stream& s = *m_stream;
    if (!s.trialReady) {
        s.trialReady = deflateInit2(&s.trial, 1, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) == Z_OK;
        if (!s.trialReady)
            return m_wanted;
    } else if (deflateReset(&s.trial) != Z_OK) {
        return m_wanted;
    }
    // deflateBound gives room for the worst case, so one call with Z_FINISH can reach the end of
    // the stream.
    s.trialOut.resize(deflateBound(&s.trial, uLong(n)));
    s.trial.next_in = const_cast<Bytef*>(bytes);
    s.trial.avail_in = uInt(n);
    s.trial.next_out = s.trialOut.data();
    s.trial.avail_out = uInt(s.trialOut.size());
    // A full sample of 16384 bytes must shrink to 16056 or less to be compressed; at 16057 it is
    // stored.
    if (deflate(&s.trial, Z_FINISH) != Z_STREAM_END)
        return m_wanted;
    // What saves less than a fiftieth is not worth the search.
    return double(s.trial.total_out) < 0.98 * double(n) ? m_wanted : 0;
}

// deflateParams may first have to write out data held under the old level, so it needs room in the
// buffer as Deflate does and may take several rounds. The input is emptied because the next bytes
// belong to the new level.
bool ZipWriter::SetLevel(int level)
{
    if (level == m_level)
        return true;
    z_stream& z = m_stream->z;
    z.next_in = nullptr;
    z.avail_in = 0;
    for (;;) {
        if (m_fill == m_buffer.size() && !Flush())
            return false;
        z.next_out = reinterpret_cast<Bytef*>(m_buffer.data() + m_fill);
        z.avail_out = uInt(m_buffer.size() - m_fill);
        const int result = deflateParams(&z, level, Z_DEFAULT_STRATEGY);
        const bool filled = z.avail_out == 0;
        m_fill = m_buffer.size() - z.avail_out;
        if (result == Z_OK)
            break;
        // What was held before the change did not all fit: it goes on in
        // the next room.
        if (result != Z_BUF_ERROR || !filled) {
            m_failed = true;
            return false;
        }
    }
    // Noted only after success. deflateReset keeps the level, so this stays true from one file to
    // the next.
    m_level = level;
    return true;
}

bool ZipWriter::Flush()
{
    if (m_failed)
        return false;
    if (m_fill > 0 && !m_sink(m_buffer.data(), qint64(m_fill)))
        m_failed = true;
    m_offset += qint64(m_fill);
    m_fill = 0;
    return !m_failed;
}

bool ZipWriter::Put(const char* data, qint64 size)
{
    if (m_failed)
        return false;
    if (m_fill + size_t(size) > m_buffer.size() && !Flush())
        return false;
    // A piece larger than the whole buffer goes straight to the sink. The flush above has already
    // run, so earlier bytes stay ahead of it.
    if (size_t(size) > m_buffer.size()) {
        if (!m_sink(data, size))
            m_failed = true;
        m_offset += size;
        return !m_failed;
    }
    std::memcpy(m_buffer.data() + m_fill, data, size_t(size));
    m_fill += size_t(size);
    return true;
}

bool ZipWriter::Deflate(int flush)
{
    z_stream& z = m_stream->z;
    for (;;) {
        if (m_fill == m_buffer.size() && !Flush())
            return false;
        z.next_out = reinterpret_cast<Bytef*>(m_buffer.data() + m_fill);
        z.avail_out = uInt(m_buffer.size() - m_fill);
        const int result = deflate(&z, flush);
        m_fill = m_buffer.size() - z.avail_out;
        // Z_BUF_ERROR is not a failure here: it says only that no progress was possible, as when
        // the last input was taken just as the buffer filled.
        if (result == Z_STREAM_ERROR) {
            m_failed = true;
            return false;
        }
        // Room left in the output means zlib has nothing more to hand over for now; a full buffer
        // may hide more, so another round follows. Z_FINISH is done only at the stream's end.
        if (flush == Z_FINISH ? result == Z_STREAM_END : z.avail_in == 0 && z.avail_out > 0)
            return true;
    }
}

bool ZipWriter::Add(const Entry& entry)
{
    if (m_failed || m_open)
        return false;
    Central central;
    central.name = entry.name;
    central.folder = entry.folder;
    central.mode = entry.mode;
    central.dosTime = DosTime(entry.modified);
    central.modified = quint32(entry.modified);
    // Taken before the header goes out, and buffered bytes count too, so this is where the header
    // will begin.
    central.offset = quint64(Written());
    central.size = entry.folder ? 0 : quint64(std::max<qint64>(0, entry.size));
    // Settled now, while the compressed size is still unknown, because the width of the sizes in
    // the descriptor follows from it.
    central.zip64 = !entry.folder && entry.size >= kZip64From;

    const quint16 flags = Flags(entry.name, entry.folder);
    Record header(30 + entry.name.size() + 48);
    header.U32(kLocalSignature)
        .U16(central.zip64 ? kVersion64 : kVersion)
        .U16(flags)
        .U16(entry.folder ? kStored : kDeflated)
        .U32(central.dosTime)
        .U32(0) // the check sum and the compressed size follow the data
        .U32(central.zip64 ? kMax32 : 0)
        .U32(central.zip64 ? kMax32 : central.size)
        .U16(quint64(entry.name.size()))
        .U16(9 + 13 + (central.zip64 ? 20 : 0))
        .Bytes(entry.name);
    // The extra fields take 9 bytes for the time, 13 for the attributes and 20 more with Zip64.
    // They must add up to the length given above, 22 or 42.
    header.U16(kTimeExtra).U16(5).Bytes(QByteArray(1, '\1')).U32(central.modified);
    header.U16(kLocalAttributes)
        .U16(9)
        .Bytes(QByteArray(1, '\7')) // version made by, internal and external attributes
        .U16(kUnix << 8 | kVersion)
        .U16(0)
        .U32(ExternalAttributes(entry.folder, entry.mode));
    if (central.zip64)
        header.U16(kZip64Extra).U16(16).U64(central.size).U64(0);
    if (!Put(header.bytes().constData(), header.bytes().size()))
        return false;
    // The entry joins the directory only once its header was accepted. The code below reads entry,
    // since central has been moved away.
    m_entries.push_back(std::move(central));
    if (entry.folder)
        return true;
    m_open = true;
    m_declared = std::max<qint64>(0, entry.size);
    m_taken = 0;
    m_nextSample = 0;
    m_crc = quint32(crc32(0, nullptr, 0));
    // The reset also clears total_out, which EndFile takes as this file's compressed size.
    if (deflateReset(&m_stream->z) != Z_OK)
        m_failed = true;
    return !m_failed;
}

bool ZipWriter::Write(const char* data, qint64 size)
{
    if (m_failed || !m_open || size > m_declared - m_taken)
        return false;
    z_stream& z = m_stream->z;
    while (size > 0) {
        qint64 piece = std::min<qint64>(size, std::numeric_limits<uInt>::max() / 2);
        if (m_taken >= m_nextSample) {
            // The sample comes from what this call brings: fewer than 256 bytes at a sampling
            // point keep the wanted level until the next one.
            if (!SetLevel(LevelFor(data, size)))
                return false;
            m_nextSample = m_taken + kSampleEvery;
        }
        // A piece ends where the next sample is taken.
        piece = std::min(piece, m_nextSample - m_taken);
        // A single write of 2.5 MiB into a new file goes as pieces of 1, 1 and 0.5 MiB, with
        // samples at 0, 1 and 2 MiB.
        const uInt part = uInt(piece);
        m_crc = quint32(crc32(m_crc, reinterpret_cast<const Bytef*>(data), part));
        z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
        z.avail_in = part;
        if (!Deflate(Z_NO_FLUSH))
            return false;
        data += part;
        size -= part;
        m_taken += part;
    }
    return true;
}

bool ZipWriter::EndFile()
{
    // Too little data leaves the entry open, and Add and Finish then refuse as well.
    if (m_failed || !m_open || m_taken != m_declared)
        return false;
    m_open = false;
    z_stream& z = m_stream->z;
    z.next_in = nullptr;
    z.avail_in = 0;
    if (!Deflate(Z_FINISH))
        return false;
    Central& central = m_entries.back();
    central.crc = m_crc;
    central.compressed = quint64(z.total_out);
    Record descriptor(24);
    descriptor.U32(kDescriptorSignature).U32(central.crc);
    // The sizes take 8 bytes each exactly when the local header carries the Zip64 field, which is
    // how a reader tells the two forms apart: 24 bytes against 16.
    if (central.zip64)
        descriptor.U64(central.compressed).U64(central.size);
    else
        descriptor.U32(central.compressed).U32(central.size);
    return Put(descriptor.bytes().constData(), descriptor.bytes().size());
}

bool ZipWriter::Finish()
{
    if (m_failed || m_open)
        return false;
    const quint64 start = quint64(Written());
    for (const Central& entry : m_entries) {
        // What does not fit its field goes into the Zip64 field, in this
        // order, and the field holds all ones.
        Record wide(28);
        // The directory decides anew from the final numbers, each value on its own. A small file
        // that starts past 4 GiB puts only its offset here, 8 bytes, so its extra fields come to 9
        // + 4 + 8 = 21.
        const auto field = [&wide](quint64 value) {
            if (value < kMax32)
                return value;
            wide.U64(value);
            return kMax32;
        };
        const quint64 size = field(entry.size);
        const quint64 compressed = field(entry.compressed);
        const quint64 offset = field(entry.offset);
        const bool zip64 = !wide.bytes().isEmpty();
        const quint16 version = zip64 ? kVersion64 : kVersion;
        Record header(46 + entry.name.size() + 37);
        header.U32(kCentralSignature)
            .U16(kUnix << 8 | version)
            .U16(version)
            .U16(Flags(entry.name, entry.folder))
            .U16(entry.folder ? kStored : kDeflated)
            .U32(entry.dosTime)
            .U32(entry.crc)
            .U32(compressed)
            .U32(size)
            .U16(quint64(entry.name.size()))
            .U16(9 + (zip64 ? 4 + wide.bytes().size() : 0))
            .U16(0) // comment
            .U16(0) // disk
            .U16(0) // internal attributes
            .U32(ExternalAttributes(entry.folder, entry.mode))
            .U32(offset)
            .Bytes(entry.name);
        header.U16(kTimeExtra).U16(5).Bytes(QByteArray(1, '\1')).U32(entry.modified);
        if (zip64)
            header.U16(kZip64Extra).U16(quint64(wide.bytes().size())).Bytes(wide.bytes());
        if (!Put(header.bytes().constData(), header.bytes().size()))
            return false;
    }
    // The directory's length is known only here. The Zip64 record, if needed, starts exactly at
    // this offset, and the locator points to it.
    const quint64 end = quint64(Written());
    const quint64 count = m_entries.size();
    const quint64 length = end - start;
    Record tail(98);
    if (count >= kMax16 || length >= kMax32 || start >= kMax32) {
        // The 44 counts the record's bytes after its own length field: 56 less the first 12.
        tail.U32(kEnd64Signature)
            .U64(44)
            .U16(kUnix << 8 | kVersion64)
            .U16(kVersion64)
            .U32(0)
            .U32(0)
            .U64(count)
            .U64(count)
            .U64(length)
            .U64(start);
        tail.U32(kLocator64Signature).U32(0).U64(end).U32(1);
    }
    // This record is written in either case. With 70000 entries its counts hold 65535, and the
    // true number stands in the Zip64 record.
    tail.U32(kEndSignature)
        .U16(0)
        .U16(0)
        .U16(std::min(count, kMax16))
        .U16(std::min(count, kMax16))
        .U32(std::min(length, kMax32))
        .U32(std::min(start, kMax32))
        .U16(0);
    // Put may leave the tail in the buffer, so the flush is what brings the last bytes to the
    // sink.
    return Put(tail.bytes().constData(), tail.bytes().size()) && Flush();
}

} // namespace platform::archive
