// The help key: which topic applies to a widget, and F1 opening that topic's
// page, or going on to the window's own shortcut where no topic applies.
#include "platform/core/HostPaths.h"
#include "platform/shell/RecordingOpener.h"
#include "platform/ui/HelpKey.h"
#include "platform/ui/HelpWindow.h"
#include "platform/ui/ScriptedPrompts.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMainWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace platform;

TEST(HelpKey, TheNearestTopicUpTheParentsApplies)
{
    QDialog dialog;
    auto* frame = new QWidget(&dialog);
    auto* field = new QLineEdit(frame);
    QWidget inner(frame, Qt::Dialog);
    auto* innerField = new QLineEdit(&inner);
    QWidget bare;
    auto* bareField = new QLineEdit(&bare);

    SetHelpContext(&dialog, 310);
    SetHelpContext(&inner, 0);
    EXPECT_EQ(HelpContextOf(field), 310);
    EXPECT_EQ(HelpContextOf(&dialog), 310);
    EXPECT_EQ(HelpContextOf(innerField), 0); // its own window says none
    EXPECT_EQ(HelpContextOf(bareField), 0);
    EXPECT_EQ(HelpContextOf(nullptr), 0);
    SetHelpContext(&inner, 320);
    EXPECT_EQ(HelpContextOf(innerField), 320);
    SetHelpContext(&dialog, 300);
    EXPECT_EQ(HelpContextOf(field), 300);
}

TEST(HelpKey, F1OpensTheTopicOfTheDialogOrGoesOnToTheShortcut)
{
    QTemporaryDir folder;
    ASSERT_TRUE(QDir(folder.path()).mkpath(QStringLiteral("Help/Show")));
    QFile page(folder.path() + QStringLiteral("/Help/Show/310.html"));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html></html>");
    page.close();
    SetHelpFile(SuitePath(folder.path()) + QStringLiteral("\\Help\\Show.hlp"));

    shell::RecordingOpener desktop;
    ScriptedPrompts prompts;
    QMainWindow main;
    int contents = 0;
    auto* sommario = new QAction(QStringLiteral("&Sommario"), &main);
    sommario->setShortcut(QKeySequence(Qt::Key_F1));
    sommario->setShortcutContext(Qt::ApplicationShortcut);
    QObject::connect(sommario, &QAction::triggered, [&] { ++contents; });
    main.addAction(sommario);
    auto* mainField = new QLineEdit(&main);
    main.setCentralWidget(mainField);
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));

    // No dialog up: the main window's shortcut answers, no page opens.
    mainField->activateWindow();
    mainField->setFocus();
    QTest::keyClick(mainField, Qt::Key_F1);
    EXPECT_EQ(contents, 1);
    EXPECT_TRUE(desktop.Calls().empty());

    QDialog dialog(&main);
    auto* field = new QLineEdit(&dialog);
    (new QVBoxLayout(&dialog))->addWidget(field);
    SetHelpContext(&dialog, 310);
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    dialog.activateWindow();
    field->setFocus();
    QTest::keyClick(field, Qt::Key_F1);
    ASSERT_NE(HelpWindowBrowser(), nullptr);
    EXPECT_EQ(QFileInfo(HelpWindowBrowser()->source().toLocalFile()), QFileInfo(page.fileName()));
    EXPECT_EQ(contents, 1); // the key was taken
    HelpWindow()->close();

    // With a modifier F1 is not the help key.
    QTest::keyClick(field, Qt::Key_F1, Qt::ShiftModifier);
    EXPECT_FALSE(HelpWindow()->isVisible());

    // A topic without a page is told, as the help menu tells it.
    prompts.AnswerMessage(MsgResult::Ok);
    SetHelpContext(&dialog, 320);
    QTest::keyClick(field, Qt::Key_F1);
    ASSERT_EQ(prompts.Asked().size(), 1u);
    EXPECT_TRUE(prompts.Asked()[0].text.endsWith(QStringLiteral("/Help/Show/320.html.")));

    // The dialog without a topic: F1 goes on to the shortcut.
    SetHelpContext(&dialog, 0);
    QTest::keyClick(field, Qt::Key_F1);
    EXPECT_EQ(contents, 2);
    EXPECT_FALSE(HelpWindow()->isVisible());
    EXPECT_TRUE(desktop.Calls().empty());
}
