// The volume link (data "0") of a node's start link, played by the built
// player on a virtual screen with a window manager: the desktop's mixer
// starts where one is on the search path; where none is, the suite's own
// volume dialog shows in its place, and no error (tests/install runs the
// installed player with a mixer that dies as it starts).
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "demo/DemoDocument.h"
#include "demo/DemoLayout.h"

#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classOvdDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/Form.h"

#include <QApplication>
#include <QFile>
#include <QFont>
#include <QFontMetrics>

#include <gtest/gtest.h>

namespace {

const QString kVolumeTitle = QStringLiteral("Regolazione suono");
const QString kError = QStringLiteral("SNDVOL32.EXE");

class VolumeLinkOnScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        const QString folder = m_screen.Folder(QStringLiteral("doc"));
        demo::DemoDocument(folder, demo::DemoDocument::DefaultVideo()).Write();
        m_document = folder + QLatin1Char('/') + QLatin1String(demo::layout::kDocument);
        const auto document = std::make_shared<model::classOvdDocument>();
        document->setFileName(platform::SuitePath(m_document));
        ASSERT_TRUE(document->Load());
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(24);
        link->setData(QStringLiteral("0"));
        document->Node(1)->Prop()->StartLink()->push_back(link);
        document->Save();
        // A search path of the test's own: a mixer only where a test puts one.
        m_bin = m_screen.Folder(QStringLiteral("bin"));
        m_screen.Environment().insert(QStringLiteral("PATH"), m_bin);
    }

    bool ErrorShown()
    {
        for (const testsupport::TracedWindow& window : m_screen.Windows())
            if (window.Shows(kError))
                return true;
        return false;
    }

    // The desktop's mixer on the run's search path: it marks that it ran,
    // then does what the script's end says. The mark's path.
    QString PutMixer(const QByteArray& end)
    {
        const QString mark = m_screen.Folder(QStringLiteral("segni")) + QStringLiteral("/mixer");
        QFile mixer(m_bin + QStringLiteral("/pavucontrol"));
        EXPECT_TRUE(mixer.open(QIODevice::WriteOnly));
        mixer.write(QStringLiteral("#!/bin/sh\n: > '%1'\n").arg(mark).toLocal8Bit() + end);
        mixer.close();
        mixer.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        return mark;
    }

    testsupport::ScopedModelProgram m_program;
    testsupport::ProgramScreen m_screen;
    QString m_document;
    QString m_bin;
};

TEST_F(VolumeLinkOnScreen, WithoutAMixerTheSuitesOwnVolumeDialogShows)
{
    ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_document}));
    const auto dialog = m_screen.WaitForWindow(testsupport::Titled(kVolumeTitle), 60000);
    ASSERT_TRUE(dialog) << m_screen.Keep(QStringLiteral("volume")).toStdString() << "\n"
                        << m_screen.Output().toStdString();
    EXPECT_TRUE(dialog->Shows(QStringLiteral("Volume"))) << dialog->Texts().join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(QRect(QPoint(0, 0), m_screen.Screen().Size()).contains(dialog->client)) << "on the screen, whole";
    // The window manager's title bar says the title whole: beside its
    // picture and buttons it has as much room again as the title takes in
    // a bold dialog font, and a line more on either side.
    QFont bold = QApplication::font();
    bold.setPixelSize(platform::Form::kDialogFontPixels);
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    EXPECT_GE(dialog->client.width(), 2 * (metrics.horizontalAdvance(kVolumeTitle) + metrics.height()))
        << m_screen.Keep(QStringLiteral("titolo")).toStdString();
    EXPECT_FALSE(ErrorShown());
    m_screen.Keep(QStringLiteral("volume"));
}

TEST_F(VolumeLinkOnScreen, TheDesktopsMixerStartsWhereThereIsOne)
{
    const QString mark = PutMixer(QByteArray());

    ASSERT_TRUE(m_screen.Start(QStringLiteral("OrvPlayer"), {m_document}));
    const QImage started = m_screen.WaitForScreen([&](const QImage&) { return QFile::exists(mark); }, 60000);
    ASSERT_FALSE(started.isNull()) << "the mixer never ran; " << m_screen.Output().toStdString();
    for (const testsupport::TracedWindow& window : m_screen.Windows())
        EXPECT_FALSE(window.title.contains(kVolumeTitle));
    EXPECT_FALSE(ErrorShown());
}

} // namespace
