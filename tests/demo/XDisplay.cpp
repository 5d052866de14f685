/*
 * Runs an X server as a child process and drives it through short-lived command-line tools. The
 * constructor ends with either a display name or a reason, and availability is judged by that name
 * alone. Screen grabs, pointer moves, clicks and keys all go through Run, which starts one tool in
 * an environment pointing at this display. The destructor stops the server.
 */
#include "tests/demo/XDisplay.h"

#include <QElapsedTimer>
#include <QStandardPaths>

namespace {

constexpr int kToolTimeoutMs = 15000;

} // namespace

XDisplay::XDisplay(const QSize& size) : m_size(size)
{
    for (const char* tool : {"Xvfb", "import", "xdotool"}) {
        if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty()) {
            m_why = QStringLiteral("%1 is not installed").arg(QLatin1String(tool));
            return;
        }
    }
    // Xvfb picks a free display and writes its number on standard output.
    m_server.setProcessChannelMode(QProcess::SeparateChannels);
    // The server writes its number to file descriptor 1, the pipe read below; separate channels
    // keep its error text out of that number. A size of 1024 by 768 becomes the screen
    // "1024x768x24".
    m_server.start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(size.width()).arg(size.height()), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!m_server.waitForStarted(kToolTimeoutMs)) {
        m_why = QStringLiteral("Xvfb did not start");
        return;
    }
    QByteArray number;
    QElapsedTimer clock;
    clock.start();
    // The number may arrive in pieces, so reading goes on until the newline. The short waits let
    // the loop notice early that the server has died.
    while (!number.contains('\n') && clock.elapsed() < kToolTimeoutMs) {
        if (m_server.state() != QProcess::Running)
            break;
        m_server.waitForReadyRead(200);
        number += m_server.readAllStandardOutput();
    }
    if (!number.contains('\n')) {
        m_why = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
        return;
    }
    // Set last: an early return above leaves the name empty and the object unavailable. The output
    // "7\n" gives ":7".
    m_name = QLatin1Char(':') + QString::fromLatin1(number.trimmed());
}

XDisplay::~XDisplay()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(5000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

QProcessEnvironment XDisplay::Environment(QProcessEnvironment base) const
{
    base.insert(QStringLiteral("DISPLAY"), m_name);
    base.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    base.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return base;
}

QByteArray XDisplay::Run(const QString& program, const QStringList& arguments) const
{
    QProcess tool;
    tool.setProcessEnvironment(Environment(QProcessEnvironment::systemEnvironment()));
    tool.start(program, arguments);
    if (!tool.waitForFinished(kToolTimeoutMs)) {
        tool.kill();
        tool.waitForFinished(kToolTimeoutMs);
        return QByteArray();
    }
    if (tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0)
        return QByteArray();
    const QByteArray out = tool.readAllStandardOutput();
    // A tool that succeeds without printing must not give null, because MoveTo, Click and Key take
    // null for failure.
    return out.isNull() ? QByteArray("") : out;
}

QImage XDisplay::Grab() const
{
    const QByteArray png = Run(QStringLiteral("import"),
                               {QStringLiteral("-silent"), QStringLiteral("-window"), QStringLiteral("root"),
                                QStringLiteral("png:-")});
    QImage image;
    if (png.isEmpty() || !image.loadFromData(png, "PNG"))
        return QImage();
    // One fixed pixel format, whatever format the PNG was decoded to.
    return image.convertToFormat(QImage::Format_RGB32);
}

bool XDisplay::MoveTo(const QPoint& at) const
{
    return !Run(QStringLiteral("xdotool"), {QStringLiteral("mousemove"),
                                            QString::number(at.x()), QString::number(at.y())})
                .isNull();
}

bool XDisplay::Click(const QPoint& at) const
{
    return MoveTo(at) && !Run(QStringLiteral("xdotool"), {QStringLiteral("click"), QStringLiteral("1")}).isNull();
}

bool XDisplay::Key(const QString& key) const
{
    return !Run(QStringLiteral("xdotool"), {QStringLiteral("key"), key}).isNull();
}
