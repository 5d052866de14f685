// The editor tried end to end as a person uses it: typing, formats from the
// bars, the dialogs and the ruler, a hypertext tag, saving as ".atx",
// quitting, reopening from the recent documents, and printing to PDF.
#include "TextTestSupport.h"

#include "common/classPrinter.h"
#include "common/frmFileDialog.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/ui/ScrollBar.h"
#include "text/Global.h"
#include "text/TextProgram.h"
#include "text/ToolBar.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"
#include "text/frmPrint.h"
#include "text/frmRooll.h"
#include "text/frmShadow.h"
#include "text/frmUnderline.h"
#include "text/modRool.h"
#include "tests/support/ProgramPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

using namespace texttest;
using platform::richtext::ATX32;
using platform::richtext::MAKE_SHADOW;
using platform::richtext::MAKE_UNDERLINE;

namespace {

class WholeProgram : public TextTest
{
protected:
    void Select(int start, int length)
    {
        Text().setSelStart(start);
        Text().setSelLength(length);
    }
};

// The positions in the first test are counted on this text: "primo" is 5 characters from 3,
// "paragrafo" 9 from 9, and "una" and "forte" are found at 23 and 34. Changing its words means
// changing the numbers passed to Select and at.
const QString kFirst = QStringLiteral("Il primo paragrafo con una parola forte");
const QString kSecond = QStringLiteral("Il secondo paragrafo sta al centro");

} // namespace

TEST_F(WholeProgram, TypeFormatSaveReopenAndPrint)
{
    Start(QString(), QStringLiteral("-3"));
    Main().resize(1000, 700);
    Main().mToolTab->trigger();
    ATX32& text = Text();
    text.setFocus();
    QTest::keyClicks(&text, kFirst);
    QTest::keyClick(&text, Qt::Key_Return);
    QTest::keyClicks(&text, kSecond);
    // The break counts as one character, so the second paragraph begins at 40; the later positions
    // rest on this check.
    ASSERT_EQ(text.toPlainText(), kFirst + QLatin1Char('\n') + kSecond);

    // "forte" bold at 14 points from the format bar.
    const int forte = int(kFirst.indexOf(QStringLiteral("forte")));
    Select(forte, 5);
    Main().tlbFormatBar->Buttons(2)->click();
    Main().CboFontDim->setEditText(QStringLiteral("14"));
    QTest::keyClick(Main().CboFontDim->lineEdit(), Qt::Key_Return);
    // The second paragraph centred from the Formato menu.
    text.setSelStart(int(kFirst.size()) + 3);
    // The caret stands at 39 + 3 = 42, inside the second paragraph, and no range is selected for
    // the alignment.
    Main().mcAlignCenter->trigger();
    // "primo" with a shadow, "paragrafo" with a double underline, through the dialogs.
    Select(3, 5);
    // The first function works the dialog that the second one opens. The cast to a reference
    // throws if another kind of dialog comes up, so a wrong window cannot pass unseen.
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmShadow&>(dialog);
            form.vsbUpper->setValue(2);
            form.vsbLower->setValue(3);
            form.cmdOk->click();
        },
        [&] { Main().mcshadow->trigger(); });
    Select(9, 9);
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<text::frmUnderline&>(dialog);
            form.Tipo(1)->click();
            form.chkDouble->click();
            form.cmdOk->click();
        },
        [&] { Main().mcunderline->trigger(); });
    // A first-line indent of 1 cm dragged on the ruler.
    text.setSelStart(0);
    text::frmRooll& ruler = *text::modRool::Ruler();
    const int first = text::frmRooll::LeftOf(ruler.FirstLi);
    // The ruler is driven in twips, 15 to the pixel, hence the factor on y(). The press lands 60
    // twips in from the marker's left, and the same 60 in the move and release cancels out,
    // leaving a drag of 567 twips, which is 1 cm.
    ruler.Picture1_MouseDown(Qt::LeftButton, first + 60, ruler.FirstLi->y() * 15 + 30);
    ruler.Picture1_MouseMove(first + 60 + 567);
    ruler.Picture1_MouseUp(first + 60 + 567);
    EXPECT_EQ(text.FirstLineIndent(), 567);
    // "una" tagged 7, as the link editor does.
    Select(int(kFirst.indexOf(QStringLiteral("una"))), 3);
    text.setHTag(7);

    // Saved as ".atx" through the save dialog, then quit.
    const QString path = Suite(QStringLiteral("prova.atx"));
    WithDialog(
        [&](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            form.txtFileName->setText(path);
            form.CmbOK->click();
        },
        [&] { Main().mfsaa->trigger(); });
    ASSERT_TRUE(Exists(QStringLiteral("prova.atx")));
    const QStringList recent = Panel().AddedFiles();
    // last() needs a list that is not empty, so this check must stop the test first.
    ASSERT_FALSE(recent.isEmpty());
    EXPECT_EQ(recent.last(), path);
    Main().mfexit->trigger();
    EXPECT_EQ(Ends(), 1);
    // The first run is closed down before Start is called again; text and ruler belong to it and
    // are not used past this point.
    Stop();

    // Started again, the recent document chosen.
    Start(QString(), recent.last());
    ATX32& again = Text();
    EXPECT_EQ(Builder()->Caption(), path);
    EXPECT_EQ(again.toPlainText(), kFirst + QLatin1Char('\n') + kSecond);
    const auto at = [&](int start, int length) {
        again.setSelStart(start);
        again.setSelLength(length);
    };
    at(forte, 5);
    EXPECT_EQ(again.FontBold(), -1);
    EXPECT_EQ(again.FontSize(), 14);
    at(3, 5);
    EXPECT_EQ(again.FontShadow(), MAKE_SHADOW(2, 3, 0, 0));
    at(9, 9);
    EXPECT_EQ(again.FontUnder(), MAKE_UNDERLINE(1, 1, 0));
    again.setSelStart(0);
    EXPECT_EQ(again.FirstLineIndent(), 567);
    again.setSelStart(int(kFirst.size()) + 3);
    // 2 is the value for centred text, as set from the menu in the first run.
    EXPECT_EQ(again.Alignment(), 2);
    again.setSelStart(0);
    // The search runs forward, so the caret is put back at 0 first; the tag is expected at 23,
    // where "una" starts.
    EXPECT_EQ(platform::richtext::FIND_HTAG(again, 7, platform::richtext::kSearchForward),
              int(kFirst.indexOf(QStringLiteral("una"))));

    // Printed to PDF through the print window.
    const QString pdf = Host(QStringLiteral("prova.pdf"));
    // Held by reference, so the PDF format and file name are set on the printer itself, before the
    // print window opens.
    QPrinter& printer = testsupport::ProgramPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    WithDialog([&](QDialog& dialog) { dynamic_cast<text::frmPrint&>(dialog).cmdPrint->click(); },
               [&] { Main().mfprint->trigger(); });
    ASSERT_TRUE(QFile::exists(pdf));
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    // Without pdftotext the printing part proves only that the PDF exists.
    if (!pdftotext.isEmpty()) {
        QProcess process;
        process.start(pdftotext, {pdf, QStringLiteral("-")});
        process.waitForFinished(30000);
        // simplified() turns line breaks and runs of spaces into one space, so a paragraph wrapped
        // on the page still matches its constant.
        const QString words = QString::fromUtf8(process.readAllStandardOutput()).simplified();
        EXPECT_TRUE(words.contains(kFirst)) << words.toStdString();
        EXPECT_TRUE(words.contains(kSecond)) << words.toStdString();
    }
}

TEST_F(WholeProgram, AnOfficeSuiteReadsTheSavedAtxAsRtf)
{
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty())
        GTEST_SKIP() << "no office suite installed to read the text as RTF";
    Start(QString(), QStringLiteral("-3"));
    Text().setSelText(kFirst + QStringLiteral("\r\n") + kSecond);
    Text().setSelStart(0);
    Text().setSelLength(2);
    // Tags "Il", so the file carries a tag inside kFirst; the check for kFirst below then fails if
    // the tag breaks up the words for another reader.
    Text().setHTag(7);
    ASSERT_TRUE(text::Global::SaveTextAs(Suite(QStringLiteral("prova.atx"))));
    const QString copy = Host(QStringLiteral("lettura.rtf"));
    // The copy gives the same bytes the .rtf ending, and its base name also decides the output:
    // lettura.rtf becomes lettura.txt in the --outdir folder.
    ASSERT_TRUE(QFile::copy(Host(QStringLiteral("prova.atx")), copy));
    QProcess convert;
    convert.start(office, {QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("txt:Text"),
                           QStringLiteral("--outdir"), Host(QString()), copy});
    // Waits up to two minutes; a conversion that wrote nothing shows up below as lettura.txt
    // failing to open.
    convert.waitForFinished(120000);
    QFile converted(Host(QStringLiteral("lettura.txt")));
    ASSERT_TRUE(converted.open(QIODevice::ReadOnly));
    const QString read = QString::fromUtf8(converted.readAll());
    EXPECT_TRUE(read.contains(kFirst));
    EXPECT_TRUE(read.contains(kSecond));
}
