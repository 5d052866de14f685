#include "builder/html/HtmlPage.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"

#include <QFile>

namespace builder {

const QString HtmlPage::kLineEnd = QStringLiteral("\r\n");
const QString HtmlPage::kGenerator =
    QStringLiteral("<META NAME=GENERATOR CONTENT=\"Documento Brevano 5.0 esportato in HTML\">");

void HtmlPage::Head()
{
    Line(QStringLiteral("<HTML>"));
    Line(QStringLiteral("<HEAD>"));
    Line(3, kGenerator);
    Line(QStringLiteral("</HEAD>"));
}

void HtmlPage::Line(const QString& text)
{
    m_text += text;
    m_text += kLineEnd;
}

void HtmlPage::Line(int blanks, const QString& text)
{
    m_text += QString(blanks, QLatin1Char(' '));
    Line(text);
}

void HtmlPage::Write(const QString& hostPath, const QString& suitePath) const
{
    // The export's own output, written anew at every export: straight into
    // the file, since a save through a temporary file costs several times a
    // page this small, three pages a node.
    QFile file(hostPath);
    const QByteArray bytes = platform::ToAnsi(m_text);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size() || !file.flush())
        throw platform::Error(platform::ErrorNumber::DeviceIoError,
                              QStringLiteral("Impossibile scrivere il file ") + suitePath, suitePath);
}

} // namespace builder
