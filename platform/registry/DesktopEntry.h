#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The text of a desktop entry file (a program, a link or a menu folder), with
// its values escaped by the Desktop Entry rules: a program's arguments quoted
// where they hold reserved characters, so that each reaches the program as
// one argument, blanks, quotes and dollars included.
namespace platform::registry {

class DesktopEntry
{
public:
    enum class Type { Application, Link, Directory };

    explicit DesktopEntry(Type type);

    // The name shown; control characters become blanks.
    void setName(const QString& name) { m_name = name; }
    // The program (a host path) and its arguments; a field code such as "%f"
    // goes after them as it stands.
    void setExec(const QString& program, const QStringList& arguments, const QString& fieldCode = QString());
    void setWorkingFolder(const QString& hostFolder) { m_path = hostFolder; }
    void setIcon(const QString& icon) { m_icon = icon; }
    void setUrl(const QString& url) { m_url = url; }
    void setMimeTypes(const QStringList& types) { m_mimeTypes = types; }
    void setNoDisplay(bool noDisplay) { m_noDisplay = noDisplay; }

    // UTF-8 text. Throws platform::Error when the program, an argument or the
    // working folder holds a control character, which no entry can carry.
    QByteArray Text() const;

    // One argument of a command, quoted when it must be, and with "%" doubled.
    static QString QuoteArgument(const QString& argument);
    // A value escaped for the file (backslash, line breaks, tabs, a leading
    // blank).
    static QString EscapeValue(const QString& value);
    // The items of a list value ("a;b;") of an entry's text, or of none.
    static QStringList ListValue(const QByteArray& text, const QString& key);

private:
    Type m_type;
    QString m_name;
    QString m_program;
    QStringList m_arguments;
    QString m_fieldCode;
    QString m_path;
    QString m_icon;
    QString m_url;
    QStringList m_mimeTypes;
    bool m_noDisplay = false;
};

} // namespace platform::registry
