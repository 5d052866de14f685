// A document made from nothing on the authoring program's real main window:
// pictures, a button whose link makes a new node, a second node with an image
// and a text, saved, opened again, played and read back by a fresh reader.
#include "tests/editor/OrvantoTestSupport.h"
#include "tests/model/ModelTestSupport.h"

#include "editor/shell/frmMain.h"

#include "runtime/MxSlide.h"
#include "runtime/Navigator.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/classRefCntArray.h"
#include "common/frmFileDialog.h"
#include "common/frmNewDocument.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"

#include <QAction>
#include <QCheckBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace orvantotest {
namespace {

constexpr int kTwips = 15;

class AuthoringFlow : public OrvantoTest
{
protected:
    // The next file dialog takes the file, ticking the copy box when asked.
    void ChooseFile(const QString& name, bool collect = false)
    {
        OnDialog([this, name, collect](QDialog& dialog) {
            auto& form = dynamic_cast<common::frmFileDialog&>(dialog);
            form.txtFileName->setText(Suite(name));
            if (collect)
                form.chkCollectFile->setChecked(true);
            form.CmbOK->click();
        });
    }
    void Picture(const QString& name, QColor colour)
    {
        QImage picture(40, 30, QImage::Format_RGB32);
        picture.fill(colour);
        ASSERT_TRUE(picture.save(Host(name), "BMP"));
    }
    static QPoint Centre(const model::classMxButton& button)
    {
        return QPoint(button.Left() + button.Width() / 2, button.top() + button.Height() / 2) / kTwips;
    }
    static QRect Pixels(const model::classMxWindow& window)
    {
        return QRect(window.Left() / kTwips, window.top() / kTwips, window.Width() / kTwips,
                     window.Height() / kTwips);
    }
    static int Uses(const common::classRefCntArray& list, const QString& name)
    {
        const int index = list.ItemPresent(name);
        return index < 0 ? 0 : list.ItemCount(index);
    }
    static std::shared_ptr<model::classMxWindow> OfKind(const model::classMxNode& node, qint32 kind)
    {
        for (const auto& window : node.Win()) {
            if (window->WinType() == kind)
                return window;
        }
        return nullptr;
    }
    // The widget a press at that point of the viewer reaches, and the point
    // in its own coordinates.
    static std::pair<QWidget*, QPoint> Under(QWidget* viewer, QPoint at)
    {
        QWidget* top = viewer->window();
        const QPoint inTop = viewer->mapTo(top, at);
        QWidget* widget = top->childAt(inTop);
        if (!widget)
            widget = top;
        return {widget, widget->mapFrom(top, inTop)};
    }
    // As the system delivers one: press, release, press, double click,
    // release, each to the widget under the pointer.
    static void DoubleClick(QWidget* viewer, QPoint at)
    {
        for (const bool second : {false, true}) {
            const auto [widget, point] = Under(viewer, at);
            QTest::mousePress(widget, Qt::LeftButton, {}, point);
            if (second)
                QTest::mouseDClick(widget, Qt::LeftButton, {}, point);
            QTest::mouseRelease(widget, Qt::LeftButton, {}, point);
        }
    }
    static qint16 CurrentNode() { return runtime::Services().navigator->CurrNode(); }
};

TEST_F(AuthoringFlow, ADocumentMadeOnTheMainWindowPlaysAndReadsBack)
{
    QDir(Host(QString())).mkpath(QStringLiteral("fonti"));
    QDir(Host(QString())).mkpath(QStringLiteral("corso/fonti"));
    Picture(QStringLiteral("corso/fonti/sfondo.bmp"), Qt::darkGreen);
    Picture(QStringLiteral("fonti/foto.bmp"), QColor(0, 0, 255));
    Write(QStringLiteral("fonti/nota.txt"), "Testo del secondo nodo");
    const QString path = Suite(QStringLiteral("corso/Corso.ovd"));

    // The start dialog's "new document" of 800 x 600.
    OnDialog([&](QDialog& dialog) {
        auto& form = dynamic_cast<common::frmNewDocument&>(dialog);
        form.txtFileName->setText(path);
        form.optResolut(1)->setChecked(true);
        form.cmdOk->click();
    });
    Start(QString(), QStringLiteral("-3"));
    ASSERT_TRUE(Document());
    EXPECT_EQ(Document()->Prop()->DocResX(), 800);
    EXPECT_EQ(Document()->Prop()->DocResY(), 600);
    modeltest::DialogScope dialogs;
    runtime::frmBuilder& stage = runtime::Builder();

    // Node 1: a background picture and a button linked to a new node.
    ChooseFile(QStringLiteral("corso/fonti/sfondo.bmp"));
    Item(QStringLiteral("mnuInsertBackg"))->trigger();
    const auto node1 = runtime::CurrentNode();
    ASSERT_TRUE(node1);
    const auto background = OfKind(*node1, 0);
    ASSERT_TRUE(background);
    dialogs->link = [](model::LinkDialog& dialog) {
        dialog.links = std::make_shared<model::MxLinkCollection>();
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(0); // a new node, made when the link first runs
        dialog.links->push_back(link);
        return true;
    };
    ASSERT_TRUE(Item(QStringLiteral("mnuInsertLink"))->isEnabled());
    Item(QStringLiteral("mnuInsertLink"))->trigger();
    ASSERT_EQ(background->Btn()->size(), 1u);
    const auto button = background->Btn()->front();
    ASSERT_EQ(button->Lnk()->size(), 1u);

    // A double click on the button makes node 2 and shows it.
    DoubleClick(stage.mxwBackg, Centre(*button));
    ASSERT_EQ(Document()->Nodes().size(), 2u);
    EXPECT_EQ(CurrentNode(), 2);
    EXPECT_EQ(button->Lnk()->front()->Action(), 1);
    EXPECT_EQ(button->Lnk()->front()->Data(), QStringLiteral("2"));

    // Node 2: an image and a text, copied into the document's folder.
    ChooseFile(QStringLiteral("fonti/foto.bmp"), true);
    Item(QStringLiteral("mnuInsertImage"))->trigger();
    ChooseFile(QStringLiteral("fonti/nota.txt"), true);
    Item(QStringLiteral("mnuInsertText"))->trigger();
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("corso/foto.bmp"))));
    EXPECT_TRUE(QFile::exists(Host(QStringLiteral("corso/nota.txt"))));
    const auto node2 = runtime::CurrentNode();
    ASSERT_TRUE(node2 && OfKind(*node2, 3) && OfKind(*node2, 7));
    const QRect imageAt = Pixels(*OfKind(*node2, 3));
    const QRect textAt = Pixels(*OfKind(*node2, 7));

    // Back to node 1, saved, opened again through the file dialog.
    runtime::Services().navigator->JumpToNode(1, true, false);
    EXPECT_EQ(CurrentNode(), 1);
    Item(QStringLiteral("mnuFileSave"))->trigger();
    EXPECT_FALSE(Document()->Modified());
    ChooseFile(QStringLiteral("corso/Corso.ovd"));
    Item(QStringLiteral("mnuFileOpen"))->trigger();
    EXPECT_EQ(Document()->FileName().compare(path, Qt::CaseInsensitive), 0);
    EXPECT_EQ(CurrentNode(), 1);

    // F4, then a click on the button in the player window shows node 2.
    Item(QStringLiteral("mnuFilePlayer"))->trigger();
    ASSERT_TRUE(common::App().PlayMode());
    const auto played = OfKind(*runtime::CurrentNode(), 0);
    ASSERT_TRUE(played && played->Btn()->size() == 1u);
    {
        const auto [widget, point] = Under(stage.mxwBackg, Centre(*played->Btn()->front()));
        QTest::mouseClick(widget, Qt::LeftButton, {}, point);
    }
    EXPECT_EQ(CurrentNode(), 2);
    const QImage shown = stage.picContainer->grab().toImage();
    // The text window stands over the image's lower right part.
    EXPECT_EQ(shown.pixelColor(imageAt.topLeft() + QPoint(5, 5)), QColor(0, 0, 255));
    int dark = 0;
    for (int y = textAt.top(); y <= textAt.bottom(); ++y) {
        for (int x = textAt.left(); x <= textAt.right(); ++x)
            dark += qGray(shown.pixel(x, y)) < 100 ? 1 : 0;
    }
    EXPECT_GT(dark, 20) << "the text's letters";

    // Esc returns to editing.
    QTest::keyClick(stage.picContainer->window(), Qt::Key_Escape);
    EXPECT_FALSE(common::App().PlayMode());
    EXPECT_TRUE(Main().isVisible());

    // A fresh reader finds what was made.
    const auto fresh = std::make_shared<model::classOvdDocument>();
    model::classOvdDocument& read = *fresh;
    read.setFileName(path);
    ASSERT_TRUE(read.Load());
    ASSERT_EQ(read.Nodes().size(), 2u);
    const auto readBackground = OfKind(*read.Nodes()[0], 0);
    ASSERT_TRUE(readBackground);
    ASSERT_EQ(readBackground->Btn()->size(), 1u);
    const auto readLink = readBackground->Btn()->front()->Lnk()->front();
    EXPECT_EQ(readLink->Action(), 1);
    EXPECT_EQ(readLink->Data(), QStringLiteral("2"));
    const auto image = OfKind(*read.Nodes()[1], 3);
    const auto text = OfKind(*read.Nodes()[1], 7);
    ASSERT_TRUE(image && text);
    EXPECT_EQ(image->FileName().compare(Suite(QStringLiteral("corso/foto.bmp")), Qt::CaseInsensitive), 0)
        << image->FileName().toStdString();
    EXPECT_EQ(text->FileName().compare(Suite(QStringLiteral("corso/nota.txt")), Qt::CaseInsensitive), 0)
        << text->FileName().toStdString();
    // The name list: each file once, named beside the document.
    const common::classRefCntArray& files = *read.FileList();
    EXPECT_EQ(files.GetItem(image->FileIndex()), QStringLiteral("foto.bmp"));
    EXPECT_EQ(files.GetItem(text->FileIndex()), QStringLiteral("nota.txt"));
    EXPECT_EQ(Uses(files, QStringLiteral("foto.bmp")), 1);
    EXPECT_EQ(Uses(files, QStringLiteral("nota.txt")), 1);
    EXPECT_EQ(files.ItemCount(readBackground->FileIndex()), 1);
    // The background was not copied: it stays where it was, in a folder of
    // the document's, by a relative name.
    EXPECT_EQ(files.GetItem(readBackground->FileIndex()), QStringLiteral("fonti\\sfondo.bmp"));
    EXPECT_TRUE(Prompts().Messages().isEmpty()) << Prompts().Messages().join('|').toStdString();
}

} // namespace
} // namespace orvantotest
