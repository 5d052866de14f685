// Searching a text over the node's text windows: the visible viewers in
// their order, a continued search going on from the last match.
#include "tests/editor/shell/AuthoringNodeTest.h"

#include "editor/shell/Global.h"
#include "editor/shell/ShellState.h"

#include "runtime/MxWinText.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/frmFindText.h"
#include "model/classMxWindow.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/ModalRunner.h"

#include <QComboBox>
#include <QPushButton>

namespace {

// The window kind passed to AddWindow for the text windows below.
constexpr qint32 kText = 7;

class FindInNode : public shelltest::AuthoringNodeTest
{
protected:
    // The viewer index of a shown text window.
    static int IndexOf(const std::shared_ptr<model::classMxWindow>& window)
    {
        // Compares viewer pointers over the stage's control array, whose upper bound is itself a
        // valid index. The result is -1 when the window has no viewer there, the same value
        // LastViewer takes after a finished search, so callers use it on shown windows only.
        runtime::frmBuilder& stage = runtime::Builder();
        for (int i = 0; i <= stage.mxwText.UBound(); ++i) {
            if (stage.mxwText.Item(i) == window->Viewer())
                return i;
        }
        return -1;
    }
    static QString Selected(const std::shared_ptr<model::classMxWindow>& window)
    {
        // The cast gives null for anything but a text viewer and is not checked, so the window
        // must be a text window already shown.
        return dynamic_cast<runtime::MxWinText*>(window->Viewer())->atxText()->textCursor().selectedText();
    }
};

TEST_F(FindInNode, SearchesTheVisibleViewersInOrderAndStartsAgainAfterRunningThrough)
{
    // Qt counts a child widget as visible only when its parents are shown, so the stage comes
    // first.
    runtime::Builder().show();
    // The expected positions come from these texts: "alfa" starts at 0 and 10 in the first and at
    // 6 in the third. The one in the second must never be selected.
    Write(QStringLiteral("primo.txt"), "alfa uno, alfa due");
    Write(QStringLiteral("nascosto.txt"), "alfa nascosto");
    Write(QStringLiteral("terzo.txt"), "gamma alfa");
    const auto first = AddWindow(1, kText, QStringLiteral("primo.txt"));
    const auto hidden = AddWindow(1, kText, QStringLiteral("nascosto.txt"));
    const auto third = AddWindow(1, kText, QStringLiteral("terzo.txt"));
    for (const auto& window : {first, hidden, third})
        runtime::Visual::ShowWin(window, true);
    // Hidden only after ShowWin, so it has a loaded viewer that holds a match and is passed over
    // for its visibility alone.
    hidden->Viewer()->hide();
    // The sequence of matches below rests on this order of viewers, so it is made certain first.
    ASSERT_LT(IndexOf(first), IndexOf(hidden));
    ASSERT_LT(IndexOf(hidden), IndexOf(third));

    QStringList offered;
    // Fills in and confirms each search dialog while the hook lives. The offered texts are
    // collected before the new one is typed, so they show what the program proposed.
    platform::ModalHook hook([&](QDialog& dialog) {
        auto& find = dynamic_cast<common::frmFindText&>(dialog);
        for (int i = 0; i < find.TextWhat->count(); ++i)
            offered << find.TextWhat->itemText(i);
        find.TextWhat->setEditText(QStringLiteral("alfa"));
        find.Search->click();
    });
    editor::FindSettings& settings = editor::Shell().find;
    // With false the search opens the dialog and starts anew; with true it goes on with the last
    // text and no dialog.
    editor::Global::FindTextInNode(false);
    EXPECT_EQ(settings.LastViewer, IndexOf(first));
    EXPECT_EQ(Selected(first), QStringLiteral("alfa"));
    const auto position = [](const std::shared_ptr<model::classMxWindow>& window) {
        return dynamic_cast<runtime::MxWinText*>(window->Viewer())->atxText()->textCursor().selectionStart();
    };
    EXPECT_EQ(position(first), 0);

    // The second match of the same viewer, then the hidden viewer is passed
    // over for the third one's.
    editor::Global::FindTextInNode(true);
    EXPECT_EQ(settings.LastViewer, IndexOf(first));
    EXPECT_EQ(position(first), 10);
    editor::Global::FindTextInNode(true);
    EXPECT_EQ(settings.LastViewer, IndexOf(third));
    EXPECT_EQ(position(third), 6);
    EXPECT_FALSE(dynamic_cast<runtime::MxWinText*>(hidden->Viewer())->atxText()->textCursor().hasSelection());

    // The third viewer's only match is already used, so this search reaches the end, tells the
    // user and resets LastViewer to -1.
    Prompts().AnswerMessage(platform::MsgResult::Ok);
    editor::Global::FindTextInNode(true);
    EXPECT_EQ(Prompts().Messages(),
              QStringList{QStringLiteral("Ricerca nel nodo completata. L'elemento ricercato non è stato trovato.")});
    EXPECT_EQ(settings.LastViewer, -1);

    // Run through, the next search takes every viewer whole from the start.
    editor::Global::FindTextInNode(true);
    // With LastViewer at -1 the continued search begins at position 0 of the first viewer,
    // although the last match there was at 10.
    EXPECT_EQ(settings.LastViewer, IndexOf(first));
    EXPECT_EQ(position(first), 0);

    // A new search offers the last text.
    editor::Global::FindTextInNode(false);
    // The first dialog had nothing to offer, so the single entry comes from the second.
    EXPECT_EQ(offered, QStringList{QStringLiteral("alfa")});
    // Two dialogs for six searches: the four continued ones opened none.
    EXPECT_EQ(hook.Calls(), 2);
}

} // namespace
