#include "builder/html/HtmlPage.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"

#include <QFile>
#include <algorithm>

namespace builder {

const QString HtmlPage::kLineEnd = QStringLiteral("\r\n");
const QString HtmlPage::kGenerator =
    QStringLiteral("<META NAME=GENERATOR CONTENT=\"Documento Brevano 5.0 esportato in HTML\">");

QString HtmlPage::Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); continue;
        case u'<': out += QStringLiteral("&lt;"); continue;
        case u'>': out += QStringLiteral("&gt;"); continue;
        case u'"': out += QStringLiteral("&quot;"); continue;
        case u'\'': out += QStringLiteral("&#39;"); continue;
        default: break;
        }
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else if (c != QLatin1Char('?') && platform::AnsiByte(c) == '?') {
            out += QStringLiteral("&#%1;").arg(c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

QString HtmlPage::Reference(const QString& name)
{
    // Browsers read what comes before the first ":" as the scheme unless a
    // separator, query or fragment comes first.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const bool scheme = colon >= 0 && std::none_of(name.begin(), name.begin() + colon, [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('?') || c == QLatin1Char('#');
    });
    return Escaped(scheme ? QStringLiteral("./") + name : name);
}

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
