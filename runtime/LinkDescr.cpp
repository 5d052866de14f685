/*
 * Turns a set of links into one Italian sentence. LinkDescr checks the set and hands its first
 * link to Describe, which switches on the link's action, opens the data through the LinkData type
 * of that action and reads the fields by name. Field text enters the sentence as stored or through
 * ShownPath, while coded fields become enum values that choose the wording. NoLinksError makes the
 * same check as LinkDescr, so a caller can tell a set without links from an action that has no
 * sentence.
 */
#include "runtime/LinkDescr.h"

#include "model/LinkActions.h"
#include "model/WindowKinds.h"

#include "common/Utility.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"

#include <cmath>
#include <optional>

namespace runtime {

namespace {

QString Quoted(const QString& text)
{
    return QLatin1Char('"') + text + QLatin1Char('"');
}

// The kind's word in "Visualizza in una finestra ... il file", by the
// field's numeric value: an empty field reads 0, a picture.
QString WindowKind(double number)
{
    // Only a whole number within a thousand million either way is converted, which keeps the cast
    // to qint32 in range. 2.5 fails the first test, and so does a NaN, which equals nothing; an
    // infinity fails the second.
    const std::optional<model::ShowKind> kind =
        number == std::floor(number) && std::abs(number) <= 1e9 ? model::ValueOfNumber<model::ShowKind>(qint32(number))
                                                                 : std::nullopt;
    // Either lookup may find nothing, and the word is then empty while the caller's sentence is
    // still built.
    const model::WindowKindInfo* row = kind ? model::FindWindowKind(*kind) : nullptr;
    return row ? model::KindText(row->linkCaption) : QString();
}

// Gives the sentence for one link, or an empty string when the action, or a coded field that
// selects the whole sentence, matches no case. A new action needs a case of its own here, with
// LinkData instantiated for that same action, since the field names belong to it.
QString Describe(const model::classMxLink& link)
{
    using namespace model;
    using enum ActionCode;
    switch (link.Action()) {
    case ActNewNode:
        return QStringLiteral("Salta ad un nuovo nodo (non ancora creato)");
    case ActJumpToNode: {
        const LinkData<ActJumpToNode> d(link);
        // The field holds either a node number or one of the JumpTarget codes, so the codes are
        // tested first. Any other content is shown as the field's own text: "12" gives "Salta al
        // nodo 12".
        const double node = d.Number("node");
        if (node == qint32(JumpTarget::PreviousNode))
            return QStringLiteral("Salta al nodo precedente");
        if (node == qint32(JumpTarget::PreviousSection))
            return QStringLiteral("Salta al capoverso precedente");
        return QStringLiteral("Salta al nodo ") + d["node"];
    }
    case ActOpenOvd: {
        const LinkData<ActOpenOvd> d(link);
        return QStringLiteral("Apre il documento ") + platform::ShownPath(d["document"]) + QStringLiteral(" al nodo ")
               + d["node"];
    }
    case ActPlayPath:
        return QStringLiteral("Riproduce il percorso di navigazione ") + LinkData<ActPlayPath>(link)["path"];
    case ActLanguage:
        return QStringLiteral("Cambia la lingua corrente");
    case ActQuitProgram: {
        const LinkData<ActQuitProgram> d(link);
        // With "5" in seconds and ask off this reads "Termina il programma (pausa di 5 secondi,
        // non chiede conferma)".
        return QStringLiteral("Termina il programma (pausa di ") + d["seconds"] + QStringLiteral(" secondi")
               + QStringLiteral(", ") + (d.On("ask") ? QStringLiteral("chiede") : QStringLiteral("non chiede"))
               + QStringLiteral(" conferma)");
    }
    case ActShowWindow: {
        const LinkData<ActShowWindow> d(link);
        return QStringLiteral("Visualizza in una finestra ") + WindowKind(d.Number("kind"))
               + QStringLiteral(" il file ") + platform::ShownPath(d["file"]);
    }
    case ActTextNote:
        return QStringLiteral("Visualizza la nota di testo contenuta in ")
               + platform::ShownPath(LinkData<ActTextNote>(link)["file"]);
    case ActMemNode:
        return QStringLiteral("Memorizza il nodo corrente per essere richiamato in seguito");
    case ActFindNode:
        return QStringLiteral("Visualizza la finestra per la ricerca di un nodo");
    case ActShellFile: {
        const LinkData<ActShellFile> d(link);
        // A kind that cannot be read is replaced by -1, meant to match no case, so that control
        // falls to the empty return below. The other coded fields in this function use the same
        // pattern.
        switch (d.Value<ShellKind>("kind").value_or(ShellKind(-1))) {
        case ShellKind::Program:
        case ShellKind::File:
            return QStringLiteral("Esegue il file ") + platform::ShownPath(d["file"]);
        case ShellKind::Folder: {
            // A folder of the system keeps its case; one the system has no
            // place for is named in capitals, as the suite writes it.
            const QString shown = platform::ShownPath(d["file"]);
            // Equality with the stored text is how an unconverted name is recognised: "documenti",
            // if ShownPath returns it unchanged, is shown as "DOCUMENTI".
            return QStringLiteral("Visualizza la cartella: ") + (shown == d["file"] ? shown.toUpper() : shown);
        }
        }
        return QString();
    }
    case ActPrint: {
        const LinkData<ActPrint> d(link);
        switch (d.Value<PrintKind>("kind").value_or(PrintKind(-1))) {
        case PrintKind::Dialog:
            return QStringLiteral("Visualizza la finestra di stampa");
        case PrintKind::File:
            // The file field is read for this kind only; the dialog's sentence names no file.
            return QStringLiteral("Avvia la stampa del file ") + platform::ShownPath(d["file"]);
        }
        return QString();
    }
    case ActDelay:
        return QStringLiteral("Effettua una pausa di ") + LinkData<ActDelay>(link)["seconds"]
               + QStringLiteral(" secondi");
    case ActZoomImage:
        switch (LinkData<ActZoomImage>(link).Value<ZoomDirection>("direction").value_or(ZoomDirection(-1))) {
        case ZoomDirection::In:
            return QStringLiteral("Ingrandisce la finestra immagine del nodo");
        case ZoomDirection::Out:
            return QStringLiteral("Riduce la finestra immagine del nodo");
        }
        return QString();
    case ActMoveImage:
        switch (LinkData<ActMoveImage>(link).Value<MoveDirection>("direction").value_or(MoveDirection(-1))) {
        case MoveDirection::Up:
            return QStringLiteral("Sposta in alto il contenuto della finestra immagine del nodo");
        case MoveDirection::Down:
            return QStringLiteral("Sposta in basso il contenuto della finestra immagine del nodo");
        case MoveDirection::Left:
            return QStringLiteral("Sposta a sinistra il contenuto della finestra immagine del nodo");
        case MoveDirection::Right:
            return QStringLiteral("Sposta a destra il contenuto della finestra immagine del nodo");
        }
        return QString();
    case ActPlayVideo:
        switch (LinkData<ActPlayVideo>(link).Value<VideoCommand>("command").value_or(VideoCommand(-1))) {
        case VideoCommand::PlayPause:
            return QStringLiteral("Avvia o interrompe la riproduzione del video");
        case VideoCommand::Stop:
            return QStringLiteral("Ferma e riavvolge la riproduzione del video");
        }
        return QString();
    case ActAnchorText:
        return QStringLiteral("Si collega ad una parola del testo del nodo corrente");
    case ActSearchText: {
        const LinkData<ActSearchText> d(link);
        switch (d.Value<SearchScope>("where").value_or(SearchScope(-1))) {
        case SearchScope::Node:
            // The test is for No, so a field that does not match it, not just an explicit yes, is
            // described as continuing the search.
            return QStringLiteral("All'interno del nodo ")
                   + (!d.Is("continue", LinkFlag::No) ? QStringLiteral("continua la ricerca")
                                                      : QStringLiteral("inizia una nuova ricerca del testo"));
        case SearchScope::Document:
            return QStringLiteral("Visualizza la finestra di ricerca del testo all'interno del documento");
        }
        return QString();
    }
    case ActDownload:
        return QStringLiteral("Avvia ") + QLatin1String(kDownloadProgram)
               + QStringLiteral(" per aggiornare i dati via Internet");
    case ActLinkURL:
        return QStringLiteral("Si connette al sito ") + LinkData<ActLinkURL>(link)["address"];
    case ActSendEMail:
        return QStringLiteral("Invia un Email a ") + LinkData<ActSendEMail>(link)["address"];
    case ActPlaySound: {
        const LinkData<ActPlaySound> d(link);
        // The one field "sound" changes meaning with the source: a file name for File and
        // Recording, shown as a path, but a track for CdTrack, which is inserted as stored.
        switch (d.Value<SoundSource>("source").value_or(SoundSource(-1))) {
        case SoundSource::File:
            return QStringLiteral("Riproduce il file sonoro ") + platform::ShownPath(d["sound"]);
        case SoundSource::CdTrack:
            return QStringLiteral("Riproduce la traccia CD audio ") + d["sound"];
        case SoundSource::Recording:
            return QStringLiteral("Riproduce il file sonoro registrato in ") + platform::ShownPath(d["sound"]);
        }
        return QString();
    }
    case ActRecSound:
        return QStringLiteral("Visualizza la finestra per la registrazione del suono ")
               + LinkData<ActRecSound>(link)["recording"];
    case ActSpeak: {
        const LinkData<ActSpeak> d(link);
        switch (d.Value<SpeakSource>("source").value_or(SpeakSource(-1))) {
        case SpeakSource::TextField:
            // The text is not quoted here; only the File source adds a field to its sentence.
            return QStringLiteral("Avvia la lettura del testo inserito nel campo Speak");
        case SpeakSource::File:
            return QStringLiteral("Avvia la lettura del testo contenuto nel file: ") + platform::ShownPath(d["file"]);
        }
        return QString();
    }
    case ActSetVolume:
        return QStringLiteral("Regola il volume del suono");
    case ActSwitchSound: {
        const LinkData<ActSwitchSound> d(link);
        // Each switch that is on adds a fragment ending in a semicolon, and the last semicolon is
        // cut off afterwards. With nodeSounds and soundTrack on, the result is "Attiva/Disattiva i
        // suoni di ingresso al nodo; della colonna sonora".
        QString text = QStringLiteral("Attiva/Disattiva i suoni");
        if (d.On("nodeSounds"))
            text += QStringLiteral(" di ingresso al nodo;");
        if (d.On("slideSounds"))
            text += QStringLiteral(" della diapositiva;");
        if (d.On("soundTrack"))
            text += QStringLiteral(" della colonna sonora;");
        // With no switch on there is no semicolon to remove, and the opening words stand alone.
        if (text.endsWith(QLatin1Char(';')))
            text.chop(1);
        return text;
    }
    case ActQuestion: {
        const LinkData<ActQuestion> d(link);
        switch (d.Value<ReportCommand>("command").value_or(ReportCommand(-1))) {
        case ReportCommand::Print:
            return QStringLiteral("Stampa il resoconto del questionario del documento");
        case ReportCommand::Show: {
            // Stays empty when the scope matches neither case; the sentence is still returned,
            // without saying whose report it is.
            QString whose;
            switch (d.Value<ReportScope>("scope").value_or(ReportScope(-1))) {
            case ReportScope::Document: whose = QStringLiteral("del documento"); break;
            case ReportScope::Node: whose = QStringLiteral("di questo nodo"); break;
            }
            return QStringLiteral("Visualizza il resoconto ") + whose;
        }
        case ReportCommand::Save: {
            // As with the scope above, an unmatched saveIn leaves the place out but keeps the
            // sentence. The folder field is read only for Named.
            QString where;
            switch (d.Value<ReportFolder>("saveIn").value_or(ReportFolder(-1))) {
            case ReportFolder::Installation: where = QStringLiteral("nella cartella di installazione"); break;
            case ReportFolder::Named: where = QStringLiteral("nella cartella ") + d["folder"]; break;
            }
            return QStringLiteral("Salva il resoconto del questionario ") + where;
        }
        }
        return QString();
    }
    case ActListProduct: {
        const LinkData<ActListProduct> d(link);
        // The three fields are inserted as stored, so an empty one leaves nothing after its label.
        return QStringLiteral("Ordina un prodotto (Azienda: ") + d["company"] + QStringLiteral(", codice: ")
               + d["product"] + QStringLiteral(", sottocodice: ") + d["subCode"] + QLatin1Char(')');
    }
    case ActListOrder:
        // The remark in brackets appears only when the window field matches On; otherwise the
        // sentence ends after "ordinati".
        return QStringLiteral("Visualizza il riepilogo degli articoli ordinati")
               + (LinkData<ActListOrder>(link).Is("window", OnTop::On) ? QStringLiteral(" (sempre in primo piano)")
                                                                       : QString());
    case ActListPrint:
        return QStringLiteral("Visualizza l'anteprima di stampa degli ordini");
    case ActChkQuestion: {
        const LinkData<ActChkQuestion> d(link);
        // For the question "Capitale" and the answer "Roma" this gives: Tasto scelta: "Capitale"
        // (Roma).
        return QStringLiteral("Tasto scelta: ") + Quoted(d["question"]) + QStringLiteral(" (") + d["answer"]
               + QLatin1Char(')');
    }
    case ActChkUtentData: {
        const LinkData<ActChkUtentData> d(link);
        return QStringLiteral("Dato dell'utente: ") + Quoted(d["datum"]) + QStringLiteral(" (") + d["value"]
               + QLatin1Char(')');
    }
    case ActTxfUtentData:
        // Names the datum alone, where the choice button above also shows the value it stands for.
        return QStringLiteral("Dato dell'utente: ") + Quoted(LinkData<ActTxfUtentData>(link)["datum"]);
    case ActTxfQuestion: {
        const LinkData<ActTxfQuestion> d(link);
        QString text = QStringLiteral("Campo testo: ") + Quoted(d["question"]);
        // The right answer is shown only when correction is on; without it the description ends
        // with the quoted question.
        if (d.On("correction"))
            text += QStringLiteral(" (") + d["rightAnswer"] + QLatin1Char(')');
        return text;
    }
    case ActTxfScore:
        switch (LinkData<ActTxfScore>(link).Value<ScoreTotal>("total").value_or(ScoreTotal(-1))) {
        case ScoreTotal::Right:
            return QStringLiteral("Visualizza il totale delle risposte giuste");
        case ScoreTotal::Wrong:
            return QStringLiteral("Visualizza il totale delle risposte sbagliate");
        case ScoreTotal::Points:
            return QStringLiteral("Visualizza il totale del punteggio");
        }
        return QString();
    case ActTxfInternet:
        return QStringLiteral("Si collega al sito indicato nel campo testo");
    case ActTxfSpeak:
        return QStringLiteral("Campo utilizzato per la lettura del testo tramite il modulo Speak");
    case ActCorrectionKey: {
        const LinkData<ActCorrectionKey> d(link);
        // Both tests are negated, so the score and the document are the wording for fields that
        // match neither Answers nor Node. With both matching, the text is "Tasto di correzione
        // relativo alle risposte del nodo".
        return QStringLiteral("Tasto di correzione relativo ")
               + (!d.Is("kind", CorrectionKind::Answers) ? QStringLiteral("al punteggio ")
                                                         : QStringLiteral("alle risposte "))
               + (!d.Is("scope", CorrectionScope::Node) ? QStringLiteral("del documento")
                                                        : QStringLiteral("del nodo"));
    }
    // Actions without a case end here, so an empty result does not by itself mean that the set had
    // no links.
    default:
        return QString();
    }
}

} // namespace

QString LinkDescr(const model::MxLinks& links)
{
    // The order matters: the pointer to the set is tested before the set is read, and the set must
    // have an element before front() is called. That first element may itself be null.
    if (!links || links->empty() || !links->front())
        return QString();
    // Links after the first do not affect the text, even when the set runs several actions.
    return Describe(*links->front());
}

common::Notice NoLinksError(const model::MxLinks& links)
{
    // Must stay the same condition as in LinkDescr, including the null first link; otherwise a set
    // could yield neither a description nor a notice.
    if (links && !links->empty() && links->front())
        return {};
    // One text serves both the log and the notice, so what the user is shown can be found again in
    // the log.
    const QString report = QStringLiteral("classLinker.LinkDescr: insieme di collegamenti vuoto");
    common::Utility::LogError(report);
    return common::Notice::InternalError(report);
}

} // namespace runtime
