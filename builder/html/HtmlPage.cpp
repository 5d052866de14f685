/*
 * Builds the text of an exported page line by line in memory and writes it out in one go. The
 * scripts it emits are two halves of one conversation: Head gives the framed pages a script that
 * posts messages to the top window, and PlayerScript gives the entry page the listener that
 * answers them. The message keys pagina, suono, indietro and traccia must therefore match in both.
 * Opening leaves the HEAD element open; Head closes it, while a page that calls Opening alone must
 * close it itself. Line adds text unchanged, so document text has to pass through Escaped first.
 */
#include "builder/html/HtmlPage.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/SaveFile.h"

#include <QFile>

namespace builder {

const QString HtmlPage::kLineEnd = QStringLiteral("\r\n");
const QString HtmlPage::kGenerator =
    QStringLiteral("<META NAME=GENERATOR CONTENT=\"Documento Brevano 5.0 esportato in HTML\">");
// Must agree with the encoding Write uses, or browsers would show accented letters wrongly.
const QString HtmlPage::kCharset =
    QStringLiteral("<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=windows-1252\">");

QString HtmlPage::Escaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        // Each continue goes on with the for loop, so a markup character skips the encoding tests
        // below.
        switch (c.unicode()) {
        case u'&': out += QStringLiteral("&amp;"); continue;
        case u'<': out += QStringLiteral("&lt;"); continue;
        case u'>': out += QStringLiteral("&gt;"); continue;
        case u'"': out += QStringLiteral("&quot;"); continue;
        case u'\'': out += QStringLiteral("&#39;"); continue;
        default: break;
        }
        // Two UTF-16 units make one character here: D83D DE00 becomes "&#128512;", and the extra
        // step of i skips the second unit. A half without its partner goes on to the next test.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            out += QStringLiteral("&#%1;").arg(QChar::surrogateToUcs4(c, text.at(i + 1)));
            ++i;
        } else if (c != QLatin1Char('?') && platform::AnsiByte(c) == '?') {
            // AnsiByte answers '?' for a character without a byte of its own, which is why a real
            // question mark is ruled out first. A Greek capital omega, U+03A9, becomes "&#937;".
            out += QStringLiteral("&#%1;").arg(c.unicode());
        } else {
            out += c;
        }
    }
    return out;
}

QString HtmlPage::Reference(const QString& name)
{
    // "Suoni\è 1.wav" becomes "Suoni/%C3%A8%201.wav": the backslash turns into a slash first, and
    // the slash is then kept out of the encoding.
    const QString address =
        QString::fromLatin1(QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).toUtf8().toPercentEncoding("/"));
    // A name is relative to the page: "//" would name a host.
    return address.startsWith(QLatin1Char('/')) ? QStringLiteral(".") + address : address;
}

QString HtmlPage::ScriptString(const QString& name)
{
    // Needs no escaping of its own, because Reference leaves neither a quote nor a backslash in
    // the address.
    return QLatin1Char('"') + Reference(name) + QLatin1Char('"');
}

void HtmlPage::Opening(const QString& title)
{
    Line(QStringLiteral("<!DOCTYPE html>"));
    Line(QStringLiteral("<HTML>"));
    Line(QStringLiteral("<HEAD>"));
    Line(3, kGenerator);
    Line(3, kCharset);
    Line(3, QStringLiteral("<TITLE>") + Escaped(title) + QStringLiteral("</TITLE>"));
}

void HtmlPage::Head(const QString& title)
{
    Opening(title);
    // The same lines on every page: made once.
    static const QString kScript = [] {
        HtmlPage script;
        script.Line(3, QStringLiteral("<SCRIPT type=\"text/javascript\">"));
        // The name is made absolute against the page that asks, because the entry page that plays
        // it would otherwise resolve it against its own folder.
        script.Line(6, QStringLiteral("function Suona(file, follow) {"));
        script.Line(9, QStringLiteral("var address = new URL(file, location.href).href;"));
        script.Line(9, QStringLiteral("if (top === self)"));
        script.Line(12, QStringLiteral("new Audio(address).play().catch(function () {});"));
        script.Line(9, QStringLiteral("else"));
        script.Line(12, QStringLiteral("top.postMessage({suono: address}, \"*\");"));
        script.Line(9, QStringLiteral("return follow;"));
        script.Line(6, QStringLiteral("}"));
        script.Line(6, QStringLiteral("function Indietro() {"));
        script.Line(9, QStringLiteral("if (top === self)"));
        script.Line(12, QStringLiteral("history.back();"));
        script.Line(9, QStringLiteral("else"));
        script.Line(12, QStringLiteral("top.postMessage({indietro: true}, \"*\");"));
        // With false returned, a click handler that passes the value on keeps the browser from
        // following the link as well.
        script.Line(9, QStringLiteral("return false;"));
        script.Line(6, QStringLiteral("}"));
        script.Line(6, QStringLiteral("if (top !== self) {"));
        script.Line(9, QStringLiteral("top.postMessage({pagina: location.href}, \"*\");"));
        // Both listeners go at the first click or key, so a page sends this message once per load.
        // They listen in the capture phase, ahead of the handlers of the elements inside the page.
        script.Line(9, QStringLiteral("var Gesto = function () {"));
        script.Line(12, QStringLiteral("removeEventListener(\"pointerdown\", Gesto, true);"));
        script.Line(12, QStringLiteral("removeEventListener(\"keydown\", Gesto, true);"));
        script.Line(12, QStringLiteral("top.postMessage({traccia: true}, \"*\");"));
        script.Line(9, QStringLiteral("};"));
        script.Line(9, QStringLiteral("addEventListener(\"pointerdown\", Gesto, true);"));
        script.Line(9, QStringLiteral("addEventListener(\"keydown\", Gesto, true);"));
        script.Line(6, QStringLiteral("}"));
        script.Line(3, QStringLiteral("</SCRIPT>"));
        script.Line(QStringLiteral("</HEAD>"));
        return script.Text();
    }();
    m_text += kScript;
}

void HtmlPage::PlayerScript(const QString& soundTrack)
{
    Line(3, QStringLiteral("<SCRIPT type=\"text/javascript\">"));
    Line(6, QStringLiteral("var base = location.href.split(/[?#]/)[0].replace(/[^\\/]*$/, \"\");"));
    Line(6, QStringLiteral("var trail = [];"));
    Line(6, QStringLiteral("function Nostro(address) {"));
    // The type test makes a missing field count as false instead of raising an error. As base ends
    // with a slash, a neighbouring folder "sito2" does not pass for "sito".
    Line(9, QStringLiteral("return typeof address === \"string\" && address.slice(0, base.length) === base;"));
    Line(6, QStringLiteral("}"));
    if (!soundTrack.isEmpty()) {
        Line(6, QStringLiteral("var track = new Audio(") + ScriptString(soundTrack) + QStringLiteral(");"));
        Line(6, QStringLiteral("track.loop = true;"));
        // Can be called any number of times: a track already playing is left alone, and a start
        // the browser refuses is swallowed and tried again at the next call.
        Line(6, QStringLiteral("function Track() {"));
        Line(9, QStringLiteral("if (track.paused)"));
        Line(12, QStringLiteral("track.play().catch(function () {});"));
        Line(6, QStringLiteral("}"));
        Line(6, QStringLiteral("addEventListener(\"load\", Track);"));
    } else {
        // An empty function lets the listener below call Track with or without a sound track.
        Line(6, QStringLiteral("function Track() {}"));
    }
    Line(6, QStringLiteral("addEventListener(\"message\", function (e) {"));
    Line(9, QStringLiteral("var d = e.data;"));
    // A message can carry any value, and null also has the type "object", hence both tests.
    Line(9, QStringLiteral("if (!d || typeof d !== \"object\")"));
    Line(12, QStringLiteral("return;"));
    Line(9, QStringLiteral("if (d.traccia === true) {"));
    Line(12, QStringLiteral("Track();"));
    Line(9, QStringLiteral("} else if (Nostro(d.pagina)) {"));
    // Only node pages directly in the site's folder enter the trail, and a page reloaded in place
    // is not entered twice.
    Line(12, QStringLiteral("if (/^nodo[0-9]{4}\\.htm$/.test(d.pagina.slice(base.length)) && trail[trail.length - 1] !== d.pagina)"));
    Line(15, QStringLiteral("trail.push(d.pagina);"));
    Line(9, QStringLiteral("} else if (d.indietro === true) {"));
    Line(12, QStringLiteral("var frame = frames[\"nodo\"];"));
    // With nodes 1, 2, 3 in the trail, the first pop drops 3 and the second takes 2 for the frame.
    // Page 2 then reports itself as it loads and is entered again, leaving 1, 2.
    Line(12, QStringLiteral("if (trail.length > 1) {"));
    Line(15, QStringLiteral("trail.pop();"));
    Line(15, QStringLiteral("frame.location.href = trail.pop();"));
    // With one node left, only a request from the node frame itself is answered, by loading that
    // node again; this leads back from a page there that is not in the trail. Using replace adds
    // no entry to the browser's history.
    Line(12, QStringLiteral("} else if (trail.length === 1 && e.source === frame) {"));
    Line(15, QStringLiteral("frame.location.replace(trail[0]);"));
    Line(12, QStringLiteral("}"));
    Line(9, QStringLiteral("} else if (Nostro(d.suono)) {"));
    Line(12, QStringLiteral("Track();"));
    Line(12, QStringLiteral("new Audio(d.suono).play().catch(function () {});"));
    Line(9, QStringLiteral("}"));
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
    // The conversion happens only here, so characters outside Windows-1252 must already be
    // character references in the text.
    file.Write(platform::ToAnsi(m_text));
    file.Commit();
}

} // namespace builder
