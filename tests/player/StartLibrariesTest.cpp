// What the player loads to start: a document without an Internet window
// starts without the system's OpenGL driver, which only the web engine
// needs, one whose pictures Qt reads itself without the image-format
// plugins, one that plays no sound, video or disc without the media
// libraries, and every one without the network module, the database engine
// and the print support; a document with an Internet window shows its page,
// the engine making its OpenGL context when the page comes. The built
// OrvPlayer on a virtual screen; the authoring program too starts without
// the print support, and loads it with its first printer setup.
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "common/AppContext.h"
#include "model/classMxNode.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/HostPaths.h"
#include "platform/web/WebEngineCheck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QRegularExpression>

#include <gtest/gtest.h>

namespace {

constexpr int kImageWindow = 3;
constexpr int kInternetWindow = 4;
const QRgb kPageColour = qRgb(0x20, 0xC0, 0x40);

// A document of one node of 800 x 600 holding one window of the kind,
// showing the file, at 100, 100 (pixels of the stage) and 400 x 300.
QString WriteDocument(const QString& folder, int kind, const QString& file)
{
    testsupport::ScopedModelProgram program;
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(platform::SuitePath(QDir(folder).filePath(QStringLiteral("avvio.ovd"))));
    document->Prop()->setDocResX(800);
    document->Prop()->setDocResY(600);
    common::App().Set(document);
    auto node = std::make_shared<model::classMxNode>();
    node->Initialize();
    document->AddNode(node);
    auto window = model::classMxWindow::NewOfKind(kind);
    window->Initialize();
    node->AddWindow(window, true);
    window->setFileName(platform::SuitePath(QDir(folder).filePath(file)));
    window->setLeft(100 * 15);
    window->setTop(100 * 15);
    window->setWidth(400 * 15);
    window->setHeight(300 * 15);
    document->Save();
    common::SetApp(nullptr);
    return QDir(folder).filePath(QStringLiteral("avvio.ovd"));
}

// The libraries the process has mapped whose path matches the pattern (its
// first group is what is told of each).
QStringList MappedLibraries(qint64 pid, const QRegularExpression& library)
{
    QFile maps(QStringLiteral("/proc/%1/maps").arg(pid));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("(no maps)")};
    QStringList found;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QRegularExpressionMatch match = library.match(QString::fromLocal8Bit(line).trimmed());
        if (match.hasMatch() && !found.contains(match.captured(1)))
            found << match.captured(1);
    }
    return found;
}

// The libraries of the system's OpenGL that the process has mapped: its
// drivers and vendor libraries, and Qt's OpenGL glue for X. (The small
// dispatch libraries libGLX, libEGL and libOpenGL come with QtGui itself.)
QStringList OpenGlLibraries(qint64 pid)
{
    static const QRegularExpression driver(QStringLiteral(
        R"(/(lib(GLX|EGL)_\w+\.so[.\d]*|libGL\.so[.\d]*|libglapi\.so[.\d]*|libgallium[-\w.]*\.so[.\d]*|)"
        R"(\w+_dri\.so|libLLVM[-\w.]*\.so[.\d]*|libqxcb-(glx|egl)-integration\.so)$)"));
    return MappedLibraries(pid, driver);
}

// The media libraries the process has mapped: the framework of sound and
// video, the streaming library and the sound server's client with its
// decoders, and the suite's media module that holds what calls them.
QStringList MediaLibraries(qint64 pid)
{
    static const QRegularExpression media(QStringLiteral(
        R"(/(libQt6Multimedia\w*\.so[.\d]*|libgst\w+-1\.0\.so[.\d]*|libpulse[-\w.]*\.so[.\d]*|)"
        R"(libsndfile\.so[.\d]*|libbrevano_media\.so)$)"));
    return MappedLibraries(pid, media);
}

// The libraries of links over the network (Qt's network module and the
// Kerberos and proxy libraries it brings) and the database engine's that
// the process has mapped: the links between our programs travel on local
// sockets of our own, and the engine comes with the first database.
QStringList NetworkAndDatabaseLibraries(qint64 pid)
{
    static const QRegularExpression library(QStringLiteral(
        R"(/(libQt6Network\.so[.\d]*|libgssapi_krb5\.so[.\d]*|libkrb5\.so[.\d]*|libproxy\.so[.\d]*|)"
        R"(libsqlite3\.so[.\d]*)$)"));
    return MappedLibraries(pid, library);
}

// The print support that the process has mapped: Qt's, its plugin for the
// print system, the print system's client library, and the suite's print
// module that holds what calls them.
QStringList PrintLibraries(qint64 pid)
{
    static const QRegularExpression print(QStringLiteral(
        R"(/(libQt6PrintSupport\.so[.\d]*|libcups\.so[.\d]*|printsupport/[^/]+\.so|libbrevano_print\.so)$)"));
    return MappedLibraries(pid, print);
}

// Qt's image-format plugins that the process has mapped.
QStringList ImagePlugins(qint64 pid)
{
    static const QRegularExpression plugin(QStringLiteral(R"(/imageformats/([^/]+\.so)$)"));
    return MappedLibraries(pid, plugin);
}

class StartLibrariesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
    }

    QString Folder() const { return m_screen.Folder(QStringLiteral("doc")); }

    // Starts the player on the document; false when its stage, at the
    // centre of the screen, does not come to show the colour at a point of
    // the stage (the limit only keeps a broken run from hanging).
    bool PlayUntilShown(const QString& document, QPoint onStage, QRgb colour, int limitMs = 20000)
    {
        if (!m_screen.Start(QStringLiteral("OrvPlayer"), {document}))
            return false;
        const QPoint at = QPoint((1024 - 800) / 2, (768 - 600) / 2) + onStage;
        const QImage shown = m_screen.WaitForScreen([&](const QImage& screen) {
            const QRgb pixel = screen.pixel(at);
            return std::abs(qRed(pixel) - qRed(colour)) < 8 && std::abs(qGreen(pixel) - qGreen(colour)) < 8
                && std::abs(qBlue(pixel) - qBlue(colour)) < 8;
        }, limitMs);
        if (shown.isNull())
            m_screen.Keep(QStringLiteral("not-shown.png"));
        return !shown.isNull();
    }

    testsupport::ProgramScreen m_screen;
};

TEST_F(StartLibrariesTest, ADocumentOfAPictureStartsWithoutOpenGlImagePluginsMediaNetworkOrDatabase)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(kPageColour);
    ASSERT_TRUE(picture.save(QDir(Folder()).filePath(QStringLiteral("foto.png"))));
    const QString document = WriteDocument(Folder(), kImageWindow, QStringLiteral("foto.png"));
    ASSERT_TRUE(PlayUntilShown(document, QPoint(300, 250), kPageColour)) << m_screen.Output().toStdString();
    const QStringList loaded = OpenGlLibraries(m_screen.Process().processId());
    EXPECT_TRUE(loaded.isEmpty()) << loaded.join(QStringLiteral(", ")).toStdString();
    // The picture is a PNG, and the menu bars' icons too: Qt reads them itself.
    const QStringList plugins = ImagePlugins(m_screen.Process().processId());
    EXPECT_TRUE(plugins.isEmpty()) << plugins.join(QStringLiteral(", ")).toStdString();
    // Nothing sounds: the media module waits for the first sound or video.
    const QStringList media = MediaLibraries(m_screen.Process().processId());
    EXPECT_TRUE(media.isEmpty()) << media.join(QStringLiteral(", ")).toStdString();
    // The player serves its links without the network module, and a
    // document without database windows opens no database.
    const QStringList network = NetworkAndDatabaseLibraries(m_screen.Process().processId());
    EXPECT_TRUE(network.isEmpty()) << network.join(QStringLiteral(", ")).toStdString();
    // Nothing is printed yet: the print module waits for the first printout.
    const QStringList print = PrintLibraries(m_screen.Process().processId());
    EXPECT_TRUE(print.isEmpty()) << print.join(QStringLiteral(", ")).toStdString();
}

// The authoring program opens a document without the print support; the
// print window's "Stampante" loads it and shows the printer setup, which a
// cancel closes.
TEST_F(StartLibrariesTest, TheAuthoringProgramLoadsThePrintSupportWithItsFirstPrinterSetup)
{
    QImage picture(400, 300, QImage::Format_RGB32);
    picture.fill(kPageColour);
    ASSERT_TRUE(picture.save(QDir(Folder()).filePath(QStringLiteral("foto.png"))));
    const QString document = WriteDocument(Folder(), kImageWindow, QStringLiteral("foto.png"));
    ASSERT_TRUE(m_screen.Start(QStringLiteral("Orvanto"), {document}));
    const auto main = m_screen.WaitForWindow([](const testsupport::TracedWindow& w) {
        return w.className == QLatin1String("editor::frmMain") && w.title.contains(QStringLiteral("avvio.ovd"));
    });
    ASSERT_TRUE(main) << m_screen.Keep(QStringLiteral("principale")).toStdString() << m_screen.Output().toStdString();
    const qint64 pid = m_screen.Process().processId();
    const QStringList atStart = PrintLibraries(pid);
    EXPECT_TRUE(atStart.isEmpty()) << atStart.join(QStringLiteral(", ")).toStdString();

    const testsupport::TracedItem* print = nullptr;
    for (const testsupport::TracedItem& item : main->items)
        if (item.kind == QLatin1String("button") && item.tip == QLatin1String("Stampa"))
            print = &item;
    ASSERT_TRUE(print);
    ASSERT_TRUE(m_screen.Click(print->rect.center()));
    const auto window = m_screen.WaitForWindow([](const testsupport::TracedWindow& w) {
        return w.title == QLatin1String("Stampa") && w.Named(QStringLiteral("cmdSetPrinter"));
    });
    ASSERT_TRUE(window) << m_screen.Keep(QStringLiteral("stampa")).toStdString();
    ASSERT_TRUE(m_screen.Click(*window, QStringLiteral("button"), QStringLiteral("&Stampante")));
    const auto setup = m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Imposta stampante")));
    ASSERT_TRUE(setup) << m_screen.Keep(QStringLiteral("imposta")).toStdString() << m_screen.Output().toStdString();
    const QStringList loaded = PrintLibraries(pid);
    EXPECT_TRUE(loaded.contains(QStringLiteral("libbrevano_print.so"))) << loaded.join(QStringLiteral(", ")).toStdString();
    EXPECT_FALSE(loaded.filter(QStringLiteral("libQt6PrintSupport")).isEmpty());
    ASSERT_TRUE(m_screen.Key(QStringLiteral("Escape")));
    EXPECT_TRUE(m_screen.WaitForNoWindow(testsupport::Titled(QStringLiteral("Imposta stampante"))));
    EXPECT_TRUE(m_screen.WaitForWindow([](const testsupport::TracedWindow& w) {
        return w.title == QLatin1String("Stampa") && w.Named(QStringLiteral("cmdSetPrinter"));
    }));
}

TEST_F(StartLibrariesTest, ADocumentWithAnInternetWindowShowsItsPage)
{
    if (!platform::web::CheckWebEngine().available)
        GTEST_SKIP() << "the web engine cannot start here: " << platform::web::CheckWebEngine().reason.toStdString();
    QFile page(QDir(Folder()).filePath(QStringLiteral("pagina.htm")));
    ASSERT_TRUE(page.open(QIODevice::WriteOnly));
    page.write("<html><body style=\"margin:0;background:#20c040\"></body></html>");
    page.close();
    const QString document = WriteDocument(Folder(), kInternetWindow, QStringLiteral("pagina.htm"));
    // The web engine starts its processes with the first page: on a busy
    // machine that takes a while.
    EXPECT_TRUE(PlayUntilShown(document, QPoint(300, 250), kPageColour, 120000)) << m_screen.Output().toStdString();
}

} // namespace
