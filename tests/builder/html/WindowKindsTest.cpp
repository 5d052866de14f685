// Every window kind of the model's table, through every place that does
// something of its own with a kind: the class the model makes and the
// document's reader and writer, the stage's display procedure and viewers,
// the editor's insert, caption and palette picture, the link editor's list,
// the show-window link's kind, and the package analysis. A kind added to the
// table without its entry in one of them fails here.
#include "tests/builder/html/HtmlTestSupport.h"

#include "builder/Global.h"
#include "editor/dialogs/frmLink.h"
#include "editor/shell/Global.h"
#include "editor/shell/frmToolbar.h"
#include "model/LinkActions.h"
#include "model/WindowKinds.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "runtime/Visual.h"

#include "platform/core/UserPaths.h"

#include <QComboBox>
#include <QDir>
#include <QPixmap>

#include <set>
#include <string>

using namespace htmltest;

namespace {

QString Text(std::string_view text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

class WindowKindsTest : public HtmlTest
{
};

TEST_F(WindowKindsTest, EveryKindHasItsEntryInEveryPlace)
{
    // Every code the documents know has its row, and each row its code.
    std::set<int> pictures;
    std::set<int> legends;
    EXPECT_EQ(model::WindowKinds().size(), size_t(common::kWinTypeCount));
    for (qint32 code = 0; code < common::kWinTypeCount; ++code) {
        SCOPED_TRACE(code);
        ASSERT_NE(model::FindWindowKind(code), nullptr);
        const model::WindowKindInfo& kind = *model::FindWindowKind(code);
        SCOPED_TRACE(std::string(kind.name));
        EXPECT_EQ(kind.code, code);

        // The model makes its class, and the show-window link's kind leads
        // back to it.
        const auto window = model::classMxWindow::NewOfKind(kind.code);
        ASSERT_NE(window, nullptr);
        window->Initialize();
        EXPECT_EQ(window->WinType(), kind.code);
        if (kind.showKind) {
            EXPECT_EQ(model::FindWindowKind(*kind.showKind), &kind);
        }

        // The stage has its procedure; the editor its insert, caption and
        // picture; every list that names kinds its word.
        EXPECT_TRUE(runtime::Visual::ShowsKind(kind.code));
        EXPECT_TRUE(editor::Global::InsertsKind(kind.code));
        EXPECT_FALSE(kind.statusCaption.empty());
        EXPECT_FALSE(kind.orderCaption.empty());
        EXPECT_TRUE(pictures.insert(kind.palettePicture).second);
        EXPECT_FALSE(editor::frmToolbar::Picture(kind.palettePicture).isNull());
        if (kind.shown) {
            EXPECT_FALSE(kind.displayCaption.empty());
        }
        if (kind.showKind) {
            EXPECT_FALSE(kind.linkCaption.empty());
        }
        if (!kind.infoCaption.empty()) {
            EXPECT_GT(kind.infoPicture, 0);
        }
        // The map draws the jumps of a kind's own links apart from a
        // button's, each kind in a row of its own; the zoom modes belong to a
        // kind of buttons.
        if (kind.carries == model::WindowCarries::Links) {
            EXPECT_TRUE(legends.insert(kind.mapLegend).second);
        }
        EXPECT_EQ(kind.mapLegend != 0, kind.carries == model::WindowCarries::Links);
        if (kind.zoomModes) {
            EXPECT_EQ(kind.carries, model::WindowCarries::Buttons);
        }
    }
    for (qint32 code : {-1, common::kWinTypeCount}) {
        EXPECT_EQ(model::FindWindowKind(code), nullptr);
        EXPECT_EQ(model::classMxWindow::NewOfKind(code), nullptr);
        EXPECT_FALSE(runtime::Visual::ShowsKind(code));
        EXPECT_FALSE(editor::Global::InsertsKind(code));
    }

    // Every kind a show-window link names is a kind of the table, and the
    // link editor offers exactly the kinds with a word of its own, in the
    // order of their values.
    QStringList offered;
    for (const model::LinkValue& value : model::ValuesOf(model::ShowKind{})) {
        const model::WindowKindInfo* kind = model::FindWindowKind(model::ShowKind(value.value));
        ASSERT_NE(kind, nullptr) << value.name;
        if (!kind->linkEditorCaption.empty())
            offered << Text(kind->linkEditorCaption);
    }
    editor::frmLink form;
    form.CreateLinkList();
    QStringList listed;
    for (int i = 0; i < form.cboWinType->count(); ++i)
        listed << form.cboWinType->itemText(i);
    EXPECT_EQ(listed, offered);
}

// A document with a window of every kind is written and read back with each
// kind, and the package analysis lists the file of each kind the author
// inserts (a picture browser names a folder).
TEST_F(WindowKindsTest, EveryKindIsStoredAndItsFileAnalysed)
{
    auto document = NewDocument(QStringLiteral("lav/tipi.ovd"), 1);
    QStringList files;
    for (const model::WindowKindInfo& kind : model::WindowKinds()) {
        const QString file = QStringLiteral("file%1.dat").arg(kind.code);
        Put(QStringLiteral("lav/") + file, "x");
        if (kind.inserted)
            files << file;
        const auto window = model::classMxWindow::NewOfKind(kind.code);
        window->Initialize();
        ASSERT_TRUE(document->Node(1)->AddWindow(window, kind.code == common::kWinTypeBackg));
        window->setFileName(Suite(QStringLiteral("lav/") + file));
    }
    ASSERT_TRUE(document->SaveQuietly(model::classOvdDocument::ReadOnlyFile::Refuse).Done());

    auto read = std::make_shared<model::classOvdDocument>();
    read->setFileName(Suite(QStringLiteral("lav/tipi.ovd")));
    ASSERT_TRUE(read->LoadQuietly().Done());
    QList<qint32> kinds;
    for (const auto& window : read->Node(1)->Win())
        kinds << window->WinType();
    QList<qint32> expected;
    for (const model::WindowKindInfo& kind : model::WindowKinds())
        expected << kind.code;
    EXPECT_EQ(kinds, expected);

    m_builder->SetupDef.DocFile = Suite(QStringLiteral("lav/tipi.ovd"));
    ASSERT_TRUE(builder::Global::AnalyzeDocument(m_builder->SetupDef.DocFile));
    const QStringList listed = QString::fromLatin1(ReadList(QStringLiteral("lav/tipi.ovd")))
                                   .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    for (const QString& file : files)
        EXPECT_TRUE(listed.contains(file)) << file.toStdString();
    EXPECT_EQ(prompts().Unexpected(), QStringList());
}

// A document with a window of a kind no reader knows: the package analysis
// and the HTML export each say once, in their own words and with the
// reading's reason, that they cannot read it; the reading itself shows
// nothing (its internal error is in the log).
TEST_F(WindowKindsTest, AnUnknownKindIsToldOnceByTheAnalysisAndTheExport)
{
    auto document = NewDocument(QStringLiteral("lav/rotto.ovd"), 1);
    const auto window = model::classMxWindow::NewOfKind(common::kWinTypeImage);
    window->Initialize();
    ASSERT_TRUE(document->Node(1)->AddWindow(window, true));
    window->setWinType(common::kWinTypeCount);
    ASSERT_TRUE(document->SaveQuietly(model::classOvdDocument::ReadOnlyFile::Refuse).Done());

    const QString path = Suite(QStringLiteral("lav/rotto.ovd"));
    const QString reason = QStringLiteral("Errore di lettura del file ") + platform::ShownPath(path)
                           + QStringLiteral(" (tipo di finestra non riconosciuto)");
    m_builder->SetupDef.DocFile = path;
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(builder::Global::AnalyzeDocument(path));
    QDir().mkpath(Host(QStringLiteral("rotto")));
    prompts().AnswerMessage(platform::MsgResult::Ok);
    EXPECT_FALSE(m_exporter.ExportToHtml(path, Suite(QStringLiteral("rotto"))));
    EXPECT_EQ(prompts().Messages(),
              (QStringList{platform::ShownPath(path)
                               + QStringLiteral("\nNon è possibile leggere il file. Il documento non verrà analizzato.\n")
                               + reason,
                           QStringLiteral("Errore nell'apertura del documento ") + platform::ShownPath(path)
                               + QStringLiteral("\n") + reason}));
    EXPECT_EQ(prompts().Unexpected(), QStringList());
}

} // namespace
