/*
 * Builds the Error that the picture code throws, joining a number, its fixed Italian sentence and
 * the name of what failed.
 */
#include "platform/imaging/ImagingError.h"

namespace platform::imaging {

namespace {

QString Description(int number)
{
    switch (number) {
    case ImagingError::FileNotFound:
        return QStringLiteral("Impossibile trovare il file");
    case ImagingError::FileAccess:
        return QStringLiteral("Impossibile leggere il file");
    case ImagingError::DamagedPicture:
        return QStringLiteral("Immagine danneggiata o incompleta");
    case ImagingError::InvalidValue:
        return QStringLiteral("Valore della proprietà non valido");
    case ImagingError::NotSupported:
        return QStringLiteral("Proprietà o metodo non supportati");
    case ImagingError::NoPicture:
        return QStringLiteral("Nessuna immagine presente");
    case ImagingError::UnsupportedFormat:
        return QStringLiteral("Formato di immagine non supportato");
    case ImagingError::RefusedFormat:
        return QStringLiteral("Formato di immagine non ammesso: la lettura richiederebbe un interprete esterno");
    // A number not listed still gets a text: 7 would give Error 7 with this general sentence.
    default:
        return QStringLiteral("Errore dell'immagine");
    }
}

} // namespace

// Returns the error and leaves the throw to the caller; source goes in unchanged, be it a
// picture's path or a word such as Resize.
Error MakeImagingError(int number, const QString& source)
{
    return Error(number, Description(number), source);
}

} // namespace platform::imaging
