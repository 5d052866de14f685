/*
 * Turns fields stored by setters into the text of a desktop entry, and reads a list value back out
 * of such a text. Nothing is checked when a field is set: Text() validates, quotes and escapes at
 * the end, so a bad command shows up there as an exception. A command goes through two layers in a
 * fixed order, QuoteArgument for each word and then EscapeValue for the joined line.
 */
#include "platform/registry/DesktopEntry.h"

#include "platform/core/Error.h"

#include <algorithm>

namespace platform::registry {

namespace {

bool HasControl(const QString& text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.category() == QChar::Other_Control; });
}

// Refuses the text instead of blanking it as Text() does with the name: a changed character in a
// path or argument would make it mean something else.
void CheckCommandText(const QString& text)
{
    if (HasControl(text))
        throw Error(ErrorNumber::BadFileNameOrNumber,
                    QStringLiteral("Un comando non può contenere caratteri di controllo: ") + text.simplified());
}

QString TypeName(DesktopEntry::Type type)
{
    switch (type) {
    case DesktopEntry::Type::Application: return QStringLiteral("Application");
    case DesktopEntry::Type::Link: return QStringLiteral("Link");
    case DesktopEntry::Type::Directory: return QStringLiteral("Directory");
    }
    return QString();
}

} // namespace

DesktopEntry::DesktopEntry(Type type)
    : m_type(type)
{
}

void DesktopEntry::setExec(const QString& program, const QStringList& arguments, const QString& fieldCode)
{
    m_program = program;
    m_arguments = arguments;
    m_fieldCode = fieldCode;
}

// Quotes come only where needed: "a b$" becomes "a b\$" inside double quotes, while 100% becomes
// 100%% with none. An empty argument is quoted too, or it would vanish from the joined command.
QString DesktopEntry::QuoteArgument(const QString& argument)
{
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    const bool quote = argument.isEmpty()
                       || std::any_of(argument.cbegin(), argument.cend(), [](QChar c) { return reserved.contains(c); });
    QString out;
    for (const QChar c : argument) {
        if (c == QLatin1Char('%'))
            out += QLatin1String("%%");
        else if (quote && (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$') || c == QLatin1Char('\\')))
            out += QLatin1Char('\\') + QString(c);
        else
            out += c;
    }
    return quote ? QLatin1Char('"') + out + QLatin1Char('"') : out;
}

QString DesktopEntry::EscapeValue(const QString& value)
{
    QString out;
    // The position matters because a blank is escaped only at index 0. Backslashes added by
    // QuoteArgument are doubled here, so a dollar sign stands in the file as \\$ and a reader
    // undoes both layers in turn.
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == QLatin1Char('\\'))
            out += QLatin1String("\\\\");
        else if (c == QLatin1Char('\n'))
            out += QLatin1String("\\n");
        else if (c == QLatin1Char('\t'))
            out += QLatin1String("\\t");
        else if (c == QLatin1Char('\r'))
            out += QLatin1String("\\r");
        else if (c == QLatin1Char(' ') && i == 0)
            out += QLatin1String("\\s");
        else
            out += c;
    }
    return out;
}

QStringList DesktopEntry::ListValue(const QByteArray& text, const QString& key)
{
    // With the "=" included, "MimeType" does not match a longer key that starts the same way. The
    // first match in the group wins, and its items are returned as written, with no escape undone.
    const QString prefix = key + QLatin1Char('=');
    bool inEntry = false;
    for (const QString& line : QString::fromUtf8(text).split(QLatin1Char('\n'))) {
        if (line.startsWith(QLatin1Char('[')))
            inEntry = line.trimmed() == QLatin1String("[Desktop Entry]");
        else if (inEntry && line.startsWith(prefix))
            return line.mid(prefix.size()).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    }
    return {};
}

QByteArray DesktopEntry::Text() const
{
    QString name;
    for (const QChar c : m_name)
        name += c.category() == QChar::Other_Control ? QChar(QLatin1Char(' ')) : c;

    QString text = QStringLiteral("[Desktop Entry]\nVersion=1.0\nType=") + TypeName(m_type) + QLatin1Char('\n');
    text += QStringLiteral("Name=") + EscapeValue(name) + QLatin1Char('\n');
    // Without a program an application gets neither Exec nor Path; the other types ignore both
    // fields.
    if (m_type == Type::Application && !m_program.isEmpty()) {
        CheckCommandText(m_program);
        QStringList command{QuoteArgument(m_program)};
        for (const QString& argument : m_arguments) {
            CheckCommandText(argument);
            command.append(QuoteArgument(argument));
        }
        // Appended as it is, since QuoteArgument would turn "%f" into the literal "%%f".
        if (!m_fieldCode.isEmpty())
            command.append(m_fieldCode);
        text += QStringLiteral("Exec=") + EscapeValue(command.join(QLatin1Char(' '))) + QLatin1Char('\n');
        if (!m_path.isEmpty()) {
            CheckCommandText(m_path);
            text += QStringLiteral("Path=") + EscapeValue(m_path) + QLatin1Char('\n');
        }
    }
    if (m_type == Type::Link)
        text += QStringLiteral("URL=") + EscapeValue(m_url) + QLatin1Char('\n');
    if (!m_icon.isEmpty())
        text += QStringLiteral("Icon=") + EscapeValue(m_icon) + QLatin1Char('\n');
    // Each type ends with a semicolon, so two types give "a/b;c/d;"; ListValue skips the empty
    // part after the last one.
    if (m_type == Type::Application && !m_mimeTypes.isEmpty())
        text += QStringLiteral("MimeType=") + m_mimeTypes.join(QLatin1Char(';')) + QStringLiteral(";\n");
    if (m_noDisplay)
        text += QStringLiteral("NoDisplay=true\n");
    return text.toUtf8();
}

} // namespace platform::registry
