#include "builder/html/HtmlPage.h"

#include "platform/core/Ansi.h"
#include "platform/core/SaveFile.h"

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

void HtmlPage::Write(const QString& suitePath) const
{
    platform::WriteFileAtomically(suitePath, platform::ToAnsi(m_text));
}

} // namespace builder
