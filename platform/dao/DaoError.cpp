/*
 * Turns an error number into an Italian sentence and throws it as the layer's error. The sentence
 * is looked up first, then its placeholder is filled with the name or cut out, so the thrown text
 * never waits for a later substitution.
 */
#include "platform/dao/DaoError.h"

namespace platform::dao {

namespace {

// Gives the sentence still holding its %1, if it has one; Raise must settle the placeholder before
// the text is shown.
QString TextOf(int number)
{
    switch (number) {
    case ErrorNumber::InvalidArgument: return QStringLiteral("Argomento non valido.");
    case ErrorNumber::UpdateWithoutEdit: return QStringLiteral("Nessuna modifica in corso: manca AddNew o Edit.");
    case ErrorNumber::NoCurrentRecord: return QStringLiteral("Nessun record corrente.");
    case ErrorNumber::FileNotFound: return QStringLiteral("Impossibile trovare il file %1.");
    case ErrorNumber::ReadOnly: return QStringLiteral("Impossibile aggiornare: il database o l'oggetto è di sola lettura.");
    case ErrorNumber::CannotOpen: return QStringLiteral("Impossibile aprire il file %1.");
    case ErrorNumber::TableNotFound: return QStringLiteral("Impossibile trovare la tabella %1.");
    case ErrorNumber::InvalidBookmark: return QStringLiteral("Segnalibro non valido.");
    case ErrorNumber::FieldNotUpdatable: return QStringLiteral("Il campo %1 non può essere aggiornato.");
    case ErrorNumber::RecordDeleted: return QStringLiteral("Il record è stato eliminato.");
    case ErrorNumber::FieldDefinedTwice: return QStringLiteral("Il campo %1 è già definito.");
    case ErrorNumber::InvalidOperation: return QStringLiteral("Operazione non valida.");
    case ErrorNumber::DatabaseExists: return QStringLiteral("Il database %1 esiste già.");
    case ErrorNumber::TableInUse: return QStringLiteral("La tabella %1 è in uso e non può essere modificata.");
    case ErrorNumber::InvalidFieldType: return QStringLiteral("Tipo o attributo non valido per il campo %1.");
    case ErrorNumber::NoFieldsDefined: return QStringLiteral("La tabella %1 non ha campi.");
    case ErrorNumber::NotFound: return QStringLiteral("Elemento non trovato: %1.");
    case ErrorNumber::RequiredValue: return QStringLiteral("Il campo %1 richiede un valore.");
    case ErrorNumber::ZeroLengthText: return QStringLiteral("Il campo %1 non può contenere un testo vuoto.");
    case ErrorNumber::NotADatabase: return QStringLiteral("Il file %1 non è un database riconosciuto.");
    case ErrorNumber::NumericOverflow: return QStringLiteral("Valore fuori dall'intervallo del campo %1.");
    case ErrorNumber::ObjectClosed: return QStringLiteral("L'oggetto è chiuso o non più valido.");
    case ErrorNumber::TypeConversion: return QStringLiteral("Valore di tipo non adatto al campo %1.");
    // DamagedDatabase, NoConverter and EngineFailure have no case above, so raising them here
    // gives this general sentence; the number in the error still tells them apart.
    default: return QStringLiteral("Errore del database.");
    }
}

} // namespace

void Raise(int number, const QString& source, const QString& name)
{
    QString text = TextOf(number);
    // Without a name the placeholder goes together with the space before it: "Impossibile trovare
    // il file %1." becomes "Impossibile trovare il file." A new sentence therefore needs a space
    // right before its %1. With the name Clienti, TableNotFound reads: Impossibile trovare la
    // tabella "Clienti". A name given for a sentence without %1 is dropped, since QString::arg
    // expects a placeholder to replace.
    if (name.isEmpty())
        text.remove(QStringLiteral(" %1"));
    else if (text.contains(QStringLiteral("%1")))
        text = text.arg(QLatin1Char('"') + name + QLatin1Char('"'));
    throw Error(number, text, source);
}

} // namespace platform::dao
