// Every link action of the model's catalogue, through every layer that reads
// it: the executor runs it, the link editor or the settings dialog edits it,
// the description tells it, and the package analysis and the HTML export
// find the files its data names.
#include "tests/builder/html/HtmlTestSupport.h"

#include "builder/Global.h"
#include "dbforms/frmQstVerify.h"
#include "editor/dialogs/frmLink.h"
#include "editor/dialogs/frmObject.h"
#include "model/LinkActions.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxWinBackg.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "runtime/LinkDescr.h"
#include "runtime/classLinker.h"

#include <QColor>
#include <QFile>
#include <QPushButton>

#include <set>
#include <string>

using namespace htmltest;

namespace {

// Pairs a link action and a sample of its Data with the results expected from it. Rows() holds the
// samples and LinkOf() turns one into a link. WriteDocument() stores that link in a small document
// on disk, which the package analysis and the HTML export then read. ValueRow and ValueRows() do
// the same for the single values of coded fields, with EditedAgain() sending each link through its
// dialog. Both tables are checked against the catalogue at the end of their tests, so an action or
// a coded field added there without a row here fails.
struct Row
{
    model::ActionCode code;
    // Not owned. In the tables it points to a string literal; a caller that builds the text itself
    // must keep the buffer alive until LinkOf has decoded it as UTF-8.
    const char* data;
    // Compared as a whole with LinkDescr's answer. The row of ActDownload leaves it empty, because
    // its text depends on a runtime constant; the test puts kDownload in its place.
    const char* description;
    // What the package analysis lists for the link, beyond the document's
    // own files and its background.
    QStringList listed;
    // The HREF of the link in the HTML export's list of links; "" when the
    // export has no page for it. A file the link shows there is copied.
    const char* href = "";
};

// Put together from the runtime's own constant, so the expected sentence follows a change of the
// program's name. A Row could not hold it, as its description is a plain literal.
const QString kDownload = QStringLiteral("Avvia ") + QLatin1String(runtime::kDownloadProgram)
                          + QStringLiteral(" per aggiornare i dati via Internet");

// The table is built at the first call and lives until the program ends, so the reference stays
// valid. The order of the rows has no effect on the result, but each code should stand here once:
// the document and the HTML folder are named after the code, and a second row would write over the
// first one's.
const std::vector<Row>& Rows()
{
    using L = QStringList;
    static const std::vector<Row> rows = {
        {model::ActNewNode, "", "Salta ad un nuovo nodo (non ancora creato)", {}},
        {model::ActJumpToNode, "-1", "Salta al nodo precedente", {}, "back.htm"},
        {model::ActOpenOvd, "altro.ovd|1", "Apre il documento altro.ovd al nodo 1",
         L{"altro.ovd"}, "altro/index.htm"},
        {model::ActPlayPath, "giro.nav", "Riproduce il percorso di navigazione giro.nav", L{"giro.nav"}},
        {model::ActLanguage, "1", "Cambia la lingua corrente", {}},
        {model::ActQuitProgram, "2|1|fine.bmp", "Termina il programma (pausa di 2 secondi, chiede conferma)",
         L{"fine.bmp"}},
        {model::ActShowWindow, "2||film.avi|suono.wav|1|0|0|", "Visualizza in una finestra Filmato il file film.avi",
         L{"film.avi", "suono.wav"}, "_film.htm"},
        {model::ActTextNote, "nota.txt|0|DejaVu Sans|12|0|0|0|0|0|16777215",
         "Visualizza la nota di testo contenuta in nota.txt", L{"nota.txt"}, "_nota.htm"},
        {model::ActMemNode, "", "Memorizza il nodo corrente per essere richiamato in seguito", {}},
        {model::ActFindNode, "1|1", "Visualizza la finestra per la ricerca di un nodo", {}},
        {model::ActShellFile, "1|leggimi.txt|", "Esegue il file leggimi.txt", L{"leggimi.txt"}},
        {model::ActPrint, "1|stampa.txt|0|0|0|0", "Avvia la stampa del file stampa.txt", L{"stampa.txt"}},
        {model::ActDelay, "3", "Effettua una pausa di 3 secondi", {}},
        {model::ActZoomImage, "0|10", "Ingrandisce la finestra immagine del nodo", {}},
        {model::ActMoveImage, "3|10", "Sposta a destra il contenuto della finestra immagine del nodo", {}},
        {model::ActPlayVideo, "1", "Ferma e riavvolge la riproduzione del video", {}},
        {model::ActAnchorText, "4", "Si collega ad una parola del testo del nodo corrente", {}},
        {model::ActSearchText, "1|0", "Visualizza la finestra di ricerca del testo all'interno del documento", {}},
        {model::ActDownload, "http://example.com/a.zip|a.zip|", "", {}},
        {model::ActLinkURL, "http://www.example.com|0", "Si connette al sito http://www.example.com", {}},
        {model::ActSendEMail, "info@example.com|Saluti", "Invia un Email a info@example.com", {}},
        {model::ActPlaySound, "0|musica.wav|0", "Riproduce il file sonoro musica.wav", L{"musica.wav"}, "musica.wav"},
        {model::ActRecSound, "voce.wav", "Visualizza la finestra per la registrazione del suono voce.wav", {}},
        {model::ActSpeak, "1|voce.txt|50|50", "Avvia la lettura del testo contenuto nel file: voce.txt",
         L{"voce.txt"}},
        {model::ActSetVolume, "1", "Regola il volume del suono", {}},
        {model::ActSwitchSound, "1|0|1", "Attiva/Disattiva i suoni di ingresso al nodo; della colonna sonora", {}},
        {model::ActQuestion, "1|1", "Visualizza il resoconto di questo nodo", {}},
        {model::ActListProduct, "AZ|P1|S2", "Ordina un prodotto (Azienda: AZ, codice: P1, sottocodice: S2)", {}},
        {model::ActListOrder, "on", "Visualizza il riepilogo degli articoli ordinati (sempre in primo piano)", {}},
        {model::ActListPrint, "", "Visualizza l'anteprima di stampa degli ordini", {}},
        {model::ActChkQuestion, "Capitale?|Roma|1|1|0|10|0", "Tasto scelta: \"Capitale?\" (Roma)", {}},
        {model::ActChkUtentData, "Nome|Anna", "Dato dell'utente: \"Nome\" (Anna)", {}},
        {model::ActTxfQuestion, "Capitale?|1|1|Roma|10|0", "Campo testo: \"Capitale?\" (Roma)", {}},
        {model::ActTxfUtentData, "Nome", "Dato dell'utente: \"Nome\"", {}},
        {model::ActTxfScore, "2", "Visualizza il totale del punteggio", {}},
        // A description field describes the button under the mouse; it has
        // no text of its own.
        {model::ActTxfDescription, "", "", {}},
        {model::ActTxfInternet, "", "Si collega al sito indicato nel campo testo", {}},
        {model::ActTxfSpeak, "", "Campo utilizzato per la lettura del testo tramite il modulo Speak", {}},
        {model::ActCorrectionKey, "0|0|0|1|1", "Tasto di correzione relativo alle risposte del nodo", {}},
    };
    return rows;
}

// Makes a new link at each call, so the one put into the document and the one given to the
// description are separate objects and neither can disturb the other.
std::shared_ptr<model::classMxLink> LinkOf(const Row& row)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(row.code);
    link->setData(QString::fromUtf8(row.data));
    return link;
}

// A string_view need not end in a null character, so the length is passed along with the pointer.
QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// Shares the document writer between the tests that walk the tables. Within one test the same
// fixture serves all rows, so files and recorded prompts stay from one round to the next; the
// tests therefore look at the prompts in every round.
class LinkCatalogueTest : public HtmlTest
{
protected:
    // lav/<code>/main.ovd: one node whose background holds the link as a
    // start link.
    QString WriteDocument(const Row& row)
    {
        // The returned path is relative and ends in a slash, so callers append file names
        // directly. It depends on the code alone: two calls with the same code write to the same
        // folder, and the later document replaces the earlier one.
        const QString folder = QStringLiteral("lav/%1/").arg(int(row.code));
        WritePicture(folder + QStringLiteral("sfondo.bmp"), 64, 48, QColor(0, 0, 192));
        // All the files are written for every row, not just the one its link names. The surplus
        // matters: since the listing is compared exactly, an analysis that gathered whatever lies
        // in the folder would fail. One byte is enough, as only names and copies are looked at.
        for (const char* file : {"giro.nav", "fine.bmp", "suono.wav", "nota.txt", "leggimi.txt", "stampa.txt",
                                 "musica.wav", "voce.txt"})
            Put(folder + QLatin1String(file), "x");
        // QFile::copy refuses to overwrite an existing target. Without the removal, a second call
        // for the same code would leave the old file in place and the copy would fail unnoticed,
        // as its result is not looked at.
        QFile::remove(Host(folder + QStringLiteral("film.avi")));
        QFile::copy(QStringLiteral(VIDEO_FIXTURES "/colours.avi"), Host(folder + QStringLiteral("film.avi")));
        // A real document with one node, because the link "altro.ovd|1" opens it at node 1 and the
        // export makes pages from it.
        NewDocument(folder + QStringLiteral("altro.ovd"), 1)->Save();

        // Asked for one node, so Node(1) below exists; nodes are counted from 1.
        auto document = NewDocument(folder + QStringLiteral("main.ovd"), 1);
        document->Prop()->setDocResX(640);
        document->Prop()->setDocResY(480);
        auto background = std::make_shared<model::classMxWinBackg>();
        background->Initialize();
        document->Node(1)->AddWindow(background, true);
        background->setFileName(Suite(folder + QStringLiteral("sfondo.bmp")));
        // Width and height are 15 times the 640 by 480 set above, and the 64 by 48 picture has the
        // same 4:3 shape, so the three sizes agree.
        background->setWidth(9600);
        background->setHeight(7200);
        document->Node(1)->Prop()->StartLink()->push_back(LinkOf(row));
        document->Save();
        return folder;
    }
};

TEST_F(LinkCatalogueTest, EveryCodeIsRunEditedDescribedAndItsFilesFound)
{
    // Gathers the codes walked, so that the catalogue can be compared with the table after the
    // loop.
    std::set<qint32> tried;
    for (const Row& row : Rows()) {
        const model::LinkActionInfo* action = model::FindLinkAction(row.code);
        // Fatal on purpose: the lines below dereference the action.
        ASSERT_NE(action, nullptr) << row.code;
        SCOPED_TRACE(std::string(action->name));
        tried.insert(row.code);

        // Holds in both directions: an action the catalogue says can be run must be known to the
        // linker, and one marked Unknown must not be.
        EXPECT_EQ(runtime::classLinker::HasAction(row.code), action->run != model::LinkRun::Unknown);
        // The link editor offers exactly its own actions, each on its panel
        // under its key; the settings dialog its own.
        const bool linkDialog = action->editor == model::LinkEditor::LinkDialog;
        const bool settings = action->editor == model::LinkEditor::SettingsDialog;
        // An action has one editor, so at most one of the two flags is set. The dialog that does
        // not own the action must answer -1 and an empty key; a null QString and an empty one
        // compare equal, so either form of empty passes.
        EXPECT_EQ(editor::frmLink::PanelOfAction(row.code), linkDialog ? action->panel : -1);
        EXPECT_EQ(editor::frmLink::KeyOfAction(row.code), linkDialog ? Text(action->name) : QString());
        EXPECT_EQ(editor::frmObject::PanelOfCode(row.code), settings ? action->panel : -1);
        EXPECT_EQ(editor::frmObject::KeyOfCode(row.code), settings ? Text(action->name) : QString());
        if (linkDialog || settings) {
            // Needed besides the comparisons above: if the catalogue and the dialog both said 0 or
            // -1 they would agree, and an action given to a dialog without a panel would pass.
            EXPECT_GT(action->panel, 0);
        }

        // The description takes a collection. With a single link in it, the sentence is that of
        // this action alone.
        const auto links = std::make_shared<model::MxLinkCollection>(model::MxLinkCollection{LinkOf(row)});
        const QString description = row.code == model::ActDownload ? kDownload : QString::fromUtf8(row.description);
        EXPECT_EQ(runtime::LinkDescr(links), description);

        // The package analysis lists what the catalogue says the link names.
        const QString folder = WriteDocument(row);
        m_builder->SetupDef.DocFile = Suite(folder + QStringLiteral("main.ovd"));
        ASSERT_TRUE(builder::Global::AnalyzeDocument(m_builder->SetupDef.DocFile));
        // The list has one name per line, ended by CR LF. Skipping empty parts drops the empty
        // string that split would give after the last line end.
        QStringList listed = QString::fromLatin1(ReadList(folder + QStringLiteral("main.ovd")))
                                 .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        // Also guards the erase that follows, which needs two entries. On a shorter list mid()
        // returns what there is, so the comparison fails and the test stops before erasing past
        // the end.
        ASSERT_EQ(listed.mid(0, 2), QStringList({QStringLiteral("main.ovd"), QStringLiteral("main.ovf")}));
        listed.erase(listed.begin(), listed.begin() + 2);
        listed.removeAll(QStringLiteral("sfondo.bmp"));
        // Order counts as well as content: the show-window row expects film.avi first and
        // suono.wav after it.
        EXPECT_EQ(listed, row.listed);
        // Asks the catalogue directly, without the row's own list, so the analysis cannot leave
        // out a file that FilesOfLink names even if the row forgot it too.
        for (const model::LinkFile& file : model::FilesOfLink(*LinkOf(row)))
            EXPECT_TRUE(listed.contains(file.name)) << file.name.toStdString();

        // The HTML export links to the page or file it made for the link.
        const QString html = QStringLiteral("html%1").arg(int(row.code));
        QDir().mkpath(Host(html));
        ASSERT_TRUE(m_exporter.ExportToHtml(Suite(folder + QStringLiteral("main.ovd")), Suite(html)));
        const QString list = Page(html + QStringLiteral("/colleg0001.htm"));
        // Looks at the first character: for "" it is the terminating null, and the other branch
        // then demands that the page hold no HREF at all, not merely a different one.
        if (*row.href) {
            EXPECT_TRUE(list.contains(QStringLiteral("HREF=\"%1\"").arg(QLatin1String(row.href))))
                << list.toStdString();
        } else {
            EXPECT_FALSE(list.contains(QStringLiteral("HREF="))) << list.toStdString();
        }
        if (row.code == model::ActShowWindow || row.code == model::ActPlaySound) {
            // The file is expected under its own name even where the link leads to a page: the
            // film's HREF is _film.htm, yet film.avi must be there too. front() needs a non-empty
            // list, which the rows of these two actions have.
            EXPECT_TRUE(QFile::exists(Host(html + QLatin1Char('/') + row.listed.front())));
        }
        // Checked once per row, while the trace still names the action that brought up the
        // message.
        EXPECT_EQ(prompts().Unexpected(), QStringList());
    }

    // Every code of the catalogue has its row, and codes outside it are
    // nobody's.
    for (const model::LinkActionInfo& action : model::LinkActions())
        EXPECT_TRUE(tried.count(action.code)) << action.name;
    // Numbers the catalogue does not use, below, between and above its codes. A new action that
    // takes one of them must be removed from this list and given its row in Rows().
    for (qint32 code : {-1, 30, 49, 74, 81, 99, 101}) {
        EXPECT_EQ(model::FindLinkAction(code), nullptr) << code;
        EXPECT_FALSE(runtime::classLinker::HasAction(code)) << code;
        EXPECT_EQ(editor::frmLink::PanelOfAction(code), -1) << code;
        EXPECT_EQ(editor::frmObject::PanelOfCode(code), -1) << code;
    }
}

// A file field with a selector names a file only for the values that say so,
// and the whole Data is one field where the action has no separators.
TEST(LinkCatalogue, FilesFollowTheirSelectorsAndTheWholeData)
{
    // Each case gives the Data and the files expected from it. The first field decides: a shell
    // link of kind 0 names prog.sh, while kind 2 names a folder and so no file; a sound of source
    // 1 is CD track 3, not a file called "3"; a reading of source 0 takes its text from a field,
    // so voce.txt does not count.
    const struct
    {
        model::ActionCode code;
        const char* data;
        QStringList files;
    } cases[] = {
        {model::ActShellFile, "0|prog.sh|-x", {QStringLiteral("prog.sh")}},
        {model::ActShellFile, "2|C:\\Cartella", {}},
        {model::ActPlaySound, "1|3|0", {}},
        {model::ActSpeak, "0|voce.txt", {}},
        {model::ActShowWindow, "0|4|foto.jpg||0", {QStringLiteral("foto.jpg")}},
        {model::ActPlayPath, "percorsi\\giro.nav", {QStringLiteral("percorsi\\giro.nav")}},
        {model::ActJumpToNode, "3", {}},
        {model::ActionCode(42), "a|b|c", {}},
    };
    for (const auto& c : cases) {
        model::classMxLink link;
        link.setAction(c.code);
        link.setData(QString::fromLatin1(c.data));
        QStringList names;
        for (const model::LinkFile& file : model::FilesOfLink(link))
            names.append(file.name);
        // Comparing whole lists also catches a name too many: in "0|4|foto.jpg||0" the field after
        // the picture is empty, and it must add no empty name to the result.
        EXPECT_EQ(names, c.files) << c.code << ' ' << c.data;
    }
    static_assert(model::DataField(model::ActShowWindow, "sound") == 4);
    static_assert(model::DataField(model::ActDelay, "seconds") == 0);
}

// ---- the values of coded fields --------------------------------------------

// One coded field of the catalogue walked value by value: its Data with "%"
// where the value's text goes (its selector, if any, holding a value it
// counts for), the description of each value in the order of the field's
// values, and the text the field holds once the author's editor stored the
// link again, per value ("" the value's own text).
struct ValueRow
{
    model::ActionCode code;
    // Must be spelled exactly as in the catalogue. The test looks the field up by this name, and
    // joins it to the action's name to tick it off.
    const char* field;
    // The value replaces every "%" in the text, so the sign can stand nowhere else in it.
    const char* data;
    // One entry per value, in the catalogue's order. A value added there needs one here as well,
    // or the size check stops the test.
    std::vector<const char*> descriptions;
    // Left empty when every value comes back unchanged. Otherwise it needs as many entries as the
    // field has values, because it is indexed by value without a size check.
    std::vector<const char*> edited = {};
};

QString Described(const char* text)
{
    return QString::fromUtf8(text);
}

// Where the description does not tell the values apart, the vector repeats one sentence, once per
// value. The other fields of the Data are chosen so that the walked field counts: "scope" and
// "saveIn" of ActQuestion both stand in the second place, the first walked with command 1 and the
// other with command 2.
const std::vector<ValueRow>& ValueRows()
{
    static const std::vector<ValueRow> rows = {
        {model::ActJumpToNode, "node", "%", {"Salta al nodo precedente", "Salta al capoverso precedente"}},
        {model::ActQuitProgram, "ask", "2|%|fine.bmp",
         {"Termina il programma (pausa di 2 secondi, non chiede conferma)",
          "Termina il programma (pausa di 2 secondi, chiede conferma)"}},
        // The editor offers no picture browser: its kind comes back as an
        // image window's.
        {model::ActShowWindow, "kind", "%||finestra.ole|suono.wav|1|4|0",
         {"Visualizza in una finestra Immagine il file finestra.ole",
          "Visualizza in una finestra Testo il file finestra.ole",
          "Visualizza in una finestra Filmato il file finestra.ole",
          "Visualizza in una finestra Oggetto OLE il file finestra.ole",
          "Visualizza in una finestra Database il file finestra.ole",
          "Visualizza in una finestra Internet il file finestra.ole",
          "Visualizza in una finestra Browser il file finestra.ole"},
         {"", "", "", "", "", "", "0"}},
        {model::ActShowWindow, "hiding", "0||finestra.ole|suono.wav|%|4|0",
         std::vector<const char*>(4, "Visualizza in una finestra Immagine il file finestra.ole")},
        {model::ActShowWindow, "hideOthers", "0||finestra.ole||0|3|%",
         std::vector<const char*>(2, "Visualizza in una finestra Immagine il file finestra.ole")},
        {model::ActTextNote, "messageBox", "nota.txt|%|DejaVu Sans|12|0|0|0|0|0|16777215",
         std::vector<const char*>(2, "Visualizza la nota di testo contenuta in nota.txt")},
        {model::ActTextNote, "bold", "nota.txt|0|DejaVu Sans|12|%|0|0|0|0|16777215",
         std::vector<const char*>(2, "Visualizza la nota di testo contenuta in nota.txt")},
        {model::ActTextNote, "italic", "nota.txt|0|DejaVu Sans|12|0|%|0|0|0|16777215",
         std::vector<const char*>(2, "Visualizza la nota di testo contenuta in nota.txt")},
        {model::ActTextNote, "strikethrough", "nota.txt|0|DejaVu Sans|12|0|0|%|0|0|16777215",
         std::vector<const char*>(2, "Visualizza la nota di testo contenuta in nota.txt")},
        {model::ActTextNote, "underline", "nota.txt|0|DejaVu Sans|12|0|0|0|%|0|16777215",
         std::vector<const char*>(2, "Visualizza la nota di testo contenuta in nota.txt")},
        {model::ActFindNode, "index", "%|1", std::vector<const char*>(2, "Visualizza la finestra per la ricerca di un nodo")},
        {model::ActFindNode, "memorized", "1|%",
         std::vector<const char*>(2, "Visualizza la finestra per la ricerca di un nodo")},
        {model::ActShellFile, "kind", "%|Leggimi|",
         {"Esegue il file Leggimi", "Esegue il file Leggimi", "Visualizza la cartella: LEGGIMI"}},
        {model::ActPrint, "kind", "%|stampa.txt|250|250|0|0",
         {"Visualizza la finestra di stampa", "Avvia la stampa del file stampa.txt"}},
        {model::ActPrint, "centre", "1|stampa.txt|250|250|%|0",
         std::vector<const char*>(2, "Avvia la stampa del file stampa.txt")},
        {model::ActPrint, "stretch", "1|stampa.txt|250|250|0|%",
         std::vector<const char*>(2, "Avvia la stampa del file stampa.txt")},
        {model::ActZoomImage, "direction", "%|10",
         {"Ingrandisce la finestra immagine del nodo", "Riduce la finestra immagine del nodo"}},
        {model::ActMoveImage, "direction", "%|10",
         {"Sposta in alto il contenuto della finestra immagine del nodo",
          "Sposta in basso il contenuto della finestra immagine del nodo",
          "Sposta a sinistra il contenuto della finestra immagine del nodo",
          "Sposta a destra il contenuto della finestra immagine del nodo"}},
        {model::ActPlayVideo, "command", "%",
         {"Avvia o interrompe la riproduzione del video", "Ferma e riavvolge la riproduzione del video"}},
        {model::ActSearchText, "where", "%|0",
         {"All'interno del nodo inizia una nuova ricerca del testo",
          "Visualizza la finestra di ricerca del testo all'interno del documento"}},
        {model::ActSearchText, "continue", "0|%",
         {"All'interno del nodo inizia una nuova ricerca del testo", "All'interno del nodo continua la ricerca"}},
        {model::ActLinkURL, "window", "http://www.example.com|%",
         std::vector<const char*>(2, "Si connette al sito http://www.example.com")},
        {model::ActPlaySound, "source", "%|7|0",
         {"Riproduce il file sonoro 7", "Riproduce la traccia CD audio 7", "Riproduce il file sonoro registrato in 7"}},
        {model::ActPlaySound, "forceListening", "0|musica.wav|%",
         std::vector<const char*>(2, "Riproduce il file sonoro musica.wav")},
        {model::ActSpeak, "source", "%|voce.txt|5|5",
         {"Avvia la lettura del testo inserito nel campo Speak",
          "Avvia la lettura del testo contenuto nel file: voce.txt"}},
        {model::ActSetVolume, "control", "%", std::vector<const char*>(2, "Regola il volume del suono")},
        {model::ActSwitchSound, "nodeSounds", "%|1|1",
         {"Attiva/Disattiva i suoni della diapositiva; della colonna sonora",
          "Attiva/Disattiva i suoni di ingresso al nodo; della diapositiva; della colonna sonora"}},
        {model::ActSwitchSound, "slideSounds", "1|%|1",
         {"Attiva/Disattiva i suoni di ingresso al nodo; della colonna sonora",
          "Attiva/Disattiva i suoni di ingresso al nodo; della diapositiva; della colonna sonora"}},
        {model::ActSwitchSound, "soundTrack", "1|1|%",
         {"Attiva/Disattiva i suoni di ingresso al nodo; della diapositiva",
          "Attiva/Disattiva i suoni di ingresso al nodo; della diapositiva; della colonna sonora"}},
        {model::ActQuestion, "command", "%|0|",
         {"Stampa il resoconto del questionario del documento", "Visualizza il resoconto del documento",
          "Salva il resoconto del questionario nella cartella di installazione"}},
        {model::ActQuestion, "scope", "1|%|",
         {"Visualizza il resoconto del documento", "Visualizza il resoconto di questo nodo"}},
        {model::ActQuestion, "saveIn", "2|%|C:\\Resoconti",
         {"Salva il resoconto del questionario nella cartella di installazione",
          "Salva il resoconto del questionario nella cartella C:\\Resoconti"}},
        {model::ActListOrder, "window", "%",
         {"Visualizza il riepilogo degli articoli ordinati",
          "Visualizza il riepilogo degli articoli ordinati (sempre in primo piano)"}},
        {model::ActChkQuestion, "onlyOneTrue", "Capitale?|Roma|%|1|0|10|0",
         std::vector<const char*>(2, "Tasto scelta: \"Capitale?\" (Roma)")},
        {model::ActChkQuestion, "correction", "Capitale?|Roma|1|%|0|10|0",
         std::vector<const char*>(2, "Tasto scelta: \"Capitale?\" (Roma)")},
        {model::ActChkQuestion, "wrongAnswer", "Capitale?|Roma|1|1|%|10|0",
         std::vector<const char*>(2, "Tasto scelta: \"Capitale?\" (Roma)")},
        {model::ActTxfQuestion, "oneWord", "Capitale?|%|1|Roma|10|0",
         std::vector<const char*>(2, "Campo testo: \"Capitale?\" (Roma)")},
        {model::ActTxfQuestion, "correction", "Capitale?|1|%|Roma|10|0",
         {"Campo testo: \"Capitale?\"", "Campo testo: \"Capitale?\" (Roma)"}},
        {model::ActTxfScore, "total", "%",
         {"Visualizza il totale delle risposte giuste", "Visualizza il totale delle risposte sbagliate",
          "Visualizza il totale del punteggio"}},
        {model::ActTxfInternet, "window", "%",
         std::vector<const char*>(2, "Si collega al sito indicato nel campo testo")},
        {model::ActCorrectionKey, "kind", "%|0|0|1|1",
         {"Tasto di correzione relativo alle risposte del nodo", "Tasto di correzione relativo al punteggio del nodo"}},
        {model::ActCorrectionKey, "scope", "0|%|0|1|1",
         {"Tasto di correzione relativo alle risposte del nodo",
          "Tasto di correzione relativo alle risposte del documento"}},
    };
    return rows;
}

// The value's text as it is written into the Data, given with its length for the same reason as in
// the overload above.
QString Text(const model::LinkValue& value)
{
    return QString::fromLatin1(value.text.data(), qsizetype(value.text.size()));
}

// The link as the author's editor of its code loads and stores it again.
model::classMxLink EditedAgain(const model::classMxLink& link)
{
    // The dialogs work on shared links they may change, while the caller's link is const; each
    // therefore gets a new link filled from it.
    const auto copy = [](const model::classMxLink& from) {
        auto made = std::make_shared<model::classMxLink>();
        made->Initialize(&from);
        return made;
    };
    model::classMxLink edited;
    // The code must be in the catalogue, since the result is dereferenced unchecked; the calling
    // test has asserted it. Each case fills edited before its dialog and links are destroyed at
    // the end of the block.
    switch (model::FindLinkAction(link.Action())->editor) {
    case model::LinkEditor::LinkDialog: {
        editor::frmLink form;
        // Both dialogs are driven in the same order: build the list of actions, load the link,
        // store it, read it back. None of them is shown on screen.
        form.CreateLinkList();
        const auto links = std::make_shared<model::MxLinkCollection>(model::MxLinkCollection{copy(link)});
        form.SetLinks(links);
        // click() emits the button's signal as a user's click would, so the form goes through its
        // own way of accepting before the links are read back.
        form.CmbOK->click();
        // The result comes back in the collection that was passed in, so front() is now the edited
        // link and no longer the one loaded.
        form.GetLinks(links);
        edited.Initialize(links->front().get());
        break;
    }
    case model::LinkEditor::SettingsDialog: {
        editor::frmObject form;
        // A choice key's settings are offered for a choice key only.
        form.setObjCheckButton(link.Action() == model::ActChkQuestion || link.Action() == model::ActChkUtentData);
        form.CreateLinkList();
        form.SetLink(link);
        // Not an ASSERT: those return without a value and can only stand in functions that return
        // void. After a failure here the comparison in the caller still runs.
        EXPECT_TRUE(form.StoreObjectLink());
        form.GetLink(edited);
        break;
    }
    case model::LinkEditor::CorrectionKey: {
        // The key and the links it runs after it.
        dbforms::frmQstVerify form;
        auto links = std::make_shared<model::MxLinkCollection>(model::MxLinkCollection{copy(link)});
        // Adds jumps with the Data "1", "2" and "3" behind the key, so the form gets a list like a
        // real one and must still give the key back in first place.
        for (int i = 0; i < 3; ++i) {
            auto next = std::make_shared<model::classMxLink>();
            next->setAction(model::ActJumpToNode);
            next->setData(QString::number(i + 1));
            links->push_back(next);
        }
        form.setLinks(links);
        // The collection returned by ReadLinks is a temporary that lives to the end of this
        // statement, long enough for Initialize to read through the raw pointer.
        edited.Initialize(form.ReadLinks()->front().get());
        break;
    }
    case model::LinkEditor::None:
        // With no editor there is nothing to go through: the link comes back as it was, and the
        // caller's comparison holds by itself.
        edited.Initialize(&link);
        break;
    }
    return edited;
}

// Every value of every coded field of the catalogue has its row here, is
// told by the description, and comes back from the author's editor.
TEST_F(LinkCatalogueTest, EveryValueIsDescribedAndEdited)
{
    // Holds "action.field" names, because field names such as "kind" and "scope" recur in several
    // actions.
    std::set<std::string> walked;
    for (const ValueRow& row : ValueRows()) {
        const model::LinkActionInfo* action = model::FindLinkAction(row.code);
        ASSERT_NE(action, nullptr);
        // Stays null when no field of the action has the row's name, so a misspelt row is reported
        // below, not skipped.
        const model::LinkDataField* field = nullptr;
        for (const model::LinkDataField& each : action->fields)
            if (each.name == row.field)
                field = &each;
        ASSERT_NE(field, nullptr) << action->name << ' ' << row.field;
        const std::string name = std::string(action->name) + '.' + row.field;
        SCOPED_TRACE(name);
        walked.insert(name);
        // Fatal, since the descriptions are indexed by value in the loop.
        ASSERT_EQ(row.descriptions.size(), field->values.size());
        for (size_t i = 0; i < field->values.size(); ++i) {
            const model::LinkValue& value = field->values[i];
            SCOPED_TRACE(std::string(value.name));
            model::classMxLink link;
            link.setAction(row.code);
            // For the field "ask", "2|%|fine.bmp" and the value text "1" give "2|1|fine.bmp", the
            // one that asks for confirmation.
            link.setData(QString::fromUtf8(row.data).replace(QLatin1Char('%'), Text(value)));
            // Checks the row itself: if its selector held a value for which the field is ignored,
            // the rest of the round would prove nothing about the field.
            EXPECT_TRUE(model::FieldCounts(*action, *field, link.Data()));

            const auto links = std::make_shared<model::MxLinkCollection>(model::MxLinkCollection{
                std::make_shared<model::classMxLink>(link)});
            EXPECT_EQ(runtime::LinkDescr(links), Described(row.descriptions[i]));

            const model::classMxLink edited = EditedAgain(link);
            EXPECT_EQ(edited.Action(), row.code);
            // The test for an empty vector comes first and protects the indexing. Of the seven
            // window kinds the first six have "" and must return as they were; the last, the
            // picture browser, must come back as "0".
            const QString kept = row.edited.empty() || !*row.edited[i] ? Text(value) : QString::fromUtf8(row.edited[i]);
            // Only the walked field is compared; the editor may write the rest of the Data in
            // another way. On failure the whole Data is printed to show what it stored.
            EXPECT_EQ(model::DataFieldText(edited, field->position), kept) << edited.Data().toStdString();
            EXPECT_EQ(prompts().Unexpected(), QStringList());
        }
    }
    // A coded field without its row fails here.
    for (const model::LinkActionInfo& action : model::LinkActions()) {
        for (const model::LinkDataField& field : action.fields) {
            // Fields without listed values hold free text or numbers and cannot be walked value by
            // value, so they need no row.
            if (!field.values.empty()) {
                EXPECT_TRUE(walked.count(std::string(action.name) + '.' + std::string(field.name)))
                    << action.name << '.' << field.name;
            }
        }
    }
}

// The HTML export makes a page for the kinds of window it shows and for
// sound files, and none for the other values. A film named as a picture or
// a text to show is neither: it gets no page rather than a broken one, and
// the export goes on.
TEST_F(LinkCatalogueTest, EveryShownKindAndSoundSourceIsExported)
{
    // One HREF per value, in the catalogue's order, "" for none. The same film.avi is given to
    // every window kind: only the film kind gets the page _film.htm, and the Internet kind links
    // to the file itself. Of the three sound sources only the first, a file, has a link.
    const struct
    {
        model::ActionCode code;
        const char* data;
        std::vector<const char*> hrefs;
    } cases[] = {
        {model::ActShowWindow, "%||film.avi|||0|",
         {"", "", "_film.htm", "", "", "film.avi", ""}},
        {model::ActPlaySound, "%|musica.wav|0", {"musica.wav", "", ""}},
    };
    for (const auto& c : cases) {
        const model::LinkActionInfo* action = model::FindLinkAction(c.code);
        // Takes the first field because that is where "%" stands in both templates. A case walking
        // another field would need its own index here.
        const std::span<const model::LinkValue> values = action->fields[0].values;
        ASSERT_EQ(c.hrefs.size(), values.size());
        for (size_t i = 0; i < values.size(); ++i) {
            SCOPED_TRACE(std::string(action->name) + ' ' + std::string(values[i].name));
            const QString data = QString::fromUtf8(c.data).replace(QLatin1Char('%'), Text(values[i]));
            // The Row below keeps only a pointer to the characters, so the bytes need a name of
            // their own; taken from a temporary, the pointer would dangle before WriteDocument
            // used it.
            const QByteArray bytes = data.toUtf8();
            // WriteDocument reads just the code and the data, so the description and the list can
            // stay empty. All values of one action share its folder, and each round writes
            // main.ovd anew.
            const QString folder = WriteDocument(Row{c.code, bytes.constData(), "", {}});
            // Unlike the document's folder, the output folder also carries the value's index. With
            // a shared one, pages and copies of an earlier value would still lie there.
            const QString html = QStringLiteral("valori%1_%2").arg(int(c.code)).arg(i);
            QDir().mkpath(Host(html));
            ASSERT_TRUE(m_exporter.ExportToHtml(Suite(folder + QStringLiteral("main.ovd")), Suite(html)));
            const QString list = Page(html + QStringLiteral("/colleg0001.htm"));
            // As in the catalogue test, an empty string demands a list without any HREF, so a page
            // made for a kind that should have none fails.
            if (*c.hrefs[i]) {
                EXPECT_TRUE(list.contains(QStringLiteral("HREF=\"%1\"").arg(QLatin1String(c.hrefs[i]))))
                    << list.toStdString();
            } else {
                EXPECT_FALSE(list.contains(QStringLiteral("HREF="))) << list.toStdString();
            }
            // Being kept out of the export must also be silent: a film named as a picture or a
            // text may not bring up a message.
            EXPECT_EQ(prompts().Unexpected(), QStringList());
        }
    }
}

} // namespace
