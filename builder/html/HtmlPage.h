#pragma once

#include <QString>

// One page of the HTML export, built in memory: lines ended by CR LF, with
// the indentation of three, six or nine blanks the pages use, written whole
// as Windows-1252 text, as its head says (kCharset).
namespace builder {

class HtmlPage
{
public:
    static const QString kLineEnd;
    // The generator line of every page's head, and the line that says how
    // the page is written.
    static const QString kGenerator;
    static const QString kCharset;

    // Text of a document for an element or an attribute value: the markup
    // characters as entities, characters that Windows-1252 cannot hold as
    // character references. Every text a document gives goes through it.
    static QString Escaped(const QString& text);
    // A name of the export's folder for an HREF or SRC attribute, escaped,
    // its folders separated by "/", and never read as an address with a
    // scheme of its own ("javascript:"): such a name is made relative with
    // "./".
    static QString Reference(const QString& name);
    // The same name as a string of a script, in double quotes: nothing in it
    // ends the string or the script, and it holds ASCII alone.
    static QString ScriptString(const QString& name);

    // The head every page but the index and back pages opens with: with the
    // script whose Suona(file, follow) plays a sound of the export (in the
    // entry page, which the frames leave in place, or in the page itself when
    // it stands alone) and gives back follow.
    void Head();
    // The entry page's script: it plays the sounds the other pages ask for,
    // and, with a sound track (a name in the folder, or ""), plays the track
    // in a loop from the first moment the browser lets it.
    void PlayerScript(const QString& soundTrack);
    void Line(const QString& text);
    void Line(int blanks, const QString& text);
    // Text as it is, with no line end.
    void Raw(const QString& text) { m_text += text; }

    const QString& Text() const { return m_text; }
    // Saves the page over any file of that name (platform::SaveFile, so
    // into the batch of files that stands); throws platform::Error naming
    // the suite path.
    void Write(const QString& hostPath, const QString& suitePath) const;

private:
    QString m_text;
};

} // namespace builder
