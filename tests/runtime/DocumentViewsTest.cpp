/*
 * Checks what the installed document views answer about a saved document's preview and about the
 * windows of the node on the stage. The first test writes files into the fixture's folder and asks
 * for the background of each, going through the outcomes in turn. The second works on the live
 * document and stage that DisplayTest prepares.
 */
#include "tests/runtime/DisplayTestSupport.h"

#include "runtime/Visual.h"

#include "common/DocumentViews.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"

using namespace runtimetest;
using Found = common::DocumentViews::Background::Outcome;

namespace {

class DocumentViewsTest : public DisplayTest
{
protected:
    common::DocumentViews& Views() { return *common::InstalledDocumentViews(); }

    // A document of two nodes saved in the folder; the first node's first
    // window is a background of that file, or an image window without.
    QString SaveDocument(const QString& name, const QString& backgroundFile, const QString& password = QString())
    {
        // Stands apart from the fixture's own document: it is saved to disk but never set in the
        // application, so the views have to read the file.
        auto saved = std::make_shared<model::classOvdDocument>();
        saved->setFileName(Suite(name));
        saved->Prop()->setPassword(password);
        for (int i = 0; i < 2; ++i) {
            auto first = std::make_shared<model::classMxNode>();
            first->Initialize();
            saved->AddNode(first);
            // Kind 0 is a background and kind 3 an image; an empty backgroundFile picks the image.
            auto window = model::classMxWindow::NewOfKind(backgroundFile.isEmpty() ? 3 : 0);
            window->Initialize();
            EXPECT_TRUE(first->AddWindow(window, true));
            window->setFileName(Suite(backgroundFile.isEmpty() ? QStringLiteral("foto.png") : backgroundFile));
        }
        saved->Save();
        return Suite(name);
    }
};

} // namespace

TEST_F(DocumentViewsTest, ADocumentsPreviewIsTheBackgroundOfItsFirstNode)
{
    const auto found = Views().DocumentBackground(SaveDocument(QStringLiteral("a.ovd"), QStringLiteral("sfondo.ply")));
    EXPECT_EQ(found.outcome, Found::Found);
    EXPECT_EQ(found.file, Suite(QStringLiteral("sfondo.ply")));

    EXPECT_EQ(Views().DocumentBackground(SaveDocument(QStringLiteral("b.ovd"), QString())).outcome,
              Found::NoBackground);
    EXPECT_EQ(Views()
                  .DocumentBackground(SaveDocument(QStringLiteral("c.ovd"), QStringLiteral("sfondo.ply"),
                                                   QStringLiteral("segreto")))
                  .outcome,
              Found::Protected);
    // A file that is there but holds something else is told apart from one that is missing, in the
    // next check.
    EXPECT_EQ(Views().DocumentBackground(Write(QStringLiteral("d.ovd"), "not a document at all")).outcome,
              Found::NotDocument);
    EXPECT_EQ(Views().DocumentBackground(Suite(QStringLiteral("manca.ovd"))).outcome, Found::Unreadable);

    // A head cut short is a damaged record.
    QFile whole(Host(QStringLiteral("a.ovd")));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    // Uses a.ovd from the first check, so that one must stay before this. A third of its bytes is
    // still taken for a document, as the outcome is Unreadable and not NotDocument.
    const QByteArray bytes = whole.readAll();
    EXPECT_EQ(Views().DocumentBackground(Write(QStringLiteral("e.ovd"), bytes.left(bytes.size() / 3))).outcome,
              Found::Unreadable);
    // No outcome asks or warns, not even the password or the damaged file.
    EXPECT_TRUE(Prompts().Asked().empty());
}

TEST_F(DocumentViewsTest, ThePrinterSeesTheWindowsOfTheNodeShown)
{
    Write(QStringLiteral("testo.atx"), "{\\rtf1 testo}");
    Stage();
    const auto text = AddWindow(7, QStringLiteral("testo.atx"), true);
    // Has the same file as the first window but is never shown, so the two differ only in their
    // flags.
    const auto hidden = AddWindow(7, QStringLiteral("testo.atx"), false);
    runtime::Visual::ShowWin(text, true);
    const auto windows = Views().CurrentNodeWindows();
    ASSERT_EQ(windows.size(), 2u);
    EXPECT_EQ(windows[0].id, text->Id());
    EXPECT_EQ(windows[0].winType, 7);
    EXPECT_TRUE(windows[0].shown);
    EXPECT_TRUE(windows[0].primary);
    EXPECT_EQ(windows[0].fileName, Suite(QStringLiteral("testo.atx")));
    EXPECT_FALSE(windows[1].shown);
    EXPECT_FALSE(windows[1].primary);
    EXPECT_EQ(Views().DocumentFolder(), m_suite);
}
