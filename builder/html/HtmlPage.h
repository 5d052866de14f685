#pragma once

#include <QString>

// One page of the HTML export, built in memory: lines ended by CR LF, with
// the indentation of three, six or nine blanks the pages use, written whole
// as Windows-1252 text.
namespace builder {

class HtmlPage
{
public:
    static const QString kLineEnd;
    // The generator line of every page's head.
    static const QString kGenerator;

    // Text of a document for an element or an attribute value: the markup
    // characters as entities, characters that Windows-1252 cannot hold as
    // character references. Every text a document gives goes through it.
    static QString Escaped(const QString& text);
    // A name of the export's folder for an HREF or SRC attribute, escaped,
    // and never read as an address with a scheme of its own ("javascript:"):
    // such a name is made relative with "./".
    static QString Reference(const QString& name);

    // The head every page but the index and back pages opens with.
    void Head();
    void Line(const QString& text);
    void Line(int blanks, const QString& text);
    // Text as it is, with no line end.
    void Raw(const QString& text) { m_text += text; }

    const QString& Text() const { return m_text; }
    // Writes the page over any file of that name (not through a temporary
    // file: pages are output the next export writes again); throws
    // platform::Error naming the suite path.
    void Write(const QString& hostPath, const QString& suitePath) const;

private:
    QString m_text;
};

} // namespace builder
