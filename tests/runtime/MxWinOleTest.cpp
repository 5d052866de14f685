/*
 * Follows an embedded object through its viewer: RTF text holding one object is loaded and shown
 * write-protected, a double-click may open the object in another program, and Save writes the text
 * back. An answer has to be queued in Prompts() before the action that asks. A RecordingOpener has
 * to exist during the double-click; it records the start of the program, whose part the test then
 * plays by writing to the copied file. Modified() ties the steps together: it turns true when
 * changed content comes back, false after a good save, and stays true after a failed one.
 */
#include "runtime/MxWinOle.h"

#include "tests/runtime/ViewerTestSupport.h"

#include "common/ObjectEditing.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/shell/RecordingOpener.h"
#include "tests/support/EventWait.h"
#include "platform/core/UserPaths.h"

#include <QBuffer>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

using platform::richtext::EmbeddedObject;
using runtime::MxWinOle;

namespace {

// An object of another program as the text keeps it: its class, its data,
// and the picture it last showed (a 4 x 3 red PNG).
QByteArray OleText()
{
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(qRgb(255, 0, 0));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    // The picture sits in the result group as PNG bytes in hex; RTF readers show that group when
    // they cannot run the object itself.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\n\\pard{\\object\\objemb"
           "{\\*\\objclass Paint.Picture}{\\*\\objdata 01050000020000000d0000005061696e74}"
           "{\\result{\\pict\\pngblip\\picw4\\pich3 "
           + png.toHex() + "}}}\\par\n}";
}

bool HoldsPicture(const QTextDocument& document)
{
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it)
            if (it.fragment().charFormat().isImageFormat())
                return true;
    return false;
}

QByteArray Png(Qt::GlobalColor colour)
{
    // The same colour gives the same bytes on every call, which lets a test compare a saved object
    // with a fresh Png(Qt::blue).
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return png;
}

class MxWinOleTest : public ViewerTest
{
protected:
    // A point on the object's picture, the text's first character.
    QPoint ObjectPoint() const
    {
        // The cursor rectangles before and after character 0 enclose the picture: with left edges
        // of, say, 4 and 44, x is 24, and y is halfway down the cursor. The object must be the
        // first character, or the point falls on something else.
        QTextCursor cursor(m_viewer->atxOle()->document());
        cursor.setPosition(0);
        const QRect before = m_viewer->atxOle()->cursorRect(cursor);
        cursor.setPosition(1);
        const QRect after = m_viewer->atxOle()->cursorRect(cursor);
        return QPoint((before.left() + after.left()) / 2, (before.top() + before.bottom()) / 2);
    }
    // The colour of the object's picture as the window shows it.
    QColor ShownColour() const
    {
        m_viewer->atxOle()->viewport()->repaint();
        const QImage shown = m_viewer->atxOle()->viewport()->grab().toImage();
        return shown.pixelColor(ObjectPoint());
    }

    void SetUp() override
    {
        ViewerTest::SetUp();
        m_viewer = new MxWinOle(&m_stage);
        m_viewer->setGeometry(0, 0, 300, 200);
        m_stage.show();
    }
    QPointer<MxWinOle> m_viewer;
};

} // namespace

TEST_F(MxWinOleTest, ShowsTheObjectsPictureAndNeverRewritesItsData)
{
    const QByteArray bytes = OleText();
    const QString file = Write(QStringLiteral("oggetto.ole"), bytes);
    m_viewer->setFileName(file);
    EXPECT_EQ(m_viewer->FileName(), file);
    EXPECT_FALSE(m_viewer->LoadFailed());
    EXPECT_TRUE(HoldsPicture(*m_viewer->atxOle()->document()));
    EXPECT_FALSE(m_viewer->Modified());
    EXPECT_EQ(m_viewer->atxOle()->WriteProtect(), MxWinOle::kProtected);

    // An object of another program cannot be opened: the double-click says
    // so, raises no event and changes nothing.
    platform::shell::RecordingOpener desktop;
    QSignalSpy doubles(m_viewer.data(), &MxWinOle::DblClick);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    QTest::mouseDClick(m_viewer->atxOle()->viewport(), Qt::LeftButton, {}, ObjectPoint());
    EXPECT_EQ(Prompts().Messages().value(0),
              QStringLiteral("Questo oggetto è stato creato da un programma che non c'è su questo sistema: non può "
                             "essere aperto."));
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_EQ(doubles.size(), 0);
    EXPECT_FALSE(m_viewer->Modified());
    // With nothing modified Save still returns true, and the file keeps its exact bytes, so the
    // foreign object data is not put through the text control's own writer.
    EXPECT_TRUE(m_viewer->Save());
    EXPECT_EQ(Read(QStringLiteral("oggetto.ole")), bytes);
}

// The object opens in the desktop's program for its kind once the user
// allowed it; what the program saves comes back with a fresh picture and
// is saved into the window's file.
TEST_F(MxWinOleTest, DoubleClickOpensTheObjectAndTakesBackWhatItsProgramSaves)
{
    const QString file = Write(QStringLiteral("foto.ole"), EmbeddedObject{QStringLiteral("foto.png"), Png(Qt::red)}.Rtf());
    m_viewer->setFileName(file);
    platform::shell::RecordingOpener desktop;
    desktop.setApplication(QStringLiteral("image/png"), QStringLiteral("/usr/bin/disegno"));

    // No: nothing starts.
    Prompts().AnswerMessage(platform::MsgResult::No);
    // The question comes before any start, and No leaves Calls() empty. The same double-click
    // after a Yes gives exactly one call, with the copy as its only argument.
    QTest::mouseDClick(m_viewer->atxOle()->viewport(), Qt::LeftButton, {}, ObjectPoint());
    EXPECT_EQ(Prompts().Messages().value(0), QStringLiteral("L'oggetto foto.png verrà aperto con il "
                                                            "programma disegno. Consentire?"));
    EXPECT_TRUE(desktop.Calls().empty());

    Prompts().AnswerMessage(platform::MsgResult::Yes);
    QTest::mouseDClick(m_viewer->atxOle()->viewport(), Qt::LeftButton, {}, ObjectPoint());
    ASSERT_EQ(desktop.Calls().size(), 1u);
    const auto call = desktop.Calls()[0];
    EXPECT_EQ(call.target, QStringLiteral("/usr/bin/disegno"));
    ASSERT_EQ(call.arguments.size(), 1);
    const QString copy = call.arguments[0];
    EXPECT_EQ(QFileInfo(copy).fileName(), QStringLiteral("foto.png"));
    EXPECT_EQ(call.folder, QFileInfo(copy).absolutePath());
    // Opening alone is no change; Modified() turns true only when the saved copy has been taken
    // back.
    EXPECT_FALSE(m_viewer->Modified());

    // The program saves a blue picture.
    QSignalSpy changed(&m_viewer->Editing(), &common::ObjectEditing::ObjectChanged);
    {
        // The block closes the file, so the whole picture is on disk before the wait for
        // ObjectChanged starts.
        QFile out(copy);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
        out.write(Png(Qt::blue));
    }
    ASSERT_TRUE(changed.wait(testsupport::kEventWaitMilliseconds));
    EXPECT_TRUE(m_viewer->Modified());
    EXPECT_EQ(ShownColour(), QColor(Qt::blue));
    // Taking in the new picture changes the document, yet the protection has to be in force
    // afterwards, as it was after loading.
    EXPECT_EQ(m_viewer->atxOle()->WriteProtect(), MxWinOle::kProtected);

    EXPECT_TRUE(m_viewer->Save());
    EXPECT_FALSE(m_viewer->Modified());
    EmbeddedObject saved;
    ASSERT_TRUE(EmbeddedObject::FromRtf(Read(QStringLiteral("foto.ole")), saved));
    EXPECT_EQ(saved.name, QStringLiteral("foto.png"));
    // The name and the object's own bytes are checked as well, since a fresh picture alone would
    // not show that the object's data was replaced.
    EXPECT_EQ(saved.bytes, Png(Qt::blue));

    // Another file in the window lets the copy go.
    m_viewer->setFileName(Write(QStringLiteral("altro.ole"), OleText()));
    EXPECT_FALSE(QFileInfo::exists(copy));
}

TEST_F(MxWinOleTest, WithoutAProgramForItsKindTheUserLearnsWhatToInstall)
{
    const QString file =
        Write(QStringLiteral("formula.ole"), EmbeddedObject::NewFormula().Rtf());
    m_viewer->setFileName(file);
    // No setApplication call follows, so this opener has no program to offer for the formula.
    platform::shell::RecordingOpener desktop;
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    QTest::mouseDClick(m_viewer->atxOle()->viewport(), Qt::LeftButton, {}, ObjectPoint());
    const QString message = Prompts().Messages().value(0);
    EXPECT_TRUE(message.startsWith(QStringLiteral("Non è possibile collegare l'editor di formule.\nSul sistema non c'è "
                                                  "un programma che apra i file di tipo ")))
        << message.toStdString();
    EXPECT_TRUE(message.contains(QStringLiteral("(application/vnd.oasis.opendocument.formula)")));
    EXPECT_TRUE(message.endsWith(QStringLiteral(". Installare un editor di formule e riprovare.")));
    EXPECT_EQ(Prompts().Asked().at(0).icon, platform::MsgIcon::Exclamation);
    // The kind is named in Italian on a system in another language.
    const QLocale system;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(common::ObjectEditing::MissingProgramText(QStringLiteral("image/png")),
              QStringLiteral("Sul sistema non c'è un programma che apra i file di tipo «Immagine PNG» (image/png). "
                             "Installare un programma di grafica e riprovare."));
    // The default locale counts for the whole process, so the one kept in system is put back for
    // whatever runs next.
    QLocale::setDefault(system);
    EXPECT_TRUE(desktop.Calls().empty());
    EXPECT_FALSE(m_viewer->Modified());
}

TEST_F(MxWinOleTest, UnreadableFileLeavesAnEmptyFramedWindow)
{
    // The length 8 is passed because the bytes include zeros, where a plain C string would end.
    // With the 40 that follow, the file has 48 bytes and is not RTF.
    const QByteArray old = QByteArray("ATX\x1a\x02\x00\x00\x00", 8) + QByteArray(40, '\x01');
    const QString file = Write(QStringLiteral("vecchio.ole"), old);
    m_viewer->setFileName(file);
    EXPECT_TRUE(m_viewer->LoadFailed());
    EXPECT_TRUE(m_viewer->atxOle()->document()->isEmpty());
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines().at(0).startsWith(QStringLiteral("MxWinOle.FileName: Errore 321 (")));
    m_viewer->atxOle()->setDataChanged(true);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    // The window is empty after the failed load, so writing it out would destroy the old content.
    // Save therefore returns false even though the change flag was set by hand, and the 48 bytes
    // stay as they were.
    EXPECT_FALSE(m_viewer->Save());
    EXPECT_TRUE(m_viewer->Modified());
    EXPECT_EQ(Read(QStringLiteral("vecchio.ole")), old);
}

TEST_F(MxWinOleTest, ChangedContentIsSavedOrItsFailureReported)
{
    const QString file = Write(QStringLiteral("oggetto.ole"), OleText());
    m_viewer->setFileName(file);
    m_viewer->atxOle()->setDataChanged(true);
    QFile::setPermissions(Host(QStringLiteral("oggetto.ole")), QFile::ReadOwner);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(m_viewer->Save());
    EXPECT_EQ(Prompts().Messages().value(0), QStringLiteral("Errore nel salvataggio del file: ") + platform::ShownPath(file)
                                                 + QStringLiteral(".\nErrore 70 (Il file è di sola lettura)."));
    // The flag outlives the failure, which lets the same Save succeed below once the file is
    // writable again.
    EXPECT_TRUE(m_viewer->Modified());
    EXPECT_EQ(m_viewer->atxOle()->WriteProtect(), MxWinOle::kProtected);

    QFile::setPermissions(Host(QStringLiteral("oggetto.ole")), QFile::ReadOwner | QFile::WriteOwner);
    EXPECT_TRUE(m_viewer->Save());
    EXPECT_FALSE(m_viewer->Modified());
    EXPECT_TRUE(Read(QStringLiteral("oggetto.ole")).startsWith("{\\rtf1"));
}

TEST_F(MxWinOleTest, ScrollBarCodesAndModes)
{
    platform::richtext::ATX32& atx = *m_viewer->atxOle();
    // One code sets both bars: 2 gives horizontal 1 and vertical 2. Code 5 is not taken, so the
    // property still reads 2 and both bars stay; code 0 brings the vertical bar to 1.
    m_viewer->setScrollBars(2);
    EXPECT_EQ(atx.ScrollBarHorz(), 1);
    EXPECT_EQ(atx.ScrollBarVert(), 2);
    m_viewer->setScrollBars(5);
    EXPECT_EQ(m_viewer->ScrollBars(), 2);
    EXPECT_EQ(atx.ScrollBarHorz(), 1);
    EXPECT_EQ(atx.ScrollBarVert(), 2);
    m_viewer->setScrollBars(0);
    EXPECT_EQ(atx.ScrollBarVert(), 1);

    m_viewer->setPlayMode(true);
    EXPECT_TRUE(atx.PlayMode());
    m_viewer->setTranspBackg(true);
    EXPECT_EQ(atx.BackStyle(), 0);
    // The flag is raised by hand before the resize: starting from false, the check could not tell
    // a flag that was kept from one that the layout had cleared.
    atx.setDataChanged(true);
    m_viewer->resize(250, 150);
    EXPECT_TRUE(m_viewer->Modified()) << "the layout keeps the flag";
    EXPECT_EQ(atx.DocWidth(), 16000);
}
