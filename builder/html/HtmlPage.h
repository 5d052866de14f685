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
    // A name of the export's folder (its folders separated by "/" or a backslash)
    // as the address an HREF or SRC gives it: relative, its folders
    // separated by "/", and every byte of its UTF-8 form but letters,
    // digits, "-", ".", "_" and "~" percent-encoded, so that a blank, an
    // accent, "#", "%", "&", a quote or a ":" stays part of the name. ASCII
    // alone, with nothing the markup or a script string would read.
    static QString Reference(const QString& name);
    // The same address as a string of a script, in double quotes.
    static QString ScriptString(const QString& name);

    // The lines every page opens with: the doctype, the generator, the
    // character set and the title (text of the document, escaped here).
    void Opening(const QString& title);
    // The head every page but the index and back pages opens with: Opening,
    // and the script whose Suona(file, follow) plays a sound of the export
    // (in the entry page, which the frames leave in place, or in the page
    // itself when it stands alone) and gives back follow; whose Indietro()
    // asks the entry page for the node shown before (see PlayerScript); which
    // tells the entry page each page shown and the reader's first click or
    // key.
    void Head(const QString& title);
    // The entry page's script. It keeps the trail of the node pages shown
    // in its frame "nodo" and goes back along it when asked (on the first
    // node, nowhere); it plays the sounds the other pages ask for, and, with
    // a sound track (a name in the folder, or ""), plays the track in a loop
    // from the first moment the browser lets it: at once when it does, else
    // with the reader's first click or key in any page of the site. It
    // heeds only addresses of the site's folder.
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
