// The text editor and the package builder one step beside their main paths,
// as a new user meets them on a virtual screen with a window manager: a
// "Unicode" text of the older system's notepad, the print window and its PDF
// file, the status bar of a new text, a temporary file a stopped save left;
// the builder's document box, its texts and boxes, and an export that leaves
// the author's folder as it was.
#include "tests/screen/StaleTemporaries.h"
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QElapsedTimer>
#include <QStringEncoder>
#include <QThread>

#include <gtest/gtest.h>

namespace {

using testsupport::ProgramScreen;
using testsupport::TracedItem;
using testsupport::TracedWindow;

// The main window of the text editor once its status cell says so.
testsupport::WindowTest TextCellSays(const QString& cell, const QString& text)
{
    return [cell, text](const TracedWindow& w) {
        const TracedItem* item = w.Named(cell);
        return w.title.startsWith(QStringLiteral("Brevano Text")) && item && item->text.simplified() == text;
    };
}

// Writes the bytes into a file of the run's folder; its path.
QString WriteFile(ProgramScreen& screen, const QString& folder, const QString& name, const QByteArray& bytes)
{
    const QString path = screen.Folder(folder) + QLatin1Char('/') + name;
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return QString();
    return path;
}

// The file's bytes once they start so, or what they are when the wait ends.
QByteArray WaitForBytes(const QString& path, const QByteArray& start)
{
    QByteArray bytes;
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < testsupport::kEventWaitMilliseconds) {
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            bytes = file.readAll();
        if (bytes.startsWith(start))
            break;
        QThread::msleep(50);
    }
    return bytes;
}

// Every file and folder below the folder, relative to it.
QStringList TreeOf(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString name = QDir(folder).relativeFilePath(it.next());
        // The lock file any reader of a document makes beside it stays.
        if (!(name.startsWith(QLatin1Char('.')) && name.endsWith(QStringLiteral(".lock"))))
            names << name;
    }
    names.sort();
    return names;
}

// The drive form of a path: drive C: is the file system's root.
QString DriveForm(const QString& host)
{
    return QStringLiteral("C:") + QString(host).replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace

// A "Unicode" text of the older system's notepad, UTF-16 after its mark,
// shows its characters, and a save writes it back as it came.
TEST(EditorsThirdPass, AUtf16TextReadsAndSavesAsItCame)
{
    struct Row
    {
        const char* row;
        QByteArray mark;
        QStringConverter::Encoding encoding;
    };
    const Row rows[] = {
        {"little-endian", QByteArray("\xFF\xFE"), QStringConverter::Utf16LE},
        {"big-endian", QByteArray("\xFE\xFF"), QStringConverter::Utf16BE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.row);
        ProgramScreen screen;
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
        const QString file = WriteFile(screen, QStringLiteral("doc"), QStringLiteral("Unicode.txt"),
                                       row.mark + QStringEncoder(row.encoding).encode(QStringLiteral("Ciao \u00E8")));
        ASSERT_FALSE(file.isEmpty());
        ASSERT_TRUE(screen.Start(QStringLiteral("text"), {file}));
        ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Unicode.txt")))) << screen.Output().toStdString();
        const auto shown = screen.WaitForWindow([](const TracedWindow& w) {
            const TracedItem* text = w.Named(QStringLiteral("ATX3h"));
            return text && text->text == QStringLiteral("Ciao \u00E8");
        });
        EXPECT_TRUE(shown) << screen.Keep(QStringLiteral("letto")).toStdString();
        ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+End")));
        ASSERT_TRUE(screen.WaitForWindow(TextCellSays(QStringLiteral("LblCc"), QStringLiteral("Cc 7"))))
            << screen.Keep(QStringLiteral("fine")).toStdString();
        ASSERT_TRUE(screen.Type(QStringLiteral("!")));
        ASSERT_TRUE(screen.WaitForWindow(TextCellSays(QStringLiteral("LblCc"), QStringLiteral("Cc 8"))));
        ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+s")));
        const QByteArray expected = row.mark + QStringEncoder(row.encoding).encode(QStringLiteral("Ciao \u00E8!"));
        const QByteArray saved = WaitForBytes(file, expected);
        EXPECT_TRUE(saved.startsWith(expected)) << saved.toHex().toStdString();
        screen.Process().kill();
        screen.WaitForEnd();
    }
}

// The print window leaves its "a:" box blank while every page prints; its
// PDF file is proposed beside the text, under the text's name; a new text
// then shows its own place in the status bar, not the last text's.
TEST(EditorsThirdPass, ThePrintWindowItsPdfFileAndANewTextsStatusBar)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    // No print server answers: the machine has no print queue.
    screen.Environment().insert(QStringLiteral("CUPS_SERVER"),
                                screen.Folder(QStringLiteral("cups")) + QStringLiteral("/nessuno"));
    const QString file = WriteFile(screen, QStringLiteral("lettere"), QStringLiteral("Lettera.txt"),
                                   "Caro Mario, ti scrivo da qui.");
    ASSERT_FALSE(file.isEmpty());
    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {file}));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Lettera.txt")))) << screen.Output().toStdString();
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+End")));
    ASSERT_TRUE(screen.WaitForWindow(TextCellSays(QStringLiteral("LblCc"), QStringLiteral("Cc 30"))))
        << screen.Keep(QStringLiteral("fine")).toStdString();

    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+p")));
    const auto print = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Stampa") && w.Named(QStringLiteral("Text2"));
    });
    ASSERT_TRUE(print) << screen.Keep(QStringLiteral("stampa")).toStdString();
    EXPECT_EQ(print->Named(QStringLiteral("Text2"))->text, QString()) << screen.Keep(QStringLiteral("a")).toStdString();
    ASSERT_TRUE(screen.Click(print->Named(QStringLiteral("cmdPrint"))->rect.center()));
    const auto pdf = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title == QStringLiteral("Stampa su file PDF") && w.Named(QStringLiteral("txtFileName"));
    });
    ASSERT_TRUE(pdf) << screen.Keep(QStringLiteral("pdf")).toStdString();
    EXPECT_EQ(pdf->Named(QStringLiteral("txtFileName"))->text, screen.Folder(QStringLiteral("lettere")) + QStringLiteral("/Lettera.pdf"));
    ASSERT_TRUE(screen.Click(*pdf, QStringLiteral("button"), QStringLiteral("&Annulla")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Stampa su file PDF"))));
    const auto back = screen.WaitForWindow([](const TracedWindow& w) { return w.title == QStringLiteral("Stampa"); });
    ASSERT_TRUE(back);
    ASSERT_TRUE(screen.Click(*back, QStringLiteral("button"), QStringLiteral("&Annulla")));
    ASSERT_TRUE(screen.WaitForNoWindow([](const TracedWindow& w) { return w.title == QStringLiteral("Stampa"); }));

    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+n")));
    EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* cell = w.Named(QStringLiteral("LblCc"));
        return w.title.contains(QStringLiteral("NuovoTesto")) && cell && cell->text.simplified() == QStringLiteral("Cc 1");
    })) << screen.Keep(QStringLiteral("nuovo")).toStdString();
}

// A save of the text editor stopped midway left its hidden temporary file
// beside the text: opening the text removes it, and so does the next save
// of a later one; one another program is writing stays.
TEST(EditorsThirdPass, ATextSaveStoppedMidwayLeavesNoTemporaryFileBehind)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    const QString file = WriteFile(screen, QStringLiteral("doc"), QStringLiteral("Nota.txt"), "Una nota");
    ASSERT_FALSE(file.isEmpty());
    testsupport::StaleTemporaries temporaries(file);
    ASSERT_TRUE(screen.Start(QStringLiteral("text"), {file}));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Titled(QStringLiteral("Nota.txt")))) << screen.Output().toStdString();
    EXPECT_TRUE(temporaries.WaitUntilStaleGone()) << temporaries.Left().join(QLatin1Char(' ')).toStdString();
    temporaries.LeaveStale();
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+End")));
    ASSERT_TRUE(screen.Type(QStringLiteral("!")));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+s")));
    EXPECT_EQ(WaitForBytes(file, "Una nota!"), QByteArray("Una nota!"));
    EXPECT_TRUE(temporaries.WaitUntilStaleGone()) << temporaries.Left().join(QLatin1Char(' ')).toStdString();
    EXPECT_TRUE(temporaries.LiveOneStays());
}

namespace {

// The package builder from a fresh settings folder, on a copy of the
// demonstration in a deep folder of the run.
class ParcelonRun
{
public:
    ParcelonRun()
    {
        if (!m_screen.Available())
            return;
        m_folder = m_screen.Folder(QStringLiteral("corsi/anno_scolastico_in_corso/presentazioni_per_le_classi/demo"));
        for (const QString& name : QDir(QStringLiteral(BREVANO_DEMO_DIR)).entryList(QDir::Files))
            if (!QFile::copy(QStringLiteral(BREVANO_DEMO_DIR "/") + name, m_folder + QLatin1Char('/') + name))
                m_folder.clear();
        m_document = m_folder + QStringLiteral("/demo.ovd");
        // An installation of its own, with the unpacker an archive goes
        // with, and a floppy drive.
        const QString suite = m_screen.Folder(QStringLiteral("suite"));
        for (const char* unpacker : {"/Setup/Setup.exe", "/Setup/Autorun/Setup.exe"}) {
            QDir().mkpath(QFileInfo(suite + QLatin1String(unpacker)).absolutePath());
            QFile file(suite + QLatin1String(unpacker));
            if (!file.open(QIODevice::WriteOnly) || file.write("unpacker") != 8)
                m_folder.clear();
        }
        QFile ini(m_screen.WinDir() + QStringLiteral("/brevano.ini"));
        if (!ini.open(QIODevice::WriteOnly) || ini.write("[Brevano]\r\nInstallPath=" + DriveForm(suite).toUtf8() + "\r\n") <= 0)
            m_folder.clear();
        m_screen.Environment().insert(QStringLiteral("BREVANO_DRIVES"),
                                      QStringLiteral("A=") + m_screen.Folder(QStringLiteral("dischetto_della_classe_terza")));
    }

    bool Ready() const { return m_screen.Available() && !m_folder.isEmpty(); }
    QString Why() const { return m_screen.Available() ? QStringLiteral("the demonstration cannot be copied") : m_screen.Why(); }

    // The wizard once it shows one of the controls.
    std::optional<TracedWindow> Page(const QStringList& controls)
    {
        return m_screen.WaitForWindow([&](const TracedWindow& w) {
            if (w.title != QLatin1String("Brevano Parcelon 2.0") || w.modal)
                return false;
            for (const QString& control : controls)
                if (w.Named(control))
                    return true;
            return false;
        });
    }
    std::optional<TracedWindow> Page(const QString& control) { return Page(QStringList{control}); }

    // Clicks "Avanti >" once it can be clicked; the next page, by one of
    // the controls it may show.
    std::optional<TracedWindow> Next(const QStringList& controls)
    {
        const auto now = m_screen.WaitForWindow([](const TracedWindow& w) {
            const TracedItem* next = w.Named(QStringLiteral("cmdNext"));
            return w.title == QLatin1String("Brevano Parcelon 2.0") && next && next->enabled;
        });
        if (!now || !m_screen.Click(now->Named(QStringLiteral("cmdNext"))->rect.center()))
            return std::nullopt;
        return m_screen.WaitForWindow([&](const TracedWindow& w) {
            if (w.title != QLatin1String("Brevano Parcelon 2.0") || w.modal || w.id != now->id)
                return false;
            for (const QString& control : controls)
                if (w.Named(control) && !now->Named(control))
                    return true;
            return false;
        });
    }
    std::optional<TracedWindow> Next(const QString& control) { return Next(QStringList{control}); }

    // Goes on with "Avanti >" until the page that shows the control,
    // passing the pages that show the others.
    std::optional<TracedWindow> NextUntil(const QString& control, const QStringList& passing)
    {
        for (int page = 0; page <= passing.size(); ++page) {
            auto wizard = Next(QStringList(passing) << control);
            if (!wizard || wizard->Named(control))
                return wizard;
        }
        return std::nullopt;
    }

    // Clicks an option of the page; whether it shows chosen then.
    bool Choose(const TracedWindow& page, const QString& option)
    {
        return m_screen.Click(page.Named(option)->rect.center())
               && m_screen
                      .WaitForWindow([&](const TracedWindow& w) {
                          const TracedItem* chosen = w.Named(option);
                          return chosen && chosen->checked;
                      })
                      .has_value();
    }

    // Types the document's path into the document box and takes it with
    // Return, which presses "Avanti >": the next page, the export kinds,
    // once the analysis has run.
    // Without `onward`, the path is typed and taken and nothing waited for.
    std::optional<TracedWindow> TypeDocument(const QString& typed, bool onward = true)
    {
        const auto page = Page(QStringLiteral("cboDocFile"));
        if (!page || !m_screen.Click(page->Named(QStringLiteral("cboDocFile"))->rect.center())
            || !m_screen.Key(QStringLiteral("ctrl+a")) || !m_screen.Type(typed) || !m_screen.Key(QStringLiteral("Return"))
            || !onward)
            return std::nullopt;
        return Page(QStringLiteral("optExpDocOnFd"));
    }

    ProgramScreen m_screen;
    QString m_folder;
    QString m_document;
};

} // namespace

// The document box takes a path typed in the drive form; the welcome and
// the floppy pages read as written, and the drive box shows its folder
// whole.
TEST(EditorsThirdPass, TheBuildersDocumentBoxTakesATypedPathAndItsPagesReadWell)
{
    ParcelonRun run;
    if (!run.Ready())
        GTEST_SKIP() << run.Why().toStdString();
    ProgramScreen& screen = run.m_screen;
    ASSERT_TRUE(screen.Start(QStringLiteral("Parcelon")));
    auto wizard = run.Page(QStringLiteral("lblLabel(0)"));
    ASSERT_TRUE(wizard) << screen.Output().toStdString();
    EXPECT_EQ(wizard->Named(QStringLiteral("lblLabel(0)"))->text, QStringLiteral("Benvenuti in Brevano Parcelon!"));
    ASSERT_TRUE(run.Next(QStringLiteral("cboDocFile")));
    ASSERT_TRUE(run.TypeDocument(DriveForm(run.m_document))) << screen.Keep(QStringLiteral("digitato")).toStdString();

    // On to the floppy disk's page: the export kind on floppy is the first;
    // the pages of linked documents and fonts come when the document has
    // them.
    wizard = run.NextUntil(QStringLiteral("cboDestDrive"), {QStringLiteral("lblLabel(7)"), QStringLiteral("lblLabel(9)")});
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("pagina")).toStdString();
    const TracedItem* prompt = wizard->Named(QStringLiteral("lblLabel(12)"));
    ASSERT_TRUE(prompt);
    EXPECT_TRUE(prompt->text.contains(QStringLiteral("Indica l'unità di destinazione"))) << prompt->text.toStdString();
    const TracedItem* drive = wizard->Named(QStringLiteral("cboDestDrive"));
    ASSERT_TRUE(drive);
    EXPECT_FALSE(drive->text.isEmpty());
    EXPECT_FALSE(drive->cut) << drive->text.toStdString() << " " << screen.Keep(QStringLiteral("unita")).toStdString();
}

// An export into an archive leaves the author's folder as it was: no list
// file, no font folder; the progress page shows the paths it works on on
// their lines, cut nowhere.
TEST(EditorsThirdPass, TheBuildersArchiveExportLeavesTheAuthorsFolderAsItWas)
{
    ParcelonRun run;
    if (!run.Ready())
        GTEST_SKIP() << run.Why().toStdString();
    ProgramScreen& screen = run.m_screen;
    const QStringList before = TreeOf(run.m_folder);
    const QString destination = screen.Folder(QStringLiteral("pacchetti/per_la_rete/corso_di_quest_anno_completo"));
    ASSERT_TRUE(screen.Start(QStringLiteral("Parcelon")));
    ASSERT_TRUE(run.Next(QStringLiteral("cboDocFile"))) << screen.Output().toStdString();
    auto wizard = run.TypeDocument(run.m_document);
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("digitato")).toStdString();
    ASSERT_TRUE(run.Choose(*wizard, QStringLiteral("optExpDocOnHd")));
    // The pages of linked documents and fonts, when the document has them.
    wizard = run.NextUntil(QStringLiteral("txtDestPathCD"), {QStringLiteral("lblLabel(7)"), QStringLiteral("lblLabel(9)")});
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("pagina")).toStdString();
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("txtDestPathCD"))->rect.center()));
    ASSERT_TRUE(screen.Key(QStringLiteral("ctrl+a")));
    ASSERT_TRUE(screen.Type(destination));
    // On to the export page, and "Avvia".
    wizard = run.NextUntil(QStringLiteral("lblLabel(17)"), {QStringLiteral("txtSaveTemplFile")});
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("pagine")).toStdString();
    wizard = screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* next = w.Named(QStringLiteral("cmdNext"));
        return w.Named(QStringLiteral("lblLabel(17)")) && next && next->text == QLatin1String("Avvia") && next->enabled;
    });
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("avvia")).toStdString();
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("cmdNext"))->rect.center()));

    // While it runs, the paths show on their one line each, cut nowhere.
    const auto working = screen.WaitForWindowShown([](const TracedWindow& w) {
        const TracedItem* source = w.Named(QStringLiteral("lblSource"));
        const TracedItem* dest = w.Named(QStringLiteral("lblDest"));
        return source && dest && !source->text.isEmpty() && !dest->text.isEmpty();
    });
    ASSERT_TRUE(working) << screen.Keep(QStringLiteral("esportazione")).toStdString();
    for (const char* name : {"lblSource", "lblDest"}) {
        const TracedItem* path = working->Named(QString::fromLatin1(name));
        EXPECT_FALSE(path->cut) << name << " " << path->text.toStdString();
        EXPECT_LE(path->lines.size(), 1) << name << " " << path->lines.join(QLatin1Char('|')).toStdString();
    }
    EXPECT_TRUE(testsupport::WaitForFile(destination + QStringLiteral("/Document.001")).size() > 0)
        << screen.Keep(QStringLiteral("archivio")).toStdString();
    ASSERT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
        const TracedItem* next = w.Named(QStringLiteral("cmdNext"));
        return w.title == QLatin1String("Brevano Parcelon 2.0") && !w.Named(QStringLiteral("lblLabel(17)")) && next;
    })) << screen.Keep(QStringLiteral("fine")).toStdString();
    EXPECT_EQ(TreeOf(run.m_folder), before);
}

// The builder's boxes read whole and as the system's own: an error box's
// message takes no selection from the mouse, and the password prompt
// of a protected document shows its question's every line.
TEST(EditorsThirdPass, TheBuildersMessageAndPasswordPromptReadWhole)
{
    ParcelonRun run;
    if (!run.Ready())
        GTEST_SKIP() << run.Why().toStdString();
    ProgramScreen& screen = run.m_screen;
    {
        testsupport::ScopedModelProgram program;
        auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(platform::SuitePath(run.m_document));
        ASSERT_TRUE(document->LoadQuietly().Done());
        document->Prop()->setPassword(QStringLiteral("segreto"));
        ASSERT_TRUE(document->SaveQuietly(model::classOvdDocument::ReadOnlyFile::Refuse).Done());
    }
    ASSERT_TRUE(screen.Start(QStringLiteral("Parcelon")));
    ASSERT_TRUE(run.Next(QStringLiteral("cboDocFile"))) << screen.Output().toStdString();

    // A file of another kind: the box says so.
    ASSERT_FALSE(run.TypeDocument(run.m_folder + QStringLiteral("/una_nota_che_non_e_un_documento.txt"), false));
    const auto box = screen.WaitForWindow([](const TracedWindow& w) {
        return w.modal && w.Shows(QStringLiteral("non è un documento"));
    });
    ASSERT_TRUE(box) << screen.Keep(QStringLiteral("nessuna-finestra")).toStdString();
    const TracedItem* message = nullptr;
    for (const TracedItem& item : box->items)
        if (item.kind == QLatin1String("label") && item.text.startsWith(QStringLiteral("Il file")))
            message = &item;
    ASSERT_TRUE(message) << box->Texts().join(QLatin1Char('|')).toStdString();
    const TracedItem* ok = box->Find(QStringLiteral("button"), QStringLiteral("OK"));
    ASSERT_TRUE(ok);
    const QImage shot = screen.Grab();
    const QImage text = shot.copy(message->rect);
    const QImage button = shot.copy(ok->rect);
    // The mouse drawn across the message's middle line, as to select it.
    ASSERT_TRUE(screen.WaitForFocus(QStringLiteral("the selection")));
    ASSERT_TRUE(screen.Screen().Drag(QPoint(message->rect.left() + 4, message->rect.center().y()),
                                     QPoint(message->rect.right() - 4, message->rect.center().y())));
    // The pointer on OK: once the button shows it, the mouse before has
    // been handled too (a press there would take the focus, and any
    // selection with it, from the message).
    ASSERT_TRUE(screen.Screen().MoveTo(ok->rect.center()));
    const QImage hovered =
        screen.WaitForScreen([&](const QImage& s) { return s.copy(ok->rect) != button; }, testsupport::kEventWaitMilliseconds);
    ASSERT_FALSE(hovered.isNull()) << screen.Keep(QStringLiteral("puntatore")).toStdString();
    EXPECT_TRUE(hovered.copy(message->rect) == text) << "the message shows a selection: "
                                                     << screen.Keep(QStringLiteral("selezione")).toStdString();
    ASSERT_TRUE(screen.Click(ok->rect.center()));
    ASSERT_TRUE(screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == box->id; }));

    // The protected document into HTML pages: its password is asked for.
    auto wizard = run.TypeDocument(run.m_document);
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("protetto")).toStdString();
    ASSERT_TRUE(run.Choose(*wizard, QStringLiteral("optExpDocToHtml")));
    ASSERT_TRUE(run.Next(QStringLiteral("txtHtmlDestDir"))) << screen.Keep(QStringLiteral("html")).toStdString();
    wizard = run.Next(QStringLiteral("lblLabel(17)"));
    ASSERT_TRUE(wizard) << screen.Keep(QStringLiteral("esporta")).toStdString();
    ASSERT_TRUE(screen.Click(wizard->Named(QStringLiteral("cmdNext"))->rect.center()));
    const auto prompt = screen.WaitForWindow([](const TracedWindow& w) {
        return w.modal && w.Named(QStringLiteral("lblPrompt")) && w.Named(QStringLiteral("txtValue"));
    });
    ASSERT_TRUE(prompt) << screen.Keep(QStringLiteral("password")).toStdString();
    const TracedItem* question = prompt->Named(QStringLiteral("lblPrompt"));
    EXPECT_GE(question->lines.size(), 2);
    EXPECT_TRUE(question->rect.contains(question->textRect))
        << question->lines.join(QLatin1Char('|')).toStdString() << " "
        << screen.Keep(QStringLiteral("domanda")).toStdString();
    ASSERT_TRUE(screen.Click(*prompt, QStringLiteral("button"), QStringLiteral("Annulla")));
}
