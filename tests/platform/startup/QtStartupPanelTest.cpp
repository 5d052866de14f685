// The start-up component with its windows: the splash, the start dialog
// driven through the modal hook, and the recent documents in the INI file.
#include "platform/startup/QtStartupPanel.h"

#include "platform/core/HostPaths.h"
#include "platform/startup/SplashPicture.h"
#include "platform/startup/SplashWindow.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QResource>
#include <QTemporaryDir>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;
using namespace platform::startup;

namespace {

// A path in the suite's own form, with a backslash; HostPath turns it into one that QFile can
// open.
QString IniPath(const QString& name)
{
    return WindowsFolder() + QLatin1Char('\\') + name;
}

void WriteIni(const QString& name, const QByteArray& bytes)
{
    // Opened without text translation, so the CR LF pairs reach the disk as given and whole files
    // can be compared byte by byte.
    QFile file(HostPath(IniPath(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

QByteArray ReadIni(const QString& name)
{
    QFile file(HostPath(IniPath(name)));
    // A file that is not there reads as empty, like one with nothing in it.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Documents that exist, and a panel whose INI section lists them.
class StartDialogTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_folder.isValid());
        // The files are really created because the dialog leaves out documents it cannot find.
        // Their paths are kept in the suite's form, which is how the INI file lists them.
        for (const char* name : {"uno.ovd", "due.ovd", "tre.ovd"}) {
            QFile file(m_folder.filePath(QLatin1String(name)));
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            m_docs.append(SuitePath(file.fileName()));
        }
        // Named after the running test, so that no test of this fixture finds the list another one
        // left.
        m_ini = QString::fromLatin1(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".ini";
    }

    // The section lists the documents in order.
    void ListInIni(const QStringList& paths)
    {
        // Numbers the entries from Recent0, the latest document, so two paths give Recent0 and
        // Recent1 under the section.
        QByteArray bytes = "[Orvanto]\r\n";
        for (int i = 0; i < paths.size(); ++i)
            bytes += "Recent" + QByteArray::number(i) + "=" + paths[i].toLatin1() + "\r\n";
        WriteIni(m_ini, bytes);
    }

    // The panel needs the file and the section before the dialog is shown or a list is written,
    // since they say where the recent documents are kept.
    void Start(QtStartupPanel& panel)
    {
        panel.SplashCaption(QStringLiteral("5.0 Orvanto"));
        panel.SetIniFile(m_ini);
        panel.SetIniSection(QStringLiteral("Orvanto"));
    }

    // Nothing creates this file, so the path is well formed but leads nowhere.
    QString Missing() const { return SuitePath(m_folder.filePath(QStringLiteral("perso.ovd"))); }

    QTemporaryDir m_folder;
    QStringList m_docs;
    QString m_ini;
    // Takes the panel's messages in place of a user: it gives the answers prepared for them and
    // keeps what was asked.
    ScriptedPrompts m_prompts;
};

// Names the control that was not found. It is an EXPECT because an ASSERT cannot be used in a
// function that returns a value.
template <class W>
W* Control(QDialog& dialog, const char* name)
{
    W* control = dialog.findChild<W*>(QLatin1String(name));
    EXPECT_NE(control, nullptr) << name;
    return control;
}

QStringList Offered(QDialog& dialog)
{
    QStringList paths;
    // The path is taken from the item's user data, since its visible text is made for reading and
    // has another form.
    auto* list = Control<QListWidget>(dialog, "lstRecent");
    for (int i = 0; i < list->count(); ++i)
        paths << list->item(i)->data(Qt::UserRole).toString();
    return paths;
}

} // namespace

TEST(StartupSplash, ShowsWithoutBlockingUntilHidden)
{
    QtStartupPanel panel;
    panel.SplashCaption(QStringLiteral("Show 3.0"));
    // Lives to the end of the test, so a modal dialog opened at any step is reported as a failure.
    ModalHook noDialog([](QDialog& d) { ADD_FAILURE() << "unexpected dialog " << d.objectName().toStdString(); });

    panel.HideSplash(); // nothing shown yet: nothing happens
    panel.ShowSplash();
    ASSERT_NE(panel.Splash(), nullptr);
    EXPECT_TRUE(panel.Splash()->isVisible());
    EXPECT_EQ(ModalDepth(), 0);
    EXPECT_EQ(panel.Splash()->Caption(), QStringLiteral("Show 3.0"));
    // The size is taken from the picture of an empty caption: a different caption must not change
    // how large the splash is.
    EXPECT_EQ(panel.Splash()->pixmap().size(), SplashWindow::Picture(QString()).size());

    panel.HideSplash();
    EXPECT_FALSE(panel.Splash()->isVisible());

    // About shows the same splash again; a new caption shows at once.
    SplashWindow* first = panel.Splash();
    panel.ShowSplash();
    // Set while the splash is visible, to show that the window takes the new text without being
    // shown again.
    panel.SplashCaption(QStringLiteral("Text 2.0"));
    EXPECT_EQ(panel.Splash(), first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->Caption(), QStringLiteral("Text 2.0"));

    panel.FinishStartup(); // the end takes the splash away too
    EXPECT_FALSE(first->isVisible());
    EXPECT_EQ(noDialog.Calls(), 0);
}

// Orvanto's splash is the picture made while the suite was built, the same
// the drawing gives here; any other caption is drawn.
TEST(StartupSplash, ProgramsOwnCaptionShowsThePictureMadeWithIt)
{
    const QString caption = QStringLiteral("5.0 Orvanto");
    ASSERT_TRUE(QResource(BuiltInSplashName(caption)).isValid());
    const QImage drawn = DrawSplashPicture(caption);
    // Images in different formats do not compare equal even when they look the same, so the shown
    // picture is first brought to the format of the drawn one.
    EXPECT_EQ(SplashWindow::Picture(caption).toImage().convertToFormat(drawn.format()), drawn);

    const QString other = QStringLiteral("Show 3.0");
    EXPECT_FALSE(QResource(BuiltInSplashName(other)).isValid());
    EXPECT_EQ(SplashWindow::Picture(other).toImage().convertToFormat(drawn.format()), DrawSplashPicture(other));
    // Without this, the comparisons above would also pass for a drawing that ignored its caption.
    EXPECT_NE(DrawSplashPicture(other), drawn);
}

TEST_F(StartDialogTest, EachChoiceGivesItsAnswerEveryTimeItIsRead)
{
    // One row for each way out of the dialog: what the user does and what StartChoice must then
    // give. The numbers are answers in text form, and a recent document answers with its path.
    const struct
    {
        const char* name;
        std::function<void(QDialog&)> user;
        QString expected; // "#1" stands for the second recent document
    } cases[] = {
        {"new document",
         [](QDialog& d) { Control<QRadioButton>(d, "optNew")->click(); Control<QPushButton>(d, "cmdOk")->click(); },
         "-3"},
        {"second kind of new document",
         [](QDialog& d) {
             Control<QRadioButton>(d, "optNewSecond")->click();
             Control<QPushButton>(d, "cmdOk")->click();
         },
         "-4"},
        {"open another",
         [](QDialog& d) { Control<QRadioButton>(d, "optOpen")->click(); Control<QPushButton>(d, "cmdOk")->click(); },
         "-2"},
        {"OK at once opens the latest document",
         [](QDialog& d) { Control<QPushButton>(d, "cmdOk")->click(); }, "#0"},
        {"another recent document",
         [](QDialog& d) {
             Control<QRadioButton>(d, "optOpen")->click();
             Control<QListWidget>(d, "lstRecent")->setCurrentRow(1); // choosing in the list picks its option
             Control<QPushButton>(d, "cmdOk")->click();
         },
         "#1"},
        {"double click on a recent document",
         [](QDialog& d) {
             // The clicks go to the viewport, the widget inside the list that receives the mouse.
             // A plain click comes before the double click, as with a real mouse.
             auto* list = Control<QListWidget>(d, "lstRecent");
             const QPoint at = list->visualItemRect(list->item(1)).center();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, at);
         },
         "#1"},
        {"Annulla", [](QDialog& d) { Control<QPushButton>(d, "cmdCancel")->click(); }, "-1"},
        {"Esc", [](QDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); }, "-1"},
        {"close box", [](QDialog& d) { d.close(); }, "-1"},
    };
    ListInIni({m_docs[0], m_docs[1]});
    StartDialogTexts texts;
    // This text is what makes the option for a second kind of document appear; the panel of the
    // next test has none and lacks the button.
    texts.newSecondKind = QStringLiteral("Crea una nuova presentazione");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new panel for each row, so an answer left from the row before cannot pass for this
        // one's.
        QtStartupPanel panel(texts);
        Start(panel);
        // The hook must be in place before ShowStartDialog, which returns only when the dialog has
        // closed: the user's part runs from inside that call.
        ModalHook hook([&](QDialog& d) {
            EXPECT_EQ(d.windowTitle(), QStringLiteral("Brevano Orvanto"));
            EXPECT_EQ(Offered(d), QStringList({m_docs[0], m_docs[1]}));
            c.user(d);
        });
        panel.ShowStartDialog();
        EXPECT_EQ(hook.Calls(), 1);
        EXPECT_EQ(hook.LeftOpen(), 0);
        // "#0" and "#1" become the paths of the first two documents, and other values such as "-3"
        // are compared as they are.
        const QString expected = c.expected == "#0" ? m_docs[0] : c.expected == "#1" ? m_docs[1] : c.expected;
        EXPECT_EQ(panel.StartChoice(), expected);
        // Read a second time because asking must not use the answer up.
        EXPECT_EQ(panel.StartChoice(), expected);
    }
    EXPECT_TRUE(m_prompts.Asked().empty());
}

TEST_F(StartDialogTest, WithoutRecentDocumentsOrSecondKindNewIsTheDefault)
{
    QtStartupPanel panel;
    // The same value as a cancelled dialog, so a caller that reads it too early sees no choice
    // made.
    EXPECT_EQ(panel.StartChoice(), QStringLiteral("-1")); // before any dialog
    Start(panel);
    ModalHook hook([](QDialog& d) {
        // Looked up directly, because Control would report the missing button as a failure and
        // here it has to be missing.
        EXPECT_EQ(d.findChild<QRadioButton*>(QStringLiteral("optNewSecond")), nullptr);
        EXPECT_TRUE(Control<QRadioButton>(d, "optNew")->isChecked());
        EXPECT_FALSE(Control<QRadioButton>(d, "optRecent")->isEnabled());
        EXPECT_EQ(Control<QListWidget>(d, "lstRecent")->count(), 0);
        Control<QPushButton>(d, "cmdOk")->click();
    });
    panel.ShowStartDialog();
    EXPECT_EQ(panel.StartChoice(), QStringLiteral("-3"));
}

TEST_F(StartDialogTest, MissingDocumentsAreNotOfferedAndLeaveTheList)
{
    // The missing document stands in the middle, so leaving it out must also move the one after it
    // up a place.
    ListInIni({m_docs[0], Missing(), m_docs[1]});
    QtStartupPanel panel;
    Start(panel);
    ModalHook hook([&](QDialog& d) {
        EXPECT_EQ(Offered(d), QStringList({m_docs[0], m_docs[1]}));
        Control<QPushButton>(d, "cmdCancel")->click();
    });
    panel.ShowStartDialog();
    EXPECT_EQ(panel.StartChoice(), QStringLiteral("-1"));
    EXPECT_EQ(panel.RecentDocuments(), QStringList({m_docs[0], m_docs[1]}));

    // Cancelling the dialog does not hold back the cleaned list: the change made while it was
    // filled is still written here.
    panel.FinishStartup();
    // The five entries are written even when fewer are in use. The second document moves from
    // Recent2 to Recent1, and Recent2 has to be emptied or it would be listed twice.
    EXPECT_EQ(ReadIni(m_ini), "[Orvanto]\r\nRecent0=" + m_docs[0].toLatin1() + "\r\nRecent1=" + m_docs[1].toLatin1()
                                  + "\r\nRecent2=\r\nRecent3=\r\nRecent4=\r\n");
}

// The list shows each document by its name and folder as the system writes
// them, and answers with the path as the settings file keeps it.
TEST_F(StartDialogTest, TheListShowsPathsAsTheSystemWritesThem)
{
    ListInIni({m_docs[0], m_docs[1]});
    QtStartupPanel panel;
    Start(panel);
    ModalHook hook([&](QDialog& d) {
        auto* list = Control<QListWidget>(d, "lstRecent");
        ASSERT_EQ(list->count(), 2);
        // The text is the file name, three blanks and the folder in brackets, both in the host's
        // form, while the answer checked below keeps the suite's form.
        EXPECT_EQ(list->item(1)->text(), QStringLiteral("due.ovd   (") + m_folder.path() + QLatin1Char(')'));
        EXPECT_EQ(list->item(1)->toolTip(), m_folder.filePath(QStringLiteral("due.ovd")));
        list->setCurrentRow(1);
        Control<QPushButton>(d, "cmdOk")->click();
    });
    panel.ShowStartDialog();
    EXPECT_EQ(panel.StartChoice(), m_docs[1]);
    panel.FinishStartup();
    EXPECT_TRUE(ReadIni(m_ini).contains("Recent1=" + m_docs[1].toLatin1() + "\r\n"));
}

TEST_F(StartDialogTest, ADocumentGoneWhileTheDialogIsOpenIsRefused)
{
    ListInIni({m_docs[0], m_docs[1]});
    QtStartupPanel panel;
    Start(panel);
    // Prepared before the dialog opens, because the message comes from inside it when the first OK
    // finds the file gone.
    m_prompts.AnswerMessage(MsgResult::Ok);
    ModalHook hook([&](QDialog& d) {
        // Removed only now, after the list was filled, so the document is offered and its absence
        // shows up when it is chosen.
        ASSERT_TRUE(QFile::remove(HostPath(m_docs[0])));
        Control<QPushButton>(d, "cmdOk")->click();
        EXPECT_TRUE(d.isVisible()); // still choosing
        EXPECT_EQ(Offered(d), QStringList({m_docs[1]}));
        EXPECT_TRUE(Control<QRadioButton>(d, "optRecent")->isChecked());
        // The list has dropped the lost document and the recent option is still chosen, so this
        // second OK takes the one that is left.
        Control<QPushButton>(d, "cmdOk")->click();
    });
    panel.ShowStartDialog();
    EXPECT_EQ(panel.StartChoice(), m_docs[1]);
    // The message names the file by its host path, not by the form kept in the INI file.
    EXPECT_EQ(m_prompts.Messages(),
              QStringList({"Non è possibile trovare il file " + m_folder.filePath(QStringLiteral("uno.ovd")) + "."}));
    EXPECT_EQ(m_prompts.Asked().at(0).icon, MsgIcon::Exclamation);
    EXPECT_EQ(panel.RecentDocuments(), QStringList({m_docs[1]}));
}

TEST_F(StartDialogTest, FinishStartupWritesThisRunsDocumentsOverTheStoredList)
{
    ListInIni({m_docs[0]});
    const QByteArray before = ReadIni(m_ini);
    QtStartupPanel panel;
    // It comes before the file and section are set, and must not stop the later call from writing
    // the documents added in between.
    panel.FinishStartup(); // no changes: the file is not touched
    Start(panel);
    panel.AddRecentFile(m_docs[1]);
    panel.AddRecentFile(QStringLiteral("C:\\Lavori\\nuovo.ovd"));
    // Case is ignored when looking for the same document, and the newer spelling is kept. The
    // order is now the first document in capitals, nuovo.ovd, then the second document.
    panel.AddRecentFile(m_docs[0].toUpper()); // the same document: it moves up
    // The line break inside the path would end the entry and start a false Recent9, so this path
    // must leave no trace in the file.
    panel.AddRecentFile(QStringLiteral("C:\\Lavori\\a\r\nRecent9=C:\\altro.ovd")); // cannot be stored
    EXPECT_EQ(ReadIni(m_ini), before); // written only at the end

    // Another copy of the program ended meanwhile with a document of its own.
    WriteIni(m_ini, "[Orvanto]\r\nRecent0=C:\\Altro\\x.ovd\r\nRecent1=" + m_docs[0].toLatin1() + "\r\n");
    panel.FinishStartup();
    // The file is read again at the end and merged: this run's three documents come first, then
    // x.ovd from the other copy. The first document, stored there in its old spelling, is a
    // duplicate and does not appear twice, so Recent4 stays empty.
    EXPECT_EQ(ReadIni(m_ini), "[Orvanto]\r\nRecent0=" + m_docs[0].toUpper().toLatin1()
                                  + "\r\nRecent1=C:\\Lavori\\nuovo.ovd\r\nRecent2=" + m_docs[1].toLatin1()
                                  + "\r\nRecent3=C:\\Altro\\x.ovd\r\nRecent4=\r\n");

    // Told once: a second call has nothing more to write.
    WriteIni(m_ini, "[Orvanto]\r\n");
    panel.FinishStartup();
    EXPECT_EQ(ReadIni(m_ini), QByteArray("[Orvanto]\r\n"));
}

// The slide-show program's settings: its own section keeps its recent
// documents apart from the authoring program's, and its second kind of new
// document answers "-4".
TEST_F(StartDialogTest, ShowsSettingsKeepItsOwnSectionAndOfferTheSecondKind)
{
    // Both sections hold a different document, so a panel reading the wrong one would offer the
    // wrong path.
    WriteIni(m_ini, "[Orvanto]\r\nRecent0=" + m_docs[0].toLatin1() + "\r\n[Show]\r\nRecent0=" + m_docs[2].toLatin1()
                        + "\r\n");
    StartDialogTexts texts;
    texts.newSecondKind = QStringLiteral("Crea una nuova presentazione");
    QtStartupPanel panel(texts);
    panel.SplashCaption(QStringLiteral("Show 3.0"));
    panel.SetIniFile(m_ini);
    panel.SetIniSection(QStringLiteral("Show"));
    ModalHook hook([&](QDialog& d) {
        EXPECT_EQ(d.windowTitle(), QStringLiteral("Brevano Show"));
        EXPECT_EQ(Offered(d), QStringList{m_docs[2]});
        Control<QRadioButton>(d, "optNewSecond")->click();
        Control<QPushButton>(d, "cmdOk")->click();
    });
    panel.ShowStartDialog();
    EXPECT_EQ(panel.StartChoice(), QStringLiteral("-4"));
    // Choosing a new document adds nothing to the list by itself; this path does, and goes ahead
    // of the one already stored.
    panel.AddRecentFile(m_docs[1]);
    panel.FinishStartup();
    // The other section has to come back exactly as it was, without the empty entries that are
    // added to the section being written.
    EXPECT_EQ(ReadIni(m_ini), "[Orvanto]\r\nRecent0=" + m_docs[0].toLatin1() + "\r\n[Show]\r\nRecent0="
                                  + m_docs[1].toLatin1() + "\r\nRecent1=" + m_docs[2].toLatin1()
                                  + "\r\nRecent2=\r\nRecent3=\r\nRecent4=\r\n");
}
