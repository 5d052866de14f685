/*
 * Turns the error numbers of the sound code into the Italian texts that its exceptions and
 * controls show.
 */
#include "platform/sound/SoundError.h"

namespace platform::sound::SoundError {

QString Text(int number)
{
    switch (number) {
    case None:
        return QString();
    case FileNotFound:
        return QStringLiteral("Impossibile trovare il file");
    case OutOfMemory:
        return QStringLiteral("Memoria insufficiente");
    case DeviceIoError:
        return QStringLiteral("Errore di I/O della periferica");
    // FailFormat puts this text in front of the file's kind and the detail, so it has to read well
    // with a bracket after it.
    case BadFormat:
        return QStringLiteral("Formato di file non valido");
    case NoSoundFont:
        return QStringLiteral("Banco di suoni MIDI non disponibile");
    case InvalidValue:
        return QStringLiteral("Valore della proprietà non valido");
    case ReadOnly:
        return QStringLiteral("Proprietà di sola lettura");
    case NotSupported:
        return QStringLiteral("Proprietà o metodo non supportati");
    case DeviceNotOpen:
        return QStringLiteral("Il dispositivo audio non è aperto");
    case NoSound:
        return QStringLiteral("Nessun suono caricato nel canale");
    case InvalidCommand:
        return QStringLiteral("Comando non valido");
    // An unlisted number still gets a general text, so an empty result comes from None alone.
    default:
        return QStringLiteral("Errore del dispositivo audio");
    }
}

} // namespace platform::sound::SoundError
