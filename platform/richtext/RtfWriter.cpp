/*
 * Turns a text document, or a range of its characters, into RTF bytes. Write() makes one Writer
 * for each call, and its Run() puts the file together: Body() walks the paragraphs and top-level
 * tables, Table() and Block() write these, and the overload of Run() for fragments writes formats
 * and characters. Fonts and colours get their numbers while that content is written, so the body
 * and the headers and footers are built first and the font and colour tables, which stand ahead of
 * them in the file, are put out afterwards.
 */
#include "platform/richtext/RtfWriter.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfReader.h"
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

// The table of the text a paragraph is in, around any table it is nested in.
QTextTable* OutermostTable(const QTextBlock& block)
{
    QTextTable* table = QTextCursor(block).currentTable();
    // currentTable() gives the innermost table. The walk goes up through the parent frames and
    // keeps the last table it meets; the root frame has no parent and ends it.
    for (QTextFrame* frame = table; frame && frame->parentFrame(); frame = frame->parentFrame())
        if (auto* outer = qobject_cast<QTextTable*>(frame))
            table = outer;
    return table;
}

// Holds the state of one write: the font and colour tables that grow as runs and borders ask for
// numbers. The methods below Run(from, to) take the document as an argument where they need it,
// because headers and footers are documents of their own that share these tables.
class Writer
{
public:
    Writer(const QTextDocument& document, RtfWriter::Flavour flavour)
        : m_doc(document), m_atx(flavour == RtfWriter::Flavour::Atx)
    {
        // The base colours come first, so their numbers are the same in each file. Underlines rely
        // on this: their colour number goes out as it is, without a search in the table.
        for (quint32 c : BaseColors())
            m_colors.append(c);
    }

    QByteArray Run(int from, int to)
    {
        // characterCount() includes the closing paragraph mark, so an empty document has an end of
        // 0. A negative `to` means up to the end, and a `from` behind `to` is pulled back to it,
        // which leaves an empty range.
        const int end = m_doc.characterCount() - 1;
        if (to < 0 || to > end)
            to = end;
        from = std::clamp(from, 0, to);
        // Must come before the font and colour tables are written below, since it fills them; the
        // same goes for Section().
        const QByteArray body = Body(m_doc, from, to);

        // The page and the headers and footers go with the whole text only.
        QByteArray section;
        const bool whole = from == 0 && to == end;
        const PageParts parts = PagePartsOf(m_doc);
        if (!parts.isEmpty() && whole)
            section = Section(parts);
        const QByteArray page = whole ? Page(TextWidthOf(m_doc)) : QByteArray();

        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0";
        const qreal step = m_doc.defaultTextOption().tabStopDistance();
        out += "\\deftab" + QByteArray::number(UnitsToTwips(step > 0 ? step : 48));
        out += "\r\n{\\fonttbl";
        // Without a single run no font has been asked for, but \deff0 still needs a font 0 to
        // refer to.
        if (m_fonts.isEmpty())
            FontIndex(m_doc.defaultFont().family(), 0);
        for (int i = 0; i < m_fontList.size(); ++i) {
            static const char* families[] = {"fnil", "froman", "fswiss", "fmodern", "fscript", "fdecor", "ftech"};
            // The name is escaped like text, so that a brace or a backslash in it can't break the
            // font table.
            out += "{\\f" + QByteArray::number(i) + "\\" + families[std::clamp(m_fontFamilies[i], 0, 6)]
                + "\\fcharset0 " + Escape(m_fontList[i]) + ";}";
        }
        out += "}\r\n{\\colortbl";
        // Red is in the lowest byte: 0xFF8000 is written as red 0, green 128, blue 255. The
        // position in the list is the number the runs use, so the order must stay as it is.
        for (quint32 c : m_colors)
            out += "\\red" + QByteArray::number(c & 0xFF) + "\\green" + QByteArray::number((c >> 8) & 0xFF)
                + "\\blue" + QByteArray::number((c >> 16) & 0xFF) + ";";
        out += "}\r\n";
        if (m_atx)
            out += "{\\*\\atxversion1}";
        out += page;
        out += "\\viewkind4\\uc1\r\n";
        out += section;
        out += body;
        out += "}\r\n";
        return out;
    }

private:
    // The paragraphs and tables of characters from..to of a text.
    QByteArray Body(const QTextDocument& doc, int from, int to)
    {
        // `first` is true until something is written. `afterTable` says that the last thing
        // written was a table, whose \row has already ended it, so that no \par is due.
        QByteArray body;
        QTextBlock block = doc.findBlock(from);
        bool first = true;
        bool afterTable = false;
        while (block.isValid()) {
            // A paragraph that starts exactly at `to` still counts: for "Ab" and "Cd", the range 0
            // to 3 takes in the first paragraph mark, and the second paragraph follows with its
            // formats but no characters.
            if (!first && block.position() > to)
                break;
            if (QTextTable* table = OutermostTable(block)) {
                // A table is written whole, and the paragraph behind it needs no \par.
                if (!first && !afterTable)
                    body += "\\par\r\n";
                body += Table(doc, *table, from, to);
                first = false;
                afterTable = true;
                // Leaves the loop with `afterTable` set, which keeps the closing \par away.
                if (table->lastPosition() >= to)
                    break;
                block = doc.findBlock(table->lastPosition() + 1);
                // The empty paragraph Qt keeps right behind a table, and shows
                // without height, is no paragraph of the text.
                if (block.length() == 1) {
                    if (block.position() >= to)
                        break;
                    // `afterTable` stays set over the skipped paragraph, so whatever comes next
                    // gets no \par ahead of it.
                    block = block.next();
                }
                continue;
            }
            const bool pageBreak = block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore;
            if (afterTable) {
                afterTable = false;
                if (pageBreak)
                    body += "\\page ";
            } else if (!first) {
                // The mark of a paragraph is written when the next one starts; the last paragraph
                // gets its own behind the loop.
                body += "\\par\r\n";
                if (pageBreak)
                    body += "\\page ";
            } else if (block.position() >= from && pageBreak && block.position() > 0) {
                // The first paragraph written keeps its page break if the range takes it from its
                // start, except at the very start of the document, where there is no page before
                // it.
                body += "\\page ";
            }
            first = false;
            body += Block(doc, block, from, to);
            // This is the position of the paragraph's own mark. A range that ends at or before it
            // needs nothing from the next paragraph.
            if (block.position() + block.length() - 1 >= to)
                break;
            block = block.next();
        }
        // A text that ends with a table ends with its last row.
        if (!afterTable)
            body += "\\par\r\n";
        return body;
    }

    // The page that holds lines of that width: A4 paper with margins of
    // 2 cm, or wider paper for a wider text; nothing for a text without a
    // width of its own.
    static QByteArray Page(int textWidth)
    {
        if (textWidth <= 0)
            return {};
        constexpr int kMargin = 1134;
        // The left margin is fixed and the right one takes up the rest. A width of 5000 leaves the
        // paper at 11906 and gives a right margin of 5772; a width of 12000 widens the paper to
        // 14268, with 1134 on both sides.
        const int paper = std::max(11906, textWidth + 2 * kMargin);
        return Num("paperw", paper) + Num("margl", kMargin) + Num("margr", paper - kMargin - textWidth) + "\r\n";
    }

    // The section words with the headers and footers, which share the
    // text's tables of fonts and colours.
    QByteArray Section(const PageParts& parts)
    {
        QByteArray out = parts.facingPages ? "\\facingp" : "";
        out += "\\sectd";
        if (parts.titlePage)
            out += "\\titlepg";
        out += Num("headery", parts.headerY) + Num("footery", parts.footerY) + "\r\n";
        for (auto it = parts.parts.constBegin(); it != parts.parts.constEnd(); ++it) {
            // Each part is stored as RTF with font and colour numbers of its own. It is read into
            // a document and written again through Body(), so that its numbers refer to the tables
            // of this file.
            QTextDocument part;
            QTextCursor cursor(&part);
            try {
                // A part that can't be read is left out, and the rest of the file is still
                // written.
                RtfReader::ReadDocument(it.value().toByteArray(), cursor);
            } catch (const platform::Error&) {
                continue;
            }
            out += "{\\" + it.key().toLatin1() + ' ' + Body(part, 0, part.characterCount() - 1) + "}\r\n";
        }
        return out;
    }

    // A paragraph: its list number, formats and runs, without the closing \par.
    // `inTable`: the words of the table depth of a paragraph in a cell.
    QByteArray Block(const QTextDocument& doc, const QTextBlock& block, int from, int to,
                     const QByteArray& inTable = {})
    {
        QByteArray out;
        QTextList* list = block.textList();
        if (list)
            out += "{\\pntext " + ListMarker(*list, block) + "\\tab}";
        QByteArray paragraph = Paragraph(block.blockFormat());
        // The words of the table depth must follow \pard, which resets the paragraph and would
        // undo them. "\pard" is five characters long.
        if (!inTable.isEmpty())
            paragraph.insert(5, inTable); // behind "\\pard"
        out += paragraph;
        // Comes behind the paragraph's formats, so the list's \fi and \li take the place of any
        // indents written there.
        if (list)
            out += ListWords(*list);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const int fs = fragment.position();
            const int fe = fs + fragment.length();
            // Cuts the fragment to the range: one at 10 to 20 with a range of 12 to 15 gives
            // mid(2, 3). Positions count from the start of the document, for fragments and range
            // alike.
            const int s = std::max(fs, from), e = std::min(fe, to);
            if (s >= e)
                continue;
            out += Run(doc, fragment.text().mid(s - fs, e - s), fragment.charFormat());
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
        // Of a bullet text of the file's own, the first character is used.
        const QString own = lf.stringProperty(ListBulletText);
        return own.isEmpty() ? QByteArray("\\bullet") : Escape(own.left(1));
    }

    static int StartOf(const QTextListFormat& lf)
    {
        // Asks whether the property is there, because a missing one would read as 0 and look like
        // a list that starts at 0.
        return lf.hasProperty(ListStartAt) ? lf.intProperty(ListStartAt) : 1;
    }

    // The marker as plain text for \pntext, which serves readers that don't number lists
    // themselves.
    QByteArray ListMarker(const QTextList& list, const QTextBlock& block)
    {
        if (IsBullet(list.format().style()))
            return BulletOf(list.format());
        return Escape(ListItemText(block));
    }

    // The old numbering words every reader knows, with the level in \ilvl.
    static QByteArray ListWords(const QTextList& list)
    {
        const QTextListFormat lf = list.format();
        // A list indent of 1 is level 0. An indent of 2 gives level 1 and \li1440, and \fi-360
        // puts the marker at 1080 twips.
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
        // Two braces close here: the group of the text around the number, and the \pn group opened
        // above.
        return out + (IsBullet(lf.style()) ? "{\\pntxtb " + BulletOf(lf) + "}}" : QByteArray("{\\pntxta .}}"));
    }

    // The widths of a table's columns in twips.
    static QList<int> ColumnWidths(const QTextTable& table)
    {
        const QTextTableFormat tf = table.format();
        const int columns = table.columns();
        QList<int> widths;
        const QVariantList stored = tf.property(CellWidthsTw).toList();
        const QList<QTextLength> lengths = tf.columnWidthConstraints();
        for (int c = 0; c < columns; ++c) {
            int width = 0;
            // Stored widths count only if there is one for each column. Otherwise fixed widths of
            // the table format are converted to twips.
            if (stored.size() == columns)
                width = stored[c].toInt();
            else if (c < lengths.size() && lengths[c].type() == QTextLength::FixedLength)
                width = UnitsToTwips(lengths[c].rawValue());
            // A column without a usable width gets an equal share of 9000 twips, so 3000 in a
            // table of three columns. A width of 0 would put two cell edges in the same place.
            widths.append(width > 0 ? width : 9000 / columns);
        }
        return widths;
    }

    // A row's definition: the cells' borders, merges and right edges.
    QByteArray RowDefinition(const QTextTable& table, int r, const QList<int>& widths)
    {
        const QTextTableFormat tf = table.format();
        QByteArray out = "\\trowd" + Num("trgaph", UnitsToTwips(tf.cellPadding()));
        int right = 0;
        // Runs over the columns of the grid, not over the cells: cellAt() returns the same merged
        // cell for each place it covers, and each place needs its own \cellx.
        for (int c = 0; c < table.columns(); ++c) {
            const QTextTableCell cell = table.cellAt(r, c);
            const QTextCharFormat format = cell.format();
            // A cell without a border code in a table with a border gets a line on all four sides:
            // 15 is the four side bits together.
            int code = format.intProperty(CellBorderCode);
            if (!code && tf.border() > 0)
                code = MakeBorder(15, 0, 0);
            static const char* const sideWords[] = {"\\clbrdrl", "\\clbrdrr", "\\clbrdrt", "\\clbrdrb"};
            out += BorderWords(code, format, sideWords);
            // A merged cell: the first of its rows and columns, and those merged into it.
            if (cell.rowSpan() > 1)
                out += cell.row() == r ? "\\clvmgf" : "\\clvmrg";
            // A cell that spans columns 1 to 3 gets \clmgf in column 1 and \clmrg in columns 2 and
            // 3.
            if (cell.columnSpan() > 1)
                out += cell.column() == c ? "\\clmgf" : "\\clmrg";
            // \cellx takes the right edge, not the width: columns of 2000 and 3000 twips give 2000
            // and 5000.
            right += widths[c];
            out += Num("cellx", right);
        }
        return out;
    }

    // A table as rows: each row's definition and its cells' paragraphs. A
    // table in a cell (level 2 and deeper) ends its cells and rows with the
    // nested words, its row definitions behind its cells, and gives readers
    // without nested tables no text of its own.
    QByteArray Table(const QTextDocument& doc, const QTextTable& table, int from, int to, int level = 1)
    {
        // All rows and cells are written whatever the range; from and to go on to Block(), which
        // leaves out the characters outside them, so a table that is partly in the range keeps its
        // shape.
        const QList<int> widths = ColumnWidths(table);
        const QByteArray inTable = level == 1 ? QByteArray("\\intbl") : "\\intbl" + Num("itap", level);
        QByteArray out;
        for (int r = 0; r < table.rows(); ++r) {
            if (level == 1)
                out += RowDefinition(table, r, widths) + "\r\n";
            for (int c = 0; c < table.columns(); ++c) {
                const QTextTableCell cell = table.cellAt(r, c);
                bool firstInCell = true;
                // A cell merged into another is written empty.
                if (cell.row() == r && cell.column() == c) {
                    bool afterTable = false;
                    for (auto it = cell.begin(); !it.atEnd(); ++it) {
                        if (const auto* inner = qobject_cast<const QTextTable*>(it.currentFrame())) {
                            if (!firstInCell)
                                out += "\\par\r\n";
                            // The inner table gets the next level, which changes its \itap and its
                            // cell and row words.
                            out += Table(doc, *inner, from, to, level + 1);
                            firstInCell = false;
                            afterTable = true;
                            continue;
                        }
                        // A child frame that is no table has no current block and is passed over.
                        if (!it.currentBlock().isValid())
                            continue;
                        // An inner table ends with its own row, so the paragraph behind it needs
                        // no \par first.
                        if (!firstInCell && !afterTable)
                            out += "\\par\r\n";
                        firstInCell = false;
                        afterTable = false;
                        out += Block(doc, it.currentBlock(), from, to, inTable);
                    }
                }
                // A cell needs a paragraph marked as in the table before its end word, even if
                // nothing is in it; this serves merged cells as well.
                if (firstInCell)
                    out += "\\pard" + inTable + ' ';
                out += level == 1 ? "\\cell " : "\\nestcell ";
            }
            if (level == 1)
                out += "\\row\r\n";
            else
                out += "{\\*\\nesttableprops" + RowDefinition(table, r, widths) + "\\nestrow}{\\nonesttables\\par}\r\n";
        }
        return out;
    }

    // Returns the number of a font and adds the font when it is new. The family code of the first
    // request stays; later ones with the same name don't change it.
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

    // Returns the number of a colour and adds it at the end when it is new, so that numbers
    // already written stay valid.
    int ColorIndex(const QColor& color)
    {
        const quint32 bgr = BgrFromColor(color);
        const int i = int(m_colors.indexOf(bgr));
        if (i >= 0)
            return i;
        m_colors.append(bgr);
        return int(m_colors.size() - 1);
    }

    // Adds no space behind the number. What follows must start with a backslash, a brace or a
    // space, or a digit would be read as part of the number.
    static QByteArray Num(const char* word, int value)
    {
        return QByteArray("\\") + word + QByteArray::number(value);
    }

    // \pard sets the paragraph back to its defaults, so values of 0 are left out here, and left
    // alignment, code 0, too.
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
            static const char* leaders[] = {"", "\\tldot", "\\tlmdot", "\\tlhyph", "\\tlul", "\\tlth", "\\tleq"};
            // The words for kind and leader come before \tx, as they apply to the tab stop that
            // follows them.
            out += QByteArray(kinds[std::clamp(tab.kind, 0, 3)]) + leaders[std::clamp(tab.leader, 0, 6)]
                + Num("tx", tab.twips);
        }
        static const char* const sideWords[] = {"\\brdrl", "\\brdrr", "\\brdrt", "\\brdrb"};
        out += BorderWords(bf.intProperty(BorderCode), bf, sideWords);
        // The space ends the last word, so that text right behind it isn't read as part of it.
        return out + ' ';
    }

    // The words of each side of a border: line, shadow, width and colour. A
    // thick line of a width of its own is a single line that wide.
    QByteArray BorderWords(int code, const QTextFormat& format, const char* const sideWords[4])
    {
        int sides, line, shadow;
        GetBorder(code, sides, line, shadow);
        const int width = format.intProperty(BorderWidthTw);
        QByteArray words;
        // \brdrth leaves the thickness to the word itself; from kThickBorderTwips on, the line is
        // written as a single one and \brdrw gives its thickness.
        if (line == 1 && width >= kThickBorderTwips)
            words = "\\brdrs";
        else
            words = line == 1 ? "\\brdrth" : line == 2 ? "\\brdrdb" : "\\brdrs";
        if (shadow)
            words += "\\brdrsh";
        words += Num("brdrw", width > 0 ? width : 15);
        if (format.hasProperty(BorderColor))
            words += Num("brdrcf", ColorIndex(ColorFromBgr(quint32(format.intProperty(BorderColor)))));
        QByteArray out;
        // Bit i belongs to the word at i, in the order left, right, top, bottom: sides of 5 gives
        // left and top. The sides share the same line, width and colour.
        for (int i = 0; i < 4; ++i)
            if (sides & (1 << i))
                out += sideWords[i] + words;
        return out;
    }

    // The underline word of a kind, double flag and variant.
    static QByteArray UnderlineWord(int kind, int dbl, int variant)
    {
        const bool thick = variant & UnderlineThick;
        switch (kind) {
        // RTF has one word for the whole look, so the first match wins: wave, then double, thick
        // and words only.
        case 1:
            if (variant & UnderlineWave)
                return dbl ? "\\ululdbwave" : thick ? "\\ulhwave" : "\\ulwave";
            if (dbl) return "\\uldb";
            if (thick) return "\\ulth";
            return (variant & UnderlineWordsOnly) ? "\\ulw" : "\\ul";
        case 2:
            if (variant & UnderlineLongDash)
                return thick ? "\\ulthldash" : "\\ulldash";
            return thick ? "\\ulthdash" : "\\uldash";
        case 3: return thick ? "\\ulthd" : "\\uld";
        case 4: return thick ? "\\ulthdashd" : "\\uldashd";
        // Takes any kind not listed, 0 included, so the caller must leave out text without an
        // underline.
        default: return thick ? "\\ulthdashdd" : "\\uldashdd";
        }
    }

    // Writes characters of one format in a group of their own. The closing brace ends the formats,
    // so no run has to switch off what the one before it switched on.
    QByteArray Run(const QTextDocument& doc, const QString& text, const QTextCharFormat& cf)
    {
        QByteArray out = "{";
        QStringList families = cf.fontFamilies().toStringList();
        const QString family = families.isEmpty() ? doc.defaultFont().family() : families.first();
        out += Num("f", FontIndex(family, cf.intProperty(FontFamilyCode)));
        // \fs counts in half points: 10.5 points become \fs21.
        out += Num("fs", qRound(PointSize(cf) * 2));
        if (cf.fontWeight() >= QFont::DemiBold) out += "\\b";
        if (cf.fontItalic()) out += "\\i";
        if (cf.boolProperty(DoubleStrike)) out += "\\striked1";
        else if (cf.fontStrikeOut()) out += "\\strike";
        if (cf.fontCapitalization() == QFont::SmallCaps) out += "\\scaps";
        else if (cf.fontCapitalization() == QFont::AllUppercase) out += "\\caps";
        int kind, dbl, colour;
        GetUnderline(Underline(cf), kind, dbl, colour);
        if (kind) {
            out += UnderlineWord(kind, dbl, UnderlineVariantOf(cf));
            // The automatic colour too, so that no reader carries a colour over.
            if (colour || !cf.hasProperty(QTextFormat::TextUnderlineColor))
                out += Num("ulc", colour);
            else
                out += Num("ulc", ColorIndex(cf.underlineColor()));
            // Only the solid and wavy lines have a double word here. For other kinds the full
            // underline code goes into a \* group, which readers that don't know it skip.
            if (dbl && kind != 1)
                out += "{\\*\\atxul" + QByteArray::number(Underline(cf)) + "}";
        }
        if (cf.hasProperty(QTextFormat::ForegroundBrush))
            out += Num("cf", ColorIndex(cf.foreground().color()));
        // A background with no brush is set but paints nothing, so it must not become a highlight.
        if (cf.hasProperty(QTextFormat::BackgroundBrush) && cf.background().style() != Qt::NoBrush)
            out += Num("highlight", ColorIndex(cf.background().color()));
        // The direction is in the word, so a step of -6 is written as \dn6.
        if (int step = SubSup(cf))
            out += step > 0 ? Num("up", step) : Num("dn", -step);
        if (cf.verticalAlignment() == QTextCharFormat::AlignSuperScript) out += "\\super";
        if (cf.verticalAlignment() == QTextCharFormat::AlignSubScript) out += "\\sub";
        if (int width = cf.intProperty(FontWidthPct))
            out += Num("charscalex", width);
        // \shad says just that there is a shadow; the \* group keeps its exact code.
        if (int shadow = cf.intProperty(ShadowCode))
            out += "\\shad{\\*\\atxshadow" + QByteArray::number(shadow) + "}";
        if (m_atx) {
            if (int tag = cf.intProperty(HTag))
                out += "{\\*\\atxhtag" + QByteArray::number(tag) + "}";
            if (int tag = cf.intProperty(NTag))
                out += "{\\*\\atxntag" + QByteArray::number(tag) + "}";
        }
        // The space ends the last control word: without it \f0 before the text "5" would read as
        // font 5. Behind a closing brace a space would be text itself, so none is added.
        if (!out.endsWith('}'))
            out += ' ';
        // Neighbouring pictures of the same format can share one fragment, with one character for
        // each, so the group is written once per character. An object's stored group goes out
        // unchanged in place of a picture.
        if (cf.isImageFormat()) {
            Picture picture;
            if (PictureOf(cf.toImageFormat(), picture))
                for (int i = 0; i < text.size(); ++i)
                    out += picture.objectGroup.isEmpty() ? PictureGroup(picture) : picture.objectGroup;
        } else if (cf.boolProperty(PageNumberField)) {
            // The characters in the document become the field's last result; the PAGE instruction
            // lets a reader work out the number anew.
            out += "{\\field{\\*\\fldinst PAGE }{\\fldrslt " + Escape(text) + "}}";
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
        // A metafile without a type of its own is written as type 8.
        case PictureKind::Wmf: out += Num("wmetafile", picture.metafileType > 0 ? picture.metafileType : 8); break;
        case PictureKind::Emf: out += "\\emfblip"; break;
        case PictureKind::MacPict: out += "\\macpict"; break;
        case PictureKind::OsMetafile: out += Num("pmmetafile", picture.metafileType); break;
        case PictureKind::Bitmap:
            // The bytes of this kind don't describe themselves, so size, depth and row length go
            // into words.
            out += "\\wbitmap0" + Num("picw", picture.pixels.width()) + Num("pich", picture.pixels.height())
                + Num("wbmbitspixel", picture.bitsPerPixel) + "\\wbmplanes1"
                + Num("wbmwidthbytes", picture.widthBytes);
            break;
        }
        // The wanted size is written if both sides are known; one alone would say nothing about
        // the shape.
        if (picture.goalTwips.width() > 0 && picture.goalTwips.height() > 0)
            out += Num("picwgoal", picture.goalTwips.width()) + Num("pichgoal", picture.goalTwips.height());
        out += "\r\n";
        const QByteArray hex = picture.bytes.toHex();
        // 128 digits are 64 bytes to a line, so no byte is split. 300 bytes make 600 digits: four
        // full lines and one of 88. Readers skip the line ends.
        for (qsizetype i = 0; i < hex.size(); i += 128)
            out += hex.mid(i, 128) + "\r\n";
        return out + '}';
    }

    // Makes text fit to stand in RTF, for runs, font names and list markers alike. The result is
    // plain ASCII; the words it writes end with a space that readers drop.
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
                // '?' means that the character has no ANSI byte. A real question mark can't be
                // mistaken for that, since it was written further up with the ASCII characters.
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

    // A reference, so the document must outlive the writer.
    const QTextDocument& m_doc;
    bool m_atx;
    // Gives the place of a name in m_fontList; m_fontFamilies runs parallel to that list, and
    // FontIndex() keeps the three in step.
    QHash<QString, int> m_fonts;
    QStringList m_fontList;
    QList<int> m_fontFamilies;
    // Colours with red in the low byte. Entries may be added at the end but not moved or removed,
    // as the text already written refers to them by position.
    QList<quint32> m_colors;
};

} // namespace

QByteArray RtfWriter::Write(const QTextDocument& document, Flavour flavour, int from, int to)
{
    // A new writer for each call, so that no fonts or colours of an earlier text get into the
    // tables.
    Writer writer(document, flavour);
    return writer.Run(from, to);
}

} // namespace platform::richtext
