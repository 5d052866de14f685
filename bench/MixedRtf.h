#pragma once

#include <QByteArray>

// About 2 MB of RTF as texts of the suite are made: paragraphs with indents
// and spacing, two fonts, a colour, bold, italic, underline and accents.
// The benchmarks of the rich-text control and of the text editor read it.
inline QByteArray MixedRtf(qsizetype bytes = 2 * 1024 * 1024)
{
    QByteArray rtf = "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}{\\f1 Times New Roman;}}"
                     "{\\colortbl;\\red255\\green0\\blue0;}\n";
    int paragraph = 0;
    while (rtf.size() < bytes) {
        rtf += "\\pard\\li" + QByteArray::number(paragraph % 5 * 100) + "\\sb60\\sa60 {\\f0\\fs20 Testo normale con }"
               "{\\b\\cf1 grassetto rosso} {\\i\\f1 corsivo \\'e8} {\\ul sottolineato} e ancora parole.\\par\n";
        ++paragraph;
    }
    rtf += "}";
    return rtf;
}
