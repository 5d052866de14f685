#include "runtime/MxWinOle.h"

#include "tests/runtime/ViewerTestSupport.h"

#include "platform/richtext/ATX32.h"

#include <QBuffer>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>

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

class MxWinOleTest : public ViewerTest
{
protected:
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

    // The object cannot be opened: a double-click changes nothing.
    QSignalSpy doubles(m_viewer.data(), &MxWinOle::DblClick);
    QTest::mouseDClick(m_viewer->atxOle()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_EQ(doubles.size(), 0);
    EXPECT_FALSE(m_viewer->Modified());
    EXPECT_TRUE(m_viewer->Save());
    EXPECT_EQ(Read(QStringLiteral("oggetto.ole")), bytes);
}

TEST_F(MxWinOleTest, UnreadableFileLeavesAnEmptyFramedWindow)
{
    const QByteArray old = QByteArray("ATX\x1a\x02\x00\x00\x00", 8) + QByteArray(40, '\x01');
    const QString file = Write(QStringLiteral("vecchio.ole"), old);
    m_viewer->setFileName(file);
    EXPECT_TRUE(m_viewer->LoadFailed());
    EXPECT_TRUE(m_viewer->atxOle()->document()->isEmpty());
    ASSERT_EQ(LogLines().size(), 1);
    EXPECT_TRUE(LogLines().at(0).startsWith(QStringLiteral("MxWinOle.FileName: Errore 321 (")));
    m_viewer->atxOle()->setDataChanged(true);
    Prompts().AnswerMessage(platform::MsgResult::Ok);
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
    EXPECT_EQ(Prompts().Messages().value(0), QStringLiteral("Errore nel salvataggio del file: ") + file
                                                 + QStringLiteral(".\nErrore 70 (Il file è di sola lettura)."));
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
    atx.setDataChanged(true);
    m_viewer->resize(250, 150);
    EXPECT_TRUE(m_viewer->Modified()) << "the layout keeps the flag";
    EXPECT_EQ(atx.DocWidth(), 16000);
}
