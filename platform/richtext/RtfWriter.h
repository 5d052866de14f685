#pragma once

#include <QByteArray>

class QTextDocument;

// Writes a text as Rich Text Format: what RtfReader reads comes back the same,
// including the attributes Qt does not draw (borders, two-sided shadows,
// underline kinds and colours, raise and lowering). The ".atx" flavour adds
// the hypertext and named tags in ignorable destinations of our own, so any
// RTF reader still opens it as plain formatted text.
namespace platform::richtext {

class RtfWriter
{
public:
    enum class Flavour { Rtf, Atx };

    // The characters from..to (positions of the document) of the paragraphs
    // they touch; to < 0 for the end of the text.
    static QByteArray Write(const QTextDocument& document, Flavour flavour, int from = 0,
                            int to = -1);
};

} // namespace platform::richtext
