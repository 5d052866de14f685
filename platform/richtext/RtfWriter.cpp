#include "platform/richtext/RtfWriter.h"

#include "platform/core/Ansi.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/TextAttributes.h"

#include <QHash>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextCursor>
#include <QTextImageFormat>
#include <QTextList>
#include <QTextTable>
#include <algorithm>
#include <utility>

namespace platform::richtext {

namespace {

class Writer
{
public:
    Writer(const QTextDocument& document, RtfWriter::Flavour flavour)
        : m_doc(document), m_atx(flavour == RtfWriter::Flavour::Atx)
    {
        for (quint32 c : BaseColors())
            m_colors.append(c);
    }

    QByteArray Run(int from, int to)
    {
        const int end = m_doc.characterCount() - 1;
        if (to < 0 || to > end)
            to = end;
        from = std::clamp(from, 0, to);
        QByteArray body;
        QTextBlock block = m_doc.findBlock(from);
        bool first = true;
        bool afterTable = false;
        while (block.isValid()) {
            if (!first && block.position() > to)
                break;
            if (QTextTable* table = QTextCursor(block).currentTable()) {
                // A table is written whole, and the paragraph behind it needs no \par.
                if (!first && !afterTable)
                    body += "\\par\r\n";
                body += Table(*table, from, to);
                first = false;
                afterTable = true;
                if (table->lastPosition() >= to)
                    break;
                block = m_doc.findBlock(table->lastPosition() + 1);
                continue;
            }
            if (afterTable) {
                afterTable = false;
                if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    body += "\\page ";
            } else if (!first) {
                body += "\\par\r\n";
                if (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                    body += "\\page ";
            } else if (block.position() >= from
                       && (block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                       && block.position() > 0) {
                body += "\\page ";
            }
            first = false;
            body += Block(block, from, to, false);
            if (block.position() + block.length() - 1 >= to)
                break;
            block = block.next();
        }
        body += "\\par\r\n";

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
        const qreal step = m_doc.defaultTextOption().tabStopDistance();
        out += "\\deftab" + QByteArray::number(UnitsToTwips(step > 0 ? step : 48));
        out += "\r\n{\\fonttbl";
        if (m_fonts.isEmpty())
            FontIndex(m_doc.defaultFont().family(), 0);
        for (int i = 0; i < m_fontList.size(); ++i) {
            static const char* families[] = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech"};
            out += "{\\f" + QByteArray::number(i) + "\\" + families[std::clamp(m_fontFamilies[i], 0, 6)]
                + "\\fcharset0 " + Escape(m_fontList[i]) + ";}";
        }
        out += "}\r\n{\\colortbl";
        for (quint32 c : m_colors)
            out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF)
                + "\\blue" + QByteArray::number((c >> 16) & 0xFF) + ";";
        out += "}\r\n";
        if (m_atx)
            out += "{\\*\\atxversion1}";
        out += "\\viewkind4\\uc1\r\n";
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    // A paragraph: its list number, formats and runs, without the closing \par.
    QByteArray Block(const QTextBlock& block, int from, int to, bool inTable)
    {
        QByteArray out;
        QTextList* list = block.textList();
        if (list)
            out += "{\\pntext " + ListMarker(*list, block) + "\\tab}";
        QByteArray paragraph = Paragraph(block.blockFormat());
        if (inTable)
            paragraph.insert(5, "\\intbl"); // behind "\\pard"
        out += paragraph;
        if (list)
            out += ListWords(*list);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fs = fragment.position();
            const int fe = fs + fragment.length();
            const int s = std::max(fs, from), e = std::min(fe, to);
            if (s >= e)
                continue;
            out += Run(fragment.text().mid(s - fs, e - s), fragment.charFormat());
        }
        return out;
    }

    static bool IsBullet(QTextListFormat::Style style)
    {
        return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare;
    }

    // The bullet of a list as written: the file's own or the round one.
    static QByteArray BulletOf(const QTextListFormat& lf)
    {
        const QString own = lf.stringProperty(ListBulletText);
        return own.isEmpty() ? QByteArray("\\bullet") : Escape(own.left(1));
    }

    static int StartOf(const QTextListFormat& lf)
    {
        return lf.hasProperty(ListStartAt) ? lf.intProperty(ListStartAt) : 1;
    }

    // The number as a word processor shows it; Qt's own item text always
    // counts from 1.
    static QString NumberText(QTextListFormat::Style style, int n)
    {
        if (n <= 0 || style == QTextListFormat::ListDecimal)
            return QString::number(n);
        if (style == QTextListFormat::ListLowerAlpha || style == QTextListFormat::ListUpperAlpha) {
            QString text;
            for (int v = n; v > 0; v = (v - 1) / 26)
                text.prepend(QChar(u'a' + (v - 1) % 26));
            return style == QTextListFormat::ListUpperAlpha ? text.toUpper() : text;
        }
        static const std::pair<int, const char*> numerals[] = {
            {1000, "m"}, {900, "cm"}, {500, "d"}, {400, "cd"}, {100, "c"}, {90, "xc"}, {50, "l"},
            {40, "xl"}, {10, "x"}, {9, "ix"}, {5, "v"}, {4, "iv"}, {1, "i"}};
        QString text;
        int v = std::min(n, 3999);
        for (const auto& [value, numeral] : numerals)
            for (; v >= value; v -= value)
                text += QLatin1String(numeral);
        return style == QTextListFormat::ListUpperRoman ? text.toUpper() : text;
    }

    QByteArray ListMarker(const QTextList& list, const QTextBlock& block)
    {
        const QTextListFormat lf = list.format();
        if (IsBullet(lf.style()))
            return BulletOf(lf);
        return Escape(NumberText(lf.style(), StartOf(lf) + list.itemNumber(block)) + QLatin1Char('.'));
    }

    // The old numbering words every reader knows, with the level in \ilvl.
    static QByteArray ListWords(const QTextList& list)
    {
        const QTextListFormat lf = list.format();
        const int level = std::clamp(lf.indent() - 1, 0, 8);
        QByteArray out = Num("fi", -360) + Num("li", 720 * (level + 1)) + Num("ilvl", level) + "{\\*\\pn";
        switch (lf.style()) {
        case QTextListFormat::ListUpperRoman: out += "\\pnlvlbody\\pnucrm"; break;
        case QTextListFormat::ListLowerRoman: out += "\\pnlvlbody\\pnlcrm"; break;
        case QTextListFormat::ListUpperAlpha: out += "\\pnlvlbody\\pnucltr"; break;
        case QTextListFormat::ListLowerAlpha: out += "\\pnlvlbody\\pnlcltr"; break;
        case QTextListFormat::ListDecimal: out += "\\pnlvlbody\\pndec"; break;
        default: out += "\\pnlvlblt"; break;
        }
        out += Num("pnstart", StartOf(lf)) + "\\pnindent360";
        return out + (IsBullet(lf.style()) ? "{\\pntxtb " + BulletOf(lf) + "}}" : QByteArray("{\\pntxta .}}"));
    }

    // A table as rows: the cell boundaries in twips, then each cell's paragraphs.
    QByteArray Table(const QTextTable& table, int from, int to)
    {
        const QTextTableFormat tf = table.format();
        const int columns = table.columns();
        QList<int> widths;
        const QVariantList stored = tf.property(CellWidthsTw).toList();
        const QList<QTextLength> lengths = tf.columnWidthConstraints();
        for (int c = 0; c < columns; ++c) {
            int width = 0;
            if (stored.size() == columns)
                width = stored[c].toInt();
            else if (c < lengths.size() && lengths[c].type() == QTextLength::FixedLength)
                width = UnitsToTwips(lengths[c].rawValue());
            widths.append(width > 0 ? width : 9000 / columns);
        }
        QByteArray out;
        for (int r = 0; r < table.rows(); ++r) {
            out += "\\trowd" + Num("trgaph", UnitsToTwips(tf.cellPadding()));
            int right = 0;
            for (int c = 0; c < columns; ++c) {
                int code = table.cellAt(r, c).format().intProperty(CellBorderCode);
                if (!code && tf.border() > 0)
                    code = MakeBorder(15, 0, 0);
                int sides, line, shadow;
                GetBorder(code, sides, line, shadow);
                static const char* sideWords[] = {"\\clbrdrl", "\\clbrdrr", "\\clbrdrt", "\\clbrdrb"};
                static const char* lineWords[] = {"\\brdrs", "\\brdrth", "\\brdrdb"};
                for (int i = 0; i < 4; ++i)
                    if (sides & (1 << i))
                        out += QByteArray(sideWords[i]) + lineWords[line] + "\\brdrw15";
                right += widths[c];
                out += Num("cellx", right);
            }
            out += "\r\n";
            for (int c = 0; c < columns; ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                bool firstInCell = true;
                for (auto it = cell.begin(); !it.atEnd(); ++it) {
                    if (!it.currentBlock().isValid())
                        continue; // a table nested in the cell
                    if (!firstInCell)
                        out += "\\par\r\n";
                    firstInCell = false;
                    out += Block(it.currentBlock(), from, to, true);
                }
                if (firstInCell)
                    out += "\\pard\\intbl ";
                out += "\\cell ";
            }
            out += "\\row\r\n";
        }
        return out;
    }

    int FontIndex(const QString& name, int family)
    {
        auto it = m_fonts.constFind(name);
        if (it != m_fonts.constEnd())
            return it.value();
        const int index = int(m_fontList.size());
        m_fonts.insert(name, index);
        m_fontList.append(name);
        m_fontFamilies.append(family);
        return index;
    }

    int ColorIndex(const QColor& color)
    {
        const quint32 bgr = BgrFromColor(color);
        const int i = int(m_colors.indexOf(bgr));
        if (i >= 0)
            return i;
        m_colors.append(bgr);
        return int(m_colors.size() - 1);
    }

    static QByteArray Num(const char* word, int value)
    {
        return QByteArray("\\") + word + QByteArray::number(value);
    }

    QByteArray Paragraph(const QTextBlockFormat& bf)
    {
        QByteArray out = "\\pard";
        static const char* align[] = {"\\ql", "\\qr", "\\qc", "\\qj"};
        if (int a = AlignmentCode(bf))
            out += align[a];
        const struct { Indent which; const char* word; } indents[] = {
            {Indent::FirstLine, "fi"}, {Indent::Left, "li"}, {Indent::Right, "ri"},
            {Indent::Before, "sb"}, {Indent::After, "sa"},
        };
        for (const auto& i : indents)
            if (int tw = IndentTwips(bf, i.which))
                out += Num(i.word, tw);
        if (int sl = bf.intProperty(LineSpacingTw))
            out += Num("sl", sl) + Num("slmult", bf.boolProperty(LineSpacingMultiple) ? 1 : 0);
        for (const TabStop& tab : TabStops(bf)) {
            static const char* kinds[] = {"", "\\tqc", "\\tqr", "\\tqdec"};
            out += kinds[std::clamp(tab.kind, 0, 3)] + Num("tx", tab.twips);
        }
        int sides, line, shadow;
        GetBorder(bf.intProperty(BorderCode), sides, line, shadow);
        static const char* sideWords[] = {"\\brdrl", "\\brdrr", "\\brdrt", "\\brdrb"};
        static const char* lineWords[] = {"\\brdrs", "\\brdrth", "\\brdrdb"};
        for (int i = 0; i < 4; ++i)
            if (sides & (1 << i))
                out += QByteArray(sideWords[i]) + lineWords[line] + (shadow ? "\\brdrsh" : "") + "\\brdrw15";
        return out + ' ';
    }

    QByteArray Run(const QString& text, const QTextCharFormat& cf)
    {
        QByteArray out = "{";
        QStringList families = cf.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? m_doc.defaultFont().family() : families.first();
        out += Num("f", FontIndex(family, cf.intProperty(FontFamilyCode)));
        out += Num("fs", qRound(PointSize(cf) * 2));
        if (cf.fontWeight() >= QFont::DemiBold) out += "\\b";
        if (cf.fontItalic()) out += "\\i";
        if (cf.fontStrikeOut()) out += "\\strike";
        int kind, dbl, colour;
        GetUnderline(Underline(cf), kind, dbl, colour);
        if (kind) {
            static const char* words[] = {"", "\\ul", "\\uldash", "\\uld", "\\uldashd", "\\uldashdd"};
            out += (kind == 1 && dbl) ? "\\uldb" : words[kind];
            if (colour)
                out += Num("ulc", colour);
            else if (cf.hasProperty(QTextFormat::TextUnderlineColor))
                out += Num("ulc", ColorIndex(cf.underlineColor()));
            if (dbl && kind != 1)
                out += "{\\*\\atxul" + QByteArray::number(Underline(cf)) + "}";
        }
        if (cf.hasProperty(QTextFormat::ForegroundBrush))
            out += Num("cf", ColorIndex(cf.foreground().color()));
        if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
            out += Num("highlight", ColorIndex(cf.background().color()));
        if (int step = SubSup(cf))
            out += step > 0 ? Num("up", step) : Num("dn", -step);
        if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript) out += "\\super";
        if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript) out += "\\sub";
        if (int width = cf.intProperty(FontWidthPct))
            out += Num("charscalex", width);
        if (int shadow = cf.intProperty(ShadowCode))
            out += "\\shad{\\*\\atxshadow" + QByteArray::number(shadow) + "}";
        if (m_atx) {
            if (int tag = cf.intProperty(HTag))
                out += "{\\*\\atxhtag" + QByteArray::number(tag) + "}";
            if (int tag = cf.intProperty(NTag))
                out += "{\\*\\atxntag" + QByteArray::number(tag) + "}";
        }
        if (!out.endsWith('}'))
            out += ' ';
        if (cf.isImageFormat()) {
            Picture picture;
            if (PictureOf(cf.toImageFormat(), picture))
                for (int i = 0; i < text.size(); ++i)
                    out += PictureGroup(picture);
        } else {
            out += Escape(text);
        }
        return out + '}';
    }

    static QByteArray PictureGroup(const Picture& picture)
    {
        QByteArray out = "{\\pict";
        switch (picture.kind) {
        case PictureKind::Png: out += "\\pngblip"; break;
        case PictureKind::Jpeg: out += "\\jpegblip"; break;
        case PictureKind::Dib: out += "\\dibitmap0"; break;
        case PictureKind::Wmf: out += "\\wmetafile8"; break;
        case PictureKind::Emf: out += "\\emfblip"; break;
        case PictureKind::Bitmap:
            out += "\\wbitmap0" + Num("picw", picture.pixels.width()) + Num("pich", picture.pixels.height())
                + Num("wbmbitspixel", picture.bitsPerPixel) + "\\wbmplanes1"
                + Num("wbmwidthbytes", picture.widthBytes);
            break;
        }
        if (picture.goalTwips.width() > 0 && picture.goalTwips.height() > 0)
            out += Num("picwgoal", picture.goalTwips.width()) + Num("pichgoal", picture.goalTwips.height());
        out += "\r\n";
        const QByteArray hex = picture.bytes.toHex();
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + "\r\n";
        return out + '}';
    }

    static QByteArray Escape(const QString& text)
    {
        QByteArray out;
        out.reserve(text.size() + 8);
        for (QChar c : text) {
            const char16_t u = c.unicode();
            if (u == '\\' || u == '{' || u == '}') {
                out += '\\';
                out += char(u);
            } else if (u == '\t') {
                out += "\\tab ";
            } else if (u == QChar::LineSeparator || u == '\v') {
                out += "\\line ";
            } else if (u == 0xA0) {
                out += "\\~";
            } else if (u == QChar::ObjectReplacementCharacter) {
                // an object we cannot write
            } else if (u >= 0x20 && u < 0x80) {
                out += char(u);
            } else if (u < 0x20) {
                // control characters have no place in the text
            } else {
                const char b = platform::AnsiByte(c);
                if (b != '?') {
                    out += "\\'" + QByteArray::number(uchar(b), 16).rightJustified(2, '0');
                } else {
                    out += "\\u" + QByteArray::number(qint16(u)) + '?';
                }
            }
        }
        return out;
    }

    const QTextDocument& m_doc;
    bool m_atx;
    QHash<QString, int> m_fonts;
    QStringList m_fontList;
    QList<int> m_fontFamilies;
    QList<quint32> m_colors;
};

} // namespace

QByteArray RtfWriter::Write(const QTextDocument& document, Flavour flavour, int from, int to)
{
    Writer writer(document, flavour);
    return writer.Run(from, to);
}

} // namespace platform::richtext
