// The demonstration document, written by the generator and read back by the
// model's own readers: its nodes, buttons, links, windows and every file
// they name; the head of the document and the sounds against their layouts.
#include "demo/DemoDocument.h"
#include "demo/DemoLayout.h"

#include "tests/support/ScopedModelProgram.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "model/classZoom.h"
#include "runtime/classLinker.h"
#include "runtime/classRouteArray.h"

#include "common/classRefCntArray.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/TextFile.h"
#include "platform/sound/WaveFile.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTextCursor>
#include <QTextDocument>

#include <gtest/gtest.h>

namespace layout = demo::layout;
using runtime::classLinker;

namespace {

// Each test gets its own fixture object, and with it a new temporary directory and a freshly
// written document, so a test may write again without disturbing the others. The program is
// declared first and therefore outlives the directory and everything written under it.
class DemoDocumentTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running, so no test works on a directory
        // that was not created.
        ASSERT_TRUE(m_dir.isValid());
        demo::DemoDocument writer(m_dir.path(), demo::DemoDocument::DefaultVideo());
        writer.Write();
        m_file = writer.DocumentFile();
        // The writer must finish without putting a single question or message to the user.
        EXPECT_TRUE(m_program.prompts().Asked().empty());
    }

    QString Host(const QString& name) const { return m_dir.filePath(name); }
    QByteArray Bytes(const QString& name) const
    {
        // A file that cannot be opened gives an empty array, which is why the callers that look at
        // single bytes assert the size first.
        QFile file(Host(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    std::shared_ptr<model::classOvdDocument> Loaded() const
    {
        // Every call reads the file anew into a separate document, so nothing is left over from
        // the writer or an earlier load. A failed Load becomes null, which callers must assert
        // before use.
        auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(m_file);
        return document->Load() ? document : nullptr;
    }

    testsupport::ScopedModelProgram m_program;
    QTemporaryDir m_dir;
    QString m_file;
};

// Turns each link into "action:data" so that whole lists compare in one step, order included, and
// a mismatch prints readable text.
QStringList Links(const model::MxLinks& links)
{
    QStringList texts;
    for (const auto& link : *links)
        texts << QStringLiteral("%1:%2").arg(link->Action()).arg(link->Data());
    return texts;
}

// What the links of a button of the layout must be.
QStringList ExpectedLinks(const layout::Button& button)
{
    // Sound data has three parts separated by bars, with the file name in the middle. Only a jump
    // is preceded by the click: a button with target 3 gives the click link first and then the
    // jump link with data "3". The other actions give exactly one link.
    const QString click = QStringLiteral("%1:0|%2|0").arg(classLinker::ActPlaySound).arg(QLatin1String(layout::kClickSound));
    switch (button.action) {
    case layout::Action::Jump:
        return {click, QStringLiteral("%1:%2").arg(classLinker::ActJumpToNode).arg(button.target)};
    case layout::Action::Sound:
        return {QStringLiteral("%1:0|%2|0").arg(classLinker::ActPlaySound).arg(QLatin1String(layout::kWelcomeSound))};
    case layout::Action::Path:
        return {QStringLiteral("%1:%2").arg(classLinker::ActPlayPath).arg(QLatin1String(layout::kPath))};
    case layout::Action::Quit:
        return {QStringLiteral("%1:1|1|").arg(classLinker::ActQuitProgram)};
    }
    // Reached only when the action is none of the four cases; the empty list then fails to match a
    // button that has links.
    return {};
}

// Translates the layout's window into the WinType number expected in the document. The test leaves
// the loop turn for None before asking, so -1 serves only as a value that stands for no window.
qint32 KindOf(layout::Window window)
{
    switch (window) {
    case layout::Window::Text: return 7;
    case layout::Window::Image: return 3;
    case layout::Window::Movie: return 5;
    case layout::Window::None: break;
    }
    return -1;
}

} // namespace

TEST_F(DemoDocumentTest, ReadsBackWithEveryNodeButtonLinkAndWindow)
{
    const auto document = Loaded();
    ASSERT_TRUE(document);
    const auto& nodes = layout::Nodes();
    // The sizes must agree before the loop, since both sides are then walked with the same index.
    ASSERT_EQ(document->Nodes().size(), nodes.size());
    EXPECT_EQ(document->Prop()->DocResX(), layout::kStageWidth);
    EXPECT_EQ(document->Prop()->DocResY(), layout::kStageHeight);

    for (size_t i = 0; i < nodes.size(); ++i) {
        // Adds the node's title to each failure reported in this turn of the loop.
        SCOPED_TRACE(nodes[i].title.toStdString());
        // Nodes and slides are numbered from 1 but the layout's vector from 0, so nodes[0] is
        // compared with Node(1) and SlideName(1).
        const auto node = document->Node(int(i) + 1);
        ASSERT_TRUE(node);
        EXPECT_EQ(node->State(), 1);
        EXPECT_EQ(node->Prop()->Description(), nodes[i].title);
        // Checks both directions: a sound file where the layout asks for the welcome sound, and
        // none where it does not.
        EXPECT_EQ(node->SndFile().isEmpty(), !nodes[i].welcomeSound);

        ASSERT_GE(node->Win().size(), 1u);
        // The front window is the background and carries the buttons; a content window, if there
        // is one, comes after it.
        const auto& background = node->Win().front();
        EXPECT_EQ(background->WinType(), 0);
        EXPECT_EQ(background->FileName(), document->Path() + QLatin1Char('\\') + layout::SlideName(int(i) + 1));
        // Asserted rather than expected, because at(b) below relies on equal counts.
        ASSERT_EQ(background->Btn()->size(), nodes[i].buttons.size());
        for (size_t b = 0; b < nodes[i].buttons.size(); ++b) {
            const layout::Button& spec = nodes[i].buttons[b];
            const auto& button = background->Btn()->at(b);
            EXPECT_EQ(button->Caption(), spec.caption);
            // The model keeps places in twips, so the layout's rectangle is converted before all
            // four values are compared at once.
            EXPECT_EQ(QRect(button->Left(), button->top(), button->Width(), button->Height()),
                      layout::Twips(spec.place));
            EXPECT_EQ(Links(button->Lnk()), ExpectedLinks(spec)) << spec.caption.toStdString();
            // Jumps stay inside the document.
            if (spec.action == layout::Action::Jump) {
                EXPECT_TRUE(document->Node(spec.target)) << spec.target;
            }
        }

        // A node without a content window has the background alone, and the checks on a second
        // window must be skipped for it.
        if (nodes[i].window == layout::Window::None) {
            EXPECT_EQ(node->Win().size(), 1u);
            continue;
        }
        ASSERT_EQ(node->Win().size(), 2u);
        const auto& window = node->Win().back();
        EXPECT_EQ(window->WinType(), KindOf(nodes[i].window));
        EXPECT_TRUE(window->Primary());
        EXPECT_EQ(QRect(window->Left(), window->top(), window->Width(), window->Height()),
                  layout::Twips(nodes[i].windowPlace));
        if (nodes[i].window == layout::Window::Image) {
            EXPECT_EQ(window->ImageMode(), 0) << "zoom mode";
            EXPECT_EQ(window->ZoomProp()->ActionMode(), 3);
            EXPECT_EQ(window->ZoomProp()->ZoomMode(), 1);
        }
    }
}

TEST_F(DemoDocumentTest, EveryFileItNamesIsThereAndReadable)
{
    const auto document = Loaded();
    ASSERT_TRUE(document);
    // The name list holds each slide, picture, sound, text and video once.
    QStringList names;
    // Blank entries of the name list are left out, since they name no file. The rest is put in
    // lower case, as are the expected names below, so the comparison ignores case.
    for (int i = 0; i < document->FileList()->Count(); ++i)
        if (!document->FileList()->GetItem(i).isEmpty())
            names << document->FileList()->GetItem(i).toLower();
    for (const QString& name : {layout::SlideName(1), layout::SlideName(5), QString::fromLatin1(layout::kText),
                                QString::fromLatin1(layout::kPicture), QString::fromLatin1(layout::kMovie),
                                QString::fromLatin1(layout::kWelcomeSound)})
        EXPECT_TRUE(names.contains(name.toLower())) << name.toStdString();
    // Links name their sound and path files by bare names.
    for (const auto& node : document->Nodes())
        for (const auto& button : *node->Win().front()->Btn())
            for (const auto& link : *button->Lnk()) {
                // Takes the middle part of the sound data: "0|a.wav|0" gives "a.wav". A path link
                // holds nothing but the name. Jump and quit links name no file and add nothing.
                if (link->Action() == classLinker::ActPlaySound)
                    names << link->Data().section(QLatin1Char('|'), 1, 1);
                else if (link->Action() == classLinker::ActPlayPath)
                    names << link->Data();
            }
    EXPECT_TRUE(names.contains(QLatin1String(layout::kClickSound)));
    EXPECT_TRUE(names.contains(QLatin1String(layout::kPath)));
    // Covers the name list and the links together. A sound used by several buttons is in the list
    // several times, which only repeats the check.
    for (const QString& name : names)
        EXPECT_TRUE(platform::IsReadableFile(document->Path() + QLatin1Char('\\') + name)) << name.toStdString();

    // Each slide shows its own picture, whose band has the node's colour.
    for (int number = 1; number <= int(layout::Nodes().size()); ++number) {
        model::classPlyDocument slide;
        slide.setFileName(document->Path() + QLatin1Char('\\') + layout::SlideName(number));
        ASSERT_TRUE(slide.Load()) << number;
        // The slide holds a single object, the background, and Item counts from 1.
        ASSERT_EQ(slide.Count(), 1);
        const auto background = std::dynamic_pointer_cast<model::classMxObjBackg>(slide.Item(1));
        ASSERT_TRUE(background);
        // Inside the slide the picture is named without a path, unlike the window's FileName,
        // which includes the document's path.
        EXPECT_EQ(background->FileName(), layout::PictureName(number));
        const QImage picture(Host(layout::PictureName(number)));
        // The size is asserted first so that the probe point lies inside the picture; a picture
        // that failed to load has size 0 by 0 and stops here.
        ASSERT_EQ(picture.size(), QSize(layout::kStageWidth, layout::kStageHeight));
        // QImage returns the pixel with its alpha, so full opacity is added to the layout's
        // colour: 0x204060 is compared as 0xFF204060.
        EXPECT_EQ(picture.pixel(layout::kBandProbe), layout::Nodes()[size_t(number - 1)].band | 0xFF000000u);
    }

    QTextDocument text;
    QTextCursor cursor(&text);
    platform::richtext::LoadTextFile(cursor, document->Path() + QLatin1Char('\\') + QLatin1String(layout::kText),
                                     platform::richtext::TypeAtx);
    EXPECT_TRUE(text.toPlainText().startsWith(QStringLiteral("Come si legge un documento")));
    // The accented letter makes this fail if the text's encoding is lost between writing and
    // reading.
    EXPECT_TRUE(text.toPlainText().contains(QStringLiteral("rispondere Sì")));
}

TEST_F(DemoDocumentTest, ThePathVisitsEveryNodeInTurn)
{
    runtime::classRouteArray path;
    ASSERT_TRUE(path.LoadFromFile(platform::SuitePath(Host(QString::fromLatin1(layout::kPath)))));
    // One entry for each node is required before the loop compares them: entry 0 must lead to node
    // 1, entry 1 to node 2, and so on to the last.
    ASSERT_EQ(path.Entries().size(), layout::Nodes().size());
    for (size_t i = 0; i < path.Entries().size(); ++i) {
        EXPECT_EQ(path.Entries()[i].docFile, QLatin1String(layout::kDocument));
        EXPECT_EQ(path.Entries()[i].node, qint16(i + 1));
        EXPECT_EQ(path.Entries()[i].wait, layout::kPathWait);
    }
    // The path must neither start over at its end nor begin by itself.
    EXPECT_FALSE(path.LoopOn());
    EXPECT_FALSE(path.AutoStartOn());
}

TEST_F(DemoDocumentTest, TheHeadOfTheDocumentAndTheSoundsAreAsLaidOut)
{
    // Identifier, then KeepSoundTrack and KeepLanguage (Bool16, both True
    // as in a new document), an empty password (i16 0), DocResX 800 and
    // DocResY 600.
    const QByteArray ovd = Bytes(QString::fromLatin1(layout::kDocument));
    // The 8 bytes of the identifier and the 10 compared after it make 18.
    ASSERT_GE(ovd.size(), 18);
    EXPECT_EQ(ovd.left(8), model::classOvdDocument::msID_Normal());
    // Values are little-endian: 20 03 is 0x0320 = 800 and 58 02 is 0x0258 = 600. A Bool16 True is
    // -1, hence ff ff twice.
    EXPECT_EQ(ovd.mid(8, 10).toHex(' '), QByteArray("ff ff ff ff 00 00 20 03 58 02"));

    // 16-bit mono PCM at 22050 frames a second.
    const QByteArray wave = Bytes(QString::fromLatin1(layout::kWelcomeSound));
    ASSERT_GE(wave.size(), 44);
    EXPECT_EQ(wave.left(4), QByteArray("RIFF"));
    // The four bytes before this, and the four after it, hold chunk sizes and are not compared.
    EXPECT_EQ(wave.mid(8, 8), QByteArray("WAVEfmt "));
    // In order: format 1 (PCM), 1 channel, 0x5622 = 22050 frames a second, 0xAC44 = 44100 bytes a
    // second, 2 bytes a frame and 16 bits a sample. The byte rate must equal 22050 * 2.
    EXPECT_EQ(wave.mid(20, 16).toHex(' '), QByteArray("01 00 01 00 22 56 00 00 44 ac 00 00 02 00 10 00"));
    const auto sound = platform::sound::WaveFile::Load(platform::SuitePath(Host(QString::fromLatin1(layout::kWelcomeSound))));
    // 1100 ms at 22050 frames a second is 24255 frames.
    EXPECT_EQ(sound->LengthMs(), 1100);
    // Loud in the middle of a tone, silent at its very start.
    EXPECT_EQ(sound->samples.front(), 0);
    // The highest possible 16-bit sample is 32767, so the tone has to reach roughly a third of
    // full scale.
    EXPECT_GT(*std::max_element(sound->samples.begin(), sound->samples.end()), 10000);
}

TEST_F(DemoDocumentTest, WritingAgainReplacesTheFilesWhole)
{
    const QByteArray before = Bytes(QString::fromLatin1(layout::kDocument));
    // Writes into the directory that SetUp has already filled. Appending to the old file would
    // make it longer, and anything that varied between runs would change its bytes; either would
    // break the comparison with the earlier content.
    demo::DemoDocument(m_dir.path(), demo::DemoDocument::DefaultVideo()).Write();
    EXPECT_EQ(Bytes(QString::fromLatin1(layout::kDocument)), before);
    const auto document = Loaded();
    ASSERT_TRUE(document);
    EXPECT_EQ(document->Nodes().size(), layout::Nodes().size());
}
