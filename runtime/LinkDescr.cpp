#include "runtime/LinkDescr.h"

#include "model/LinkActions.h"

#include "common/Utility.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"

#include <cmath>

namespace runtime {

namespace {

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The texts chosen by a field's value; empty for any other value.
QString ByValue(const QString& value, std::initializer_list<std::pair<const char*, const char*>> texts)
{
    for (const auto& [key, text] : texts)
        if (value == QLatin1String(key))
            return QString::fromUtf8(text);
    return QString();
}

QString WindowKind(const QString& t1)
{
    static const char* const kinds[] = {"Immagine", "Testo", "Filmato", "Oggetto OLE", "Database", "Internet",
                                        "Browser"};
    const double value = std::round(platform::Val(t1));
    return value >= 0 && value <= 6 ? QString::fromUtf8(kinds[int(value)]) : QString();
}

QString Describe(const model::classMxLink& link)
{
    const QString& data = link.Data();
    const auto t = [&data](int n) { return common::Utility::GetToken(data, n); };
    using enum model::ActionCode;
    switch (link.Action()) {
    case ActNewNode:
        return QStringLiteral("Salta ad un nuovo nodo (non ancora creato)");
    case ActJumpToNode: {
        const double node = platform::Val(t(1));
        if (node == -1)
            return QStringLiteral("Salta al nodo precedente");
        if (node == -2)
            return QStringLiteral("Salta al capoverso precedente");
        return QStringLiteral("Salta al nodo ") + t(1);
    }
    case ActOpenOvd:
        return QStringLiteral("Apre il documento ") + platform::ShownPath(t(1)) + QStringLiteral(" al nodo ") + t(2);
    case ActPlayPath:
        return QStringLiteral("Riproduce il percorso di navigazione ") + data;
    case ActLanguage:
        return QStringLiteral("Cambia la lingua corrente");
    case ActQuitProgram:
        return QStringLiteral("Termina il programma (pausa di ") + t(1) + QStringLiteral(" secondi") + QStringLiteral(", ")
               + (t(2) == QLatin1String("1") ? QStringLiteral("chiede") : QStringLiteral("non chiede"))
               + QStringLiteral(" conferma)");
    case ActShowWindow:
        return QStringLiteral("Visualizza in una finestra ") + WindowKind(t(1)) + QStringLiteral(" il file ")
               + platform::ShownPath(t(3));
    case ActTextNote:
        return QStringLiteral("Visualizza la nota di testo contenuta in ") + platform::ShownPath(t(1));
    case ActMemNode:
        return QStringLiteral("Memorizza il nodo corrente per essere richiamato in seguito");
    case ActFindNode:
        return QStringLiteral("Visualizza la finestra per la ricerca di un nodo");
    case ActShellFile:
        if (t(1) == QLatin1String("0") || t(1) == QLatin1String("1"))
            return QStringLiteral("Esegue il file ") + platform::ShownPath(t(2));
        if (t(1) == QLatin1String("2")) {
            // A folder of the system keeps its case; one the system has no
            // place for is named in capitals, as the suite writes it.
            const QString shown = platform::ShownPath(t(2));
            return QStringLiteral("Visualizza la cartella: ") + (shown == t(2) ? shown.toUpper() : shown);
        }
        return QString();
    case ActPrint:
        if (t(1) == QLatin1String("0"))
            return QStringLiteral("Visualizza la finestra di stampa");
        if (t(1) == QLatin1String("1"))
            return QStringLiteral("Avvia la stampa del file ") + platform::ShownPath(t(2));
        return QString();
    case ActDelay:
        return QStringLiteral("Effettua una pausa di ") + data + QStringLiteral(" secondi");
    case ActZoomImage:
        return ByValue(t(1), {{"0", "Ingrandisce la finestra immagine del nodo"},
                              {"1", "Riduce la finestra immagine del nodo"}});
    case ActMoveImage:
        return ByValue(t(1), {{"0", "Sposta in alto il contenuto della finestra immagine del nodo"},
                              {"1", "Sposta in basso il contenuto della finestra immagine del nodo"},
                              {"2", "Sposta a sinistra il contenuto della finestra immagine del nodo"},
                              {"3", "Sposta a destra il contenuto della finestra immagine del nodo"}});
    case ActPlayVideo:
        return ByValue(data, {{"0", "Avvia o interrompe la riproduzione del video"},
                              {"1", "Ferma e riavvolge la riproduzione del video"}});
    case ActAnchorText:
        return QStringLiteral("Si collega ad una parola del testo del nodo corrente");
    case ActSearchText:
        if (t(1) == QLatin1String("0"))
            return QStringLiteral("All'interno del nodo ")
                   + (t(2) != QLatin1String("0") ? QStringLiteral("continua la ricerca")
                                                 : QStringLiteral("inizia una nuova ricerca del testo"));
        if (t(1) == QLatin1String("1"))
            return QStringLiteral("Visualizza la finestra di ricerca del testo all'interno del documento");
        return QString();
    case ActDownload:
        return QStringLiteral("Avvia ") + QLatin1String(kDownloadProgram)
               + QStringLiteral(" per aggiornare i dati via Internet");
    case ActLinkURL:
        return QStringLiteral("Si connette al sito ") + t(1);
    case ActSendEMail:
        return QStringLiteral("Invia un Email a ") + t(1);
    case ActPlaySound:
        if (t(1) == QLatin1String("0"))
            return QStringLiteral("Riproduce il file sonoro ") + platform::ShownPath(t(2));
        if (t(1) == QLatin1String("1"))
            return QStringLiteral("Riproduce la traccia CD audio ") + t(2);
        if (t(1) == QLatin1String("2"))
            return QStringLiteral("Riproduce il file sonoro registrato in ") + platform::ShownPath(t(2));
        return QString();
    case ActRecSound:
        return QStringLiteral("Visualizza la finestra per la registrazione del suono ") + data;
    case ActSpeak:
        if (t(1) == QLatin1String("0"))
            return QStringLiteral("Avvia la lettura del testo inserito nel campo Speak");
        if (t(1) == QLatin1String("1"))
            return QStringLiteral("Avvia la lettura del testo contenuto nel file: ") + platform::ShownPath(t(2));
        return QString();
    case ActSetVolume:
        return QStringLiteral("Regola il volume del suono");
    case ActSwitchSound: {
        QString text = QStringLiteral("Attiva/Disattiva i suoni");
        if (t(1) == QLatin1String("1"))
            text += QStringLiteral(" di ingresso al nodo;");
        if (t(2) == QLatin1String("1"))
            text += QStringLiteral(" della diapositiva;");
        if (t(3) == QLatin1String("1"))
            text += QStringLiteral(" della colonna sonora;");
        if (text.endsWith(QLatin1Char(';')))
            text.chop(1);
        return text;
    }
    case ActQuestion:
        if (t(1) == QLatin1String("0"))
            return QStringLiteral("Stampa il resoconto del questionario del documento");
        if (t(1) == QLatin1String("1"))
            return QStringLiteral("Visualizza il resoconto ")
                   + ByValue(t(2), {{"0", "del documento"}, {"1", "di questo nodo"}});
        if (t(1) == QLatin1String("2")) {
            QString where;
            if (t(2) == QLatin1String("0"))
                where = QStringLiteral("nella cartella di installazione");
            else if (t(2) == QLatin1String("1"))
                where = QStringLiteral("nella cartella ") + t(3);
            return QStringLiteral("Salva il resoconto del questionario ") + where;
        }
        return QString();
    case ActListProduct:
        return QStringLiteral("Ordina un prodotto (Azienda: ") + t(1) + QStringLiteral(", codice: ") + t(2)
               + QStringLiteral(", sottocodice: ") + t(3) + QLatin1Char(')');
    case ActListOrder:
        return QStringLiteral("Visualizza il riepilogo degli articoli ordinati")
               + (t(1) == QLatin1String("on") ? QStringLiteral(" (sempre in primo piano)") : QString());
    case ActListPrint:
        return QStringLiteral("Visualizza l'anteprima di stampa degli ordini");
    case ActChkQuestion:
        return QStringLiteral("Tasto scelta: ") + Quoted(t(1)) + QStringLiteral(" (") + t(2) + QLatin1Char(')');
    case ActChkUtentData:
    case ActTxfUtentData: {
        QString text = QStringLiteral("Dato dell'utente: ") + Quoted(t(1));
        if (link.Action() == ActChkUtentData)
            text += QStringLiteral(" (") + t(2) + QLatin1Char(')');
        return text;
    }
    case ActTxfQuestion: {
        QString text = QStringLiteral("Campo testo: ") + Quoted(t(1));
        if (t(3) == QLatin1String("1"))
            text += QStringLiteral(" (") + t(4) + QLatin1Char(')');
        return text;
    }
    case ActTxfScore:
        return ByValue(data, {{"0", "Visualizza il totale delle risposte giuste"},
                              {"1", "Visualizza il totale delle risposte sbagliate"},
                              {"2", "Visualizza il totale del punteggio"}});
    case ActTxfInternet:
        return QStringLiteral("Si collega al sito indicato nel campo testo");
    case ActTxfSpeak:
        return QStringLiteral("Campo utilizzato per la lettura del testo tramite il modulo Speak");
    case ActCorrectionKey:
        return QStringLiteral("Tasto di correzione relativo ")
               + (t(1) != QLatin1String("0") ? QStringLiteral("al punteggio ") : QStringLiteral("alle risposte "))
               + (t(2) != QLatin1String("0") ? QStringLiteral("del documento") : QStringLiteral("del nodo"));
    default:
        return QString();
    }
}

} // namespace

QString LinkDescr(const model::MxLinks& links)
{
    if (!links || links->empty() || !links->front()) {
        common::Utility::ReportError(QStringLiteral("classLinker.LinkDescr: insieme di collegamenti vuoto"), false);
        return QString();
    }
    return Describe(*links->front());
}

} // namespace runtime
