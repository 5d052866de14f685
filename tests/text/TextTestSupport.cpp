/*
 * Starts the text editor inside a test and gives the test its live windows, its text control and a
 * listing of its folder. The constructor fixes the link names, and Start hands them to
 * StartUp::Main with the scripted panel. Main, Builder and Text look the windows up afresh at each
 * call, so they follow a second start in the same test.
 */
#include "TextTestSupport.h"

#include "platform/richtext/ATX32.h"
#include "text/StartUp.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

namespace texttest {

TextTest::TextTest()
    : ProgramTest(QStringLiteral("Text"))
{
    const QString unique = UniqueSuffix();
    m_links.application = QStringLiteral("Brevano Text Prova") + unique;
    m_links.returnTopic = QStringLiteral("Brevano Orvanto Prova") + unique + QStringLiteral("|BrevanoDoc");
}

void TextTest::Start(const QString& commandLine, const QString& startChoice,
                     const std::function<void(platform::ScriptedPrompts&)>& script)
{
    auto panel = PrepareStart(std::make_unique<testsupport::ScopedProgram>(text::StartUp::ProgramVariant()),
                              startChoice, script);
    for (const QString& operation : std::as_const(m_failing))
        panel->FailOn(operation);
    // Failures queued with FailPanel count for one start; without this a second Start would set
    // them again.
    m_failing.clear();
    text::StartUp::StartOptions options;
    options.panel = panel;
    options.links = m_links;
    options.end = CountEnds();
    text::StartUp::Main(commandLine, options);
}

text::frmMain& TextTest::Main() const
{
    text::frmMain* main = text::Program().MainWindow();
    if (!main)
        throw std::runtime_error("the main window is not loaded");
    return *main;
}

text::frmBuilder* TextTest::Builder() const
{
    return Main().Builder();
}

platform::richtext::ATX32& TextTest::Text() const
{
    if (!Builder())
        throw std::runtime_error("the document window is not loaded");
    return *Builder()->ATX3h;
}

QStringList TextTest::Tree() const
{
    QStringList entries;
    QDirIterator it(Host(QString()), QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The lock beside a text the editor has open, emptied when it lets
        // the text go.
        const QString name = it.fileName();
        if (name.startsWith(QLatin1Char('.')) && name.endsWith(QLatin1String(".lock")))
            continue;
        QFile file(path);
        const QByteArray content = QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly) ? file.readAll() : "";
        // A folder has empty content, so it shows as its path and "="; a file a.txt holding "AB"
        // shows as a.txt=4142.
        entries << QDir(Host(QString())).relativeFilePath(path) + QLatin1Char('=')
                + QString::fromLatin1(content.toHex());
    }
    // QDirIterator promises no order, so sorting is what lets two listings be compared.
    entries.sort();
    return entries;
}

QByteArray Rtf(const char* body)
{
    // The body goes in as RTF source, so control words in it work and literal braces or
    // backslashes must come escaped.
    return QByteArray("{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 ") + body + "\\par}";
}

} // namespace texttest
