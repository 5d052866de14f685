/*
 * Turns errno values into the suite's errors through two separate switches, one for the Italian
 * words and one for the number, which SystemError joins with the system's own text. The two group
 * the values differently, so a new errno value needs a place in both, or it falls to the general
 * input/output answer of the one that lacks it.
 */
#include "platform/core/SystemError.h"

#include <cerrno>
#include <cstring>

namespace platform {

QString SystemErrorText(int errnum)
{
    switch (errnum) {
    case ENOENT: return QStringLiteral("File o cartella non trovati");
    case EACCES:
    case EPERM: return QStringLiteral("Permesso negato");
    case EROFS: return QStringLiteral("Il disco è di sola lettura");
    case ENOSPC: return QStringLiteral("Disco pieno");
    case EDQUOT: return QStringLiteral("Spazio a disposizione dell'utente esaurito");
    case EFBIG: return QStringLiteral("File troppo grande");
    case EISDIR: return QStringLiteral("È una cartella, non un file");
    case ENOTDIR: return QStringLiteral("Una parte del percorso non è una cartella");
    case ENAMETOOLONG: return QStringLiteral("Nome del file troppo lungo");
    case ELOOP: return QStringLiteral("Troppi collegamenti simbolici nel percorso");
    case EEXIST: return QStringLiteral("Il file esiste già");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Il file è in uso");
    case EMFILE:
    case ENFILE: return QStringLiteral("Troppi file aperti");
    case ENOMEM: return QStringLiteral("Memoria esaurita");
    case EXDEV: return QStringLiteral("Il file non può essere spostato su un altro disco");
    case ENXIO:
    case ENODEV: return QStringLiteral("Periferica non disponibile");
    // EIO shares the words of every value not listed, so the text is never empty.
    case EIO:
    default: return QStringLiteral("Errore di input/output sul disco");
    }
}

int SystemErrorNumber(int errnum)
{
    switch (errnum) {
    case ENOENT: return ErrorNumber::FileNotFound;
    case ENOTDIR:
    case ELOOP:
    case ENAMETOOLONG: return ErrorNumber::PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS:
    case EBUSY:
    case ETXTBSY: return ErrorNumber::PermissionDenied;
    // Three causes with words of their own share one number: EFBIG reads "File troppo grande" but
    // counts as DiskFull.
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return ErrorNumber::DiskFull;
    case EISDIR: return ErrorNumber::PathFileAccessError;
    case EEXIST: return ErrorNumber::FileAlreadyExists;
    case ENOMEM: return ErrorNumber::OutOfMemory;
    case ENXIO:
    case ENODEV: return ErrorNumber::DeviceUnavailable;
    // EMFILE, ENFILE and EXDEV also end here, though SystemErrorText has particular words for
    // them.
    default: return ErrorNumber::DeviceIoError;
    }
}

Error SystemError(int errnum, const QString& source, const QString& description)
{
    // strerror may reuse its buffer at the next call; fromLocal8Bit copies the text into the error
    // at once.
    return Error(SystemErrorNumber(errnum), description.isEmpty() ? SystemErrorText(errnum) : description, source,
                 QString::fromLocal8Bit(std::strerror(errnum)));
}

} // namespace platform
