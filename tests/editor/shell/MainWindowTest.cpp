/*
 * Drives the editor's main window and its find function through the real forms, with dialogs and
 * message boxes answered in code. Input files are written under Host and handed to the editor
 * under the names Suite gives. The answer to a message is set before the call that raises it. The
 * find state in Shell() carries over from one search to the next, so the order of the calls within
 * the find test matters.
 */
#include "tests/editor/shell/ShellTestSupport.h"
#include "tests/platform/sound/SoundFixtures.h"

#include "editor/shell/Global.h"
#include "editor/shell/ShellState.h"
#include "editor/shell/frmMain.h"

#include "runtime/MxWinText.h"
#include "runtime/frmBuilder.h"

#include "common/frmFindText.h"
#include "platform/sound/FxSound.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QFile>
#include <QPushButton>

namespace {

using shelltest::ShellTest;

class MainWindow : public ShellTest
{
protected:
    // Returns void because ASSERT_TRUE needs that; a failed open leaves this helper alone, and the
    // test goes on.
    void WriteFile(const QString& name, const QByteArray& bytes)
    {
        QFile file(Host(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
};

TEST_F(MainWindow, PreviewPlaysThenStopsAndNamesAMissingFile)
{
    std::vector<int> samples(8000, 0);
    // A square wave: i = 19 still gives 50, i = 20 gives 200, and i = 40 gives 50 again.
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = (i / 20) % 2 ? 200 : 50;
    WriteFile(QStringLiteral("suono.wav"), soundtest::Wav(8000, 1, 8, samples));
    editor::frmMain& main = editor::MainForm();
    main.PlaySound(Suite(QStringLiteral("suono.wav")));
    EXPECT_EQ(main.fxdPreview->Mode(), QStringLiteral("playing"));
    main.PlaySound(Suite(QStringLiteral("suono.wav")));
    EXPECT_EQ(main.fxdPreview->Mode(), QStringLiteral("stopped"));

    // An empty name raises no message: the list checked below holds the one for manca.wav alone.
    main.PlaySound(QString());
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    main.PlaySound(Suite(QStringLiteral("manca.wav")));
    EXPECT_EQ(Prompts().Messages(), QStringList{QStringLiteral("Manca il file: ") + Host(QStringLiteral("manca.wav"))});
}

TEST_F(MainWindow, FindAsksForTheTextSearchesVisibleTextWindowsAndSaysWhenNothingIsLeft)
{
    WriteFile(QStringLiteral("testo.txt"), "Una parola qui.");
    runtime::frmBuilder& stage = runtime::Builder();
    stage.show();
    runtime::MxWinText* viewer = stage.mxwText.Item(0);
    ASSERT_TRUE(viewer);
    viewer->setFileName(Suite(QStringLiteral("testo.txt")));
    viewer->show();

    int dialogs = 0;
    // The cast to a reference throws if a dialog other than the find form comes up.
    platform::ModalHook hook([&dialogs](QDialog& dialog) {
        ++dialogs;
        auto& find = dynamic_cast<common::frmFindText&>(dialog);
        find.TextWhat->setEditText(QStringLiteral("parola"));
        find.Search->click();
    });
    // Continuing before any search asks first.
    editor::Global::FindTextInNode(true);
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(editor::Shell().find.Text, QStringLiteral("parola"));
    EXPECT_EQ(editor::Shell().find.LastViewer, 0);

    // The word occurs once in the text, so continuing from viewer 0 runs out: a message appears,
    // no dialog, and the index falls back to -1.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::FindTextInNode(true);
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Ricerca nel nodo completata. L'elemento ricercato non è stato trovato.")});
    EXPECT_EQ(editor::Shell().find.LastViewer, -1);
    EXPECT_EQ(dialogs, 1);

    // After a search that found nothing every viewer is searched whole again.
    editor::Global::FindTextInNode(true);
    EXPECT_EQ(editor::Shell().find.LastViewer, 0);

    // Hidden viewers are never searched.
    viewer->hide();
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::FindTextInNode(true);
    EXPECT_EQ(editor::Shell().find.LastViewer, -1);
}

} // namespace
