#pragma once

#include <QImage>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QSize>
#include <QString>
#include <QStringList>

// A virtual X screen of its own for a test that drives a program as a person
// would: Xvfb on a free display, screenshots through ImageMagick's import,
// pointer and keys through xdotool. Every helper process has a time limit;
// the server ends with the object.
class XDisplay
{
public:
    explicit XDisplay(const QSize& size);
    ~XDisplay();
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    // False when a tool is missing or the server did not start; Why says which.
    bool Available() const { return !m_name.isEmpty(); }
    const QString& Why() const { return m_why; }
    // ":N"
    const QString& Name() const { return m_name; }
    QSize Size() const { return m_size; }

    // The environment of a program shown on this screen: the given one with
    // DISPLAY and the xcb platform.
    QProcessEnvironment Environment(QProcessEnvironment base) const;

    // The whole screen; a null image when the grab failed.
    QImage Grab() const;
    bool Click(const QPoint& at) const;
    bool MoveTo(const QPoint& at) const;
    // An X key name: "Escape", "Return" ...
    bool Key(const QString& key) const;

private:
    // Runs a tool with DISPLAY set; its standard output, or null on failure.
    QByteArray Run(const QString& program, const QStringList& arguments) const;

    QSize m_size;
    QProcess m_server;
    QString m_name;
    QString m_why;
};
