/*
 * Reads files into memory up to a size limit and turns each failure into an Error with Italian
 * text. Opening and reading are separate steps: OpenToRead checks the opened descriptor and hands
 * it to the caller's QFile, then ReadRest reads from the current position to the end. The limit is
 * tested in both, because a file can hold more than its stated size. WhyUnreadable uses the
 * opening step alone, to explain a failure without reading anything.
 */
#include "platform/core/FileRead.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SystemError.h"

#include <QFile>

#include <cerrno>
#include <limits>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr qint64 kPiece = 1 << 20;

QString Detail(int errnum)
{
    return QString::fromLocal8Bit(std::strerror(errnum));
}

QString Megabytes(qint64 bytes)
{
    // Rounds up to whole units of 1,048,576 bytes: 1,048,577 bytes show as 2 MB, so a file one
    // byte over a 1 MB limit does not appear to fit it.
    return QString::number((bytes + (1 << 20) - 1) >> 20) + QStringLiteral(" MB");
}

Error Unreadable(const QString& why, const QString& source, int errnum = 0)
{
    return Error(ErrorNumber::PermissionDenied, QStringLiteral("Il file non può essere letto: ") + why, source,
                 errnum ? Detail(errnum) : QString());
}

Error TooLarge(qint64 size, qint64 maxBytes, const QString& source)
{
    return Error(ErrorNumber::BadFileFormat, TooLargeText(size, maxBytes), source);
}

// Why a file could not be opened: the file's own permission, or a folder on
// its way that cannot be searched.
Error OpenFailure(int errnum, const QByteArray& host, const QString& source)
{
    struct stat info;
    switch (errnum) {
    case ENOENT:
        // A name with replacement characters no longer matches the one on disk, so the system
        // reports it as missing; this test comes first to give the real reason.
        if (UnusableName(QFile::decodeName(host)))
            return Error(ErrorNumber::BadFileNameOrNumber,
                         QStringLiteral("Il nome del file non può essere usato perché non è scritto in UTF-8: "
                                        "rinominare il file"),
                         source);
        return Error(ErrorNumber::FileNotFound, QStringLiteral("File non trovato"), source, Detail(errnum));
    case ENOTDIR:
        return Error(ErrorNumber::PathNotFound, QStringLiteral("Percorso non trovato"), source, Detail(errnum));
    case EACCES:
    case EPERM:
        // stat needs search permission on the folders but no read permission on the file, so its
        // failure points to the folder and its success to the file itself.
        if (::stat(host.constData(), &info) != 0)
            return Unreadable(QStringLiteral("la cartella che lo contiene non è accessibile (permessi)"), source,
                              errnum);
        return Unreadable(QStringLiteral("mancano i permessi per leggerlo"), source, errnum);
    default:
        return SystemError(errnum, source);
    }
}

} // namespace

QString TooLargeText(qint64 size, qint64 maxBytes)
{
    return QStringLiteral("Il file è troppo grande (%1; un file di questo tipo ne occupa al massimo %2)")
        .arg(Megabytes(size), Megabytes(maxBytes));
}

void OpenToRead(QFile& file, const QString& hostPath, const QString& source, qint64 maxBytes)
{
    if (hostPath.isEmpty())
        throw Error(ErrorNumber::FileNotFound, QStringLiteral("File non trovato"), source);
    const QByteArray host = QFile::encodeName(hostPath);
    // Opened without waiting, so that a named pipe or a device never holds
    // the program; what was opened is then looked at through the descriptor.
    const int fd = ::open(host.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        throw OpenFailure(errno, host, source);
    struct stat info;
    if (::fstat(fd, &info) != 0) {
        // Kept before close, which may change errno.
        const int errnum = errno;
        ::close(fd);
        throw SystemError(errnum, source);
    }
    if (!S_ISREG(info.st_mode)) {
        ::close(fd);
        throw Unreadable(S_ISDIR(info.st_mode) ? QStringLiteral("è una cartella")
                                               : QStringLiteral("non è un file ma una periferica o un canale"),
                         source);
    }
    // Refuses an oversized file before any memory is reserved. A file that states size 0 passes
    // here and is measured by ReadRest as it is read.
    if (info.st_size > maxBytes) {
        ::close(fd);
        throw TooLarge(info.st_size, maxBytes, source);
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    file.setFileName(hostPath);
    // Once this succeeds the QFile owns the descriptor and closes it; until then every way out has
    // to close it here.
    if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        throw Error(ErrorNumber::DeviceIoError, QStringLiteral("Errore di input/output sul disco"), source,
                    file.errorString());
    }
}

QByteArray ReadRest(QFile& file, const QString& source, qint64 maxBytes)
{
    QByteArray bytes;
    // Counts from the current position, so bytes the caller has already read are neither expected
    // nor returned. Zero or less means the size tells nothing.
    const qint64 expected = file.size() - file.pos();
    if (expected > 0)
        bytes.reserve(qMin(expected, maxBytes) + 1);
    for (;;) {
        // As much as the file said it holds, then one byte to find its end;
        // a file that holds more than it said (or says nothing, as the
        // kernel's own files) is read on in pieces. A small file so costs a
        // small buffer, not a piece.
        const qint64 left = expected - bytes.size();
        // For a 10-byte file the first pass asks for 11 and gets 10, the second asks for 1, gets 0
        // and ends. With nothing expected, each pass asks for a full piece.
        const qint64 wanted = left > 0 ? left + 1 : (left == 0 && expected > 0 ? 1 : kPiece);
        // Allows one byte beyond the limit, enough to prove the file too large without reading the
        // rest of it. The room never falls to 0, since a buffer over the limit has already thrown.
        const qint64 room = qMin(qMin(kPiece, wanted), maxBytes + 1 - bytes.size());
        const qsizetype at = bytes.size();
        bytes.resize(at + room);
        const qint64 got = file.read(bytes.data() + at, room);
        if (got < 0)
            throw Error(ErrorNumber::DeviceIoError, QStringLiteral("Errore di input/output sul disco"), source,
                        file.errorString());
        // Drops the part of the buffer that a short read left unfilled, so the next read continues
        // right after the last real byte.
        bytes.resize(at + got);
        if (bytes.size() > maxBytes)
            throw TooLarge(bytes.size(), maxBytes, source);
        // Only a read of 0 bytes ends the loop; a short one does not count as the end.
        if (got == 0)
            return bytes;
    }
}

QByteArray ReadWholeHostFile(const QString& hostPath, const QString& source, qint64 maxBytes)
{
    QFile file;
    OpenToRead(file, hostPath, source, maxBytes);
    return ReadRest(file, source, maxBytes);
}

QString WhyUnreadable(const QString& suitePath)
{
    const QString host = HostPath(suitePath);
    if (host.isEmpty())
        return QString();
    try {
        QFile file;
        OpenToRead(file, host, suitePath, std::numeric_limits<qint64>::max());
    } catch (const Error& error) {
        // A missing file gives the same empty text as a readable one, so an empty result does not
        // prove that the file exists.
        if (error.number() == ErrorNumber::FileNotFound || error.number() == ErrorNumber::PathNotFound)
            return QString();
        return error.description();
    }
    return QString();
}

QByteArray ReadWholeFile(const QString& suitePath, qint64 maxBytes)
{
    // Errors name the path as the caller gave it, not the host path it was turned into.
    return ReadWholeHostFile(HostPath(suitePath), suitePath, maxBytes);
}

} // namespace platform
