#include "builder/html/HtmlPage.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/SaveFile.h"

#include <QFile>
#include <algorithm>

namespace builder {

const QString HtmlPage::kLineEnd = QStringLiteral("\r\n");
const QString HtmlPage::kGenerator =
    QStringLiteral("<META NAME=GENERATOR CONTENT=\"Documento Brevano 5.0 esportato in HTML\">");
const QString HtmlPage::kCharset =
    QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">");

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

namespace {

// A name of the folder as an address relative to the page.
QString Relative(const QString& name)
{
    // Browsers read what comes before the first ":" as the scheme unless a
    // separator, query or fragment comes first.
    const qsizetype colon = name.indexOf(QLatin1Char(':'));
    const bool scheme = colon >= 0 && std::none_of(name.begin(), name.begin() + colon, [](QChar c) {
        return c == QLatin1Char('/') || c == QLatin1Char('\\') || c == QLatin1Char('?') || c == QLatin1Char('#');
    });
    return QString(scheme ? QStringLiteral("./") + name : name).replace(QLatin1Char('\\'), QLatin1Char('/'));
}

} // namespace

QString HtmlPage::Reference(const QString& name)
{
    return Escaped(Relative(name));
}

QString HtmlPage::ScriptString(const QString& name)
{
    QString out(QLatin1Char('"'));
    for (const QChar c : Relative(name)) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + QString(c);
        else if (c.unicode() < 0x20 || c.unicode() > 0x7E || c == QLatin1Char('<') || c == QLatin1Char('>')
                 || c == QLatin1Char('&') || c == QLatin1Char('\''))
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

void HtmlPage::Head()
{
    Line(QStringLiteral("<HTML>"));
    Line(QStringLiteral("<HEAD>"));
    Line(3, kGenerator);
    Line(3, kCharset);
    Line(3, QStringLiteral("<SCRIPT type=\"text/javascript\">"));
    Line(6, QStringLiteral("function Suona(file, follow) {"));
    Line(9, QStringLiteral("var address = new URL(file, location.href).href;"));
    Line(9, QStringLiteral("if (top === self)"));
    Line(12, QStringLiteral("new Audio(address).play().catch(function () {});"));
    Line(9, QStringLiteral("else"));
    Line(12, QStringLiteral("top.postMessage({suono: address}, \"*\");"));
    Line(9, QStringLiteral("return follow;"));
    Line(6, QStringLiteral("}"));
    Line(3, QStringLiteral("</SCRIPT>"));
    Line(QStringLiteral("</HEAD>"));
}

void HtmlPage::PlayerScript(const QString& soundTrack)
{
    Line(3, QStringLiteral("<SCRIPT type=\"text/javascript\">"));
    if (!soundTrack.isEmpty()) {
        Line(6, QStringLiteral("var track = new Audio(") + ScriptString(soundTrack) + QStringLiteral(");"));
        Line(6, QStringLiteral("track.loop = true;"));
        Line(6, QStringLiteral("function Track() {"));
        Line(9, QStringLiteral("if (track.paused)"));
        Line(12, QStringLiteral("track.play().catch(function () {});"));
        Line(6, QStringLiteral("}"));
        Line(6, QStringLiteral("addEventListener(\"load\", Track);"));
    } else {
        Line(6, QStringLiteral("function Track() {}"));
    }
    Line(6, QStringLiteral("addEventListener(\"message\", function (e) {"));
    Line(9, QStringLiteral("if (!e.data || typeof e.data.suono !== \"string\")"));
    Line(12, QStringLiteral("return;"));
    Line(9, QStringLiteral("Track();"));
    Line(9, QStringLiteral("new Audio(e.data.suono).play().catch(function () {});"));
    Line(6, QStringLiteral("});"));
    Line(3, QStringLiteral("</SCRIPT>"));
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
    // The host file is the caller's: the export resolves its folder once.
    platform::SaveFile file(suitePath, hostPath);
    file.Open();
    file.Write(platform::ToAnsi(m_text));
    file.Commit();
}

} // namespace builder
