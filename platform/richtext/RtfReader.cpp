#include "platform/richtext/RtfReader.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfWriter.h"
#include "platform/richtext/TextAttributes.h"

#include <QHash>
#include <QStringDecoder>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <QTextOption>
#include <QTextTable>
#include <algorithm>
#include <vector>

namespace platform::richtext {

namespace {

constexpr int kMaxDepth = 1000;
constexpr int kMaxWordLength = 32;

enum class Dest {
    Text,
    Skip,
    FontTable,
    ColorTable,
    Pict,
    Pn,
    ListTable,
    ListOverrides,
    StyleSheet,
    Style,     // one style of the style sheet
    LevelText, // a list level's text (\\leveltext) or an old-style bullet (\\pntxtb)
    FieldInst, // the instruction of a field
};

struct State
{
    QTextCharFormat cf;
    QTextBlockFormat bf;
    Dest dest = Dest::Text;
    int uc = 1;
    int codePage = 1252;
    int tabKind = 0;     // kind of the next \tx
    int tabLeader = 0;   // leader of the next \tx
    int borderSide = 0;  // side the border words now describe (bits of MakeBorder)
    int borderLine = 0;  // its line: 0 single, 1 thick, 2 double
    int borderWidth = 0; // its width in twips, 0 when not given
    int ulColour = 0;    // base colour index of underlines (0 automatic)
    QColor ulCustom;     // an underline colour that is none of the base colours
    bool intbl = false;  // the paragraph is in a table cell
    int ls = 0;          // list override of the paragraph (\lsN), 0 none
    int ilvl = -1;       // list level (\ilvlN), -1 when not given
    int pnStyle = 0;     // list style of an old-style numbering (\pn), 0 none
    int pnLevel = 0;     // its level
    int pnStart = 1;     // its first number
    QString pnBullet;    // its own bullet, empty for the round one
};

// One level of a list of the list table.
struct ListLevel
{
    int nfc = 0; // 0 decimal, 1 upper roman, 2 lower roman, 3 upper letter, 4 lower letter, 23 bullet
    int start = 1;
    QString bullet; // the level's own bullet, empty for the round one
};

// A style of the style sheet: its formats over those of the style it is based on.
struct StyleEntry
{
    QTextCharFormat cf;
    QTextBlockFormat bf;
    int basedOn = -1;
};

// The bullet a list text gives; empty when it is the round bullet (also as
// the Symbol font writes it).
QString OwnBullet(const QString& text)
{
    if (text.isEmpty())
        return {};
    const char16_t u = text.at(0).unicode();
    if (u == 0x2022 || u == 0xB7 || u == 0xF0B7)
        return {};
    return text.left(1);
}

struct FontEntry
{
    QString name;
    int family = 0;
    int codePage = 1252;
};

int CodePageOfCharset(int charset)
{
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 1252;
    }
}

QString DecodeBytes(const QByteArray& bytes, int codePage)
{
    if (codePage == 1252 || codePage <= 0)
        return platform::FromAnsi(bytes);
    const QByteArray name = codePage == 65001 ? QByteArray("UTF-8")
                                              : "windows-" + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    if (!decoder.isValid())
        return platform::FromAnsi(bytes);
    return decoder.decode(bytes);
}

// The underline words: kind of the MAKE_UNDERLINE code, double flag and
// UnderlineVariantFlag bits.
struct UnderlineWord
{
    const char* word;
    int kind;
    int isDouble;
    int variant;
};

constexpr UnderlineWord kUnderlineWords[] = {
    {"ul", 1, 0, 0},
    {"ulw", 1, 0, UnderlineWordsOnly},
    {"ulth", 1, 0, UnderlineThick},
    {"uldb", 1, 1, 0},
    {"ulwave", 1, 0, UnderlineWave},
    {"ulhwave", 1, 0, UnderlineWave | UnderlineThick},
    {"ululdbwave", 1, 1, UnderlineWave},
    {"uldash", 2, 0, 0},
    {"ulthdash", 2, 0, UnderlineThick},
    {"ulldash", 2, 0, UnderlineLongDash},
    {"ulthldash", 2, 0, UnderlineThick | UnderlineLongDash},
    {"uld", 3, 0, 0},
    {"ulthd", 3, 0, UnderlineThick},
    {"uldashd", 4, 0, 0},
    {"ulthdashd", 4, 0, UnderlineThick},
    {"uldashdd", 5, 0, 0},
    {"ulthdashdd", 5, 0, UnderlineThick},
};

const UnderlineWord* FindUnderlineWord(const QString& w)
{
    if (!w.startsWith(QLatin1String("ul")))
        return nullptr;
    for (const UnderlineWord& u : kUnderlineWords)
        if (w == QLatin1String(u.word))
            return &u;
    return nullptr;
}

class Parser
{
public:
    Parser(const QString& input, bool bytes, QTextCursor& cursor, bool fragment, QString source)
        : m_in(input), m_bytes(bytes), m_cursor(cursor), m_fragment(fragment),
          m_source(std::move(source))
    {
        State state;
        if (fragment) {
            state.cf = cursor.charFormat();
            state.bf = cursor.blockFormat();
            for (int i = 0; i < 16; ++i)
                m_colors.append(ColorFromBgr(BaseColors()[i]));
        } else {
            state.cf = DefaultCharFormat();
        }
        m_stack.push_back(state);
        m_runFormat = state.cf;
    }

    void Run()
    {
        m_cursor.beginEditBlock();
        const int start = m_cursor.position();
        const qsizetype n = m_in.size();
        while (m_pos < n) {
            const QChar c = m_in.at(m_pos);
            if (c == QLatin1Char('{')) {
                ++m_pos;
                OpenGroup();
            } else if (c == QLatin1Char('}')) {
                ++m_pos;
                if (m_partOfPage && m_stack.size() == 1)
                    break; // the end of the header or footer this parser reads
                CloseGroup();
            } else if (c == QLatin1Char('\\')) {
                ++m_pos;
                ControlWord();
            } else if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
                ++m_pos;
            } else {
                ++m_pos;
                Character(c);
            }
        }
        // Groups left open by a damaged file close here.
        while (m_stack.size() > 1)
            CloseGroup();
        FlushBytes();
        FlushText();
        if (m_table) {
            // A text that ends with a table: the cursor goes behind it.
            EndTable();
            m_parDirty = false;
        }
        if (m_pendingPar && m_fragment)
            MaterialisePar();
        if (m_parDirty && !m_pendingPar)
            ApplyBlockFormat();
        // Inside, each paragraph got its spacing as it ended; at the two
        // edges the text around counts too.
        QTextDocument& document = *m_cursor.document();
        SyncParagraphSpacing(document, start, start);
        SyncParagraphSpacing(document, m_cursor.position(), m_cursor.position());
        m_cursor.endEditBlock();
    }

    // A header or footer: the group from the current position, read with the
    // tables of the parser around it into a text of its own.
    void ReadPart(const Parser& outer)
    {
        m_fonts = outer.m_fonts;
        m_defaultFont = outer.m_defaultFont;
        m_colors = outer.m_colors;
        m_styles = outer.m_styles;
        m_charStyles = outer.m_charStyles;
        m_listDefs = outer.m_listDefs;
        m_overrides = outer.m_overrides;
        m_pos = outer.m_pos;
        m_partOfPage = true;
        m_stack.back() = outer.m_stack.back();
        Cur().dest = Dest::Text;
        Cur().intbl = false;
        m_runFormat = Cur().cf;
        Run();
    }

    // Headers and footers by kind ("header", "footerf" ...), as RTF.
    QVariantMap m_pageParts;
    bool m_titlePage = false, m_facingPages = false;
    int m_headerY = -1, m_footerY = -1;

private:
    State& Cur() { return m_stack.back(); }

    QTextCharFormat DefaultCharFormat()
    {
        QTextCharFormat cf;
        cf.setFontPointSize(12);
        if (const FontEntry* font = Font(m_defaultFont))
            ApplyFont(cf, *font);
        return cf;
    }

    const FontEntry* Font(int index) const
    {
        auto it = m_fonts.constFind(index);
        return it == m_fonts.constEnd() ? nullptr : &it.value();
    }

    static void ApplyFont(QTextCharFormat& cf, const FontEntry& font)
    {
        if (!font.name.isEmpty())
            cf.setFontFamilies({font.name});
        if (font.family)
            cf.setProperty(FontFamilyCode, font.family);
        else
            cf.clearProperty(FontFamilyCode);
    }

    void OpenGroup()
    {
        FlushBytes();
        if (int(m_stack.size()) >= kMaxDepth)
            throw Error(ErrorNumber::BadFileFormat,
                        QStringLiteral("Il testo RTF non è valido: troppi gruppi annidati."), m_source);
        m_stack.push_back(m_stack.back());
        if (Cur().dest == Dest::StyleSheet) {
            Cur().dest = Dest::Style;
            Cur().cf = QTextCharFormat();
            Cur().bf = QTextBlockFormat();
            m_style = StyleEntry();
            m_styleNumber = 0;
            m_styleIsChar = false;
        }
        m_skip = 0;
        m_starred = false;
    }

    void CloseGroup()
    {
        FlushBytes();
        m_skip = 0;
        if (m_stack.size() <= 1)
            return; // a stray closing brace
        State closing = m_stack.back();
        m_stack.pop_back();
        if (closing.dest == Dest::Pict && Cur().dest != Dest::Pict)
            EndPicture();
        if (closing.dest == Dest::FontTable && Cur().dest != Dest::FontTable)
            CommitFont();
        if (closing.dest == Dest::Pn && Cur().dest == Dest::Text) {
            Cur().pnStyle = m_pnStyle;
            Cur().pnLevel = m_pnLevel;
            Cur().pnStart = m_pnStart;
            Cur().pnBullet = m_pnBullet;
        }
        if (closing.dest == Dest::Style && Cur().dest == Dest::StyleSheet)
            CommitStyle(closing);
        if (closing.dest == Dest::LevelText && Cur().dest != Dest::LevelText)
            EndLevelText();
        m_starred = false;
    }

    void Character(QChar c)
    {
        State& s = Cur();
        switch (s.dest) {
        case Dest::Skip:
        case Dest::Pn:
        case Dest::ListTable:
        case Dest::ListOverrides:
        case Dest::StyleSheet:
        case Dest::Style:
            return;
        case Dest::LevelText:
            if (m_skip > 0)
                --m_skip;
            else
                AppendByteOrChar(c);
            return;
        case Dest::Pict:
            PictHex(c);
            return;
        case Dest::FieldInst:
            if (m_fieldInst.size() < 256)
                m_fieldInst.append(c);
            return;
        case Dest::ColorTable:
            if (c == QLatin1Char(';'))
                CommitColor();
            return;
        case Dest::FontTable:
            if (c == QLatin1Char(';'))
                CommitFont();
            else
                AppendByteOrChar(c);
            return;
        case Dest::Text:
            break;
        }
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        if (c == QLatin1Char('\t')) {
            FlushBytes();
            Text(QStringLiteral("\t"));
            return;
        }
        AppendByteOrChar(c);
    }

    void AppendByteOrChar(QChar c)
    {
        if (m_bytes && c.unicode() >= 0x80) {
            m_byteRun.append(char(c.unicode()));
            return;
        }
        FlushBytes();
        if (Cur().dest == Dest::FontTable)
            m_fontName.append(c);
        else if (Cur().dest == Dest::LevelText)
            m_levelText.append(c);
        else
            Text(QString(c));
    }

    // Bytes of \'hh and of 8-bit text, decoded together so that double-byte
    // code pages come out whole.
    void FlushBytes()
    {
        if (m_byteRun.isEmpty())
            return;
        const QByteArray bytes = m_byteRun;
        m_byteRun.clear();
        const QString text = DecodeBytes(bytes, Cur().codePage);
        if (Cur().dest == Dest::FontTable)
            m_fontName.append(text);
        else if (Cur().dest == Dest::LevelText)
            m_levelText.append(text);
        else if (Cur().dest == Dest::Text)
            Text(text);
    }

    void Text(const QString& text)
    {
        BeginContent();
        const QTextCharFormat& cf = Cur().cf;
        if (!m_run.isEmpty() && !(cf == m_runFormat))
            FlushText();
        if (m_run.isEmpty())
            m_runFormat = cf;
        m_run.append(text);
    }

    // Called before anything goes into the text: opens, continues or leaves
    // the table, then starts the paragraph a \par left pending.
    void BeginContent()
    {
        SyncTable();
        if (m_pendingPar)
            MaterialisePar();
    }

    // ---- tables

    static QTextLength Twips(int tw) { return QTextLength(QTextLength::FixedLength, TwipsToUnits(tw)); }

    void SyncTable()
    {
        if (Cur().dest != Dest::Text || m_fragment)
            return;
        if (!Cur().intbl) {
            if (m_table)
                EndTable();
            return;
        }
        if (!m_table)
            StartTable();
        else if (m_rowEnded)
            StartRow();
        if (m_col != m_cursorCol) {
            FlushText();
            if (m_col >= m_table->columns())
                m_table->appendColumns(m_col - m_table->columns() + 1);
            m_cursor = m_table->cellAt(m_row, m_col).firstCursorPosition();
            m_cursorCol = m_col;
        }
    }

    QTextTableFormat TableFormat() const
    {
        QTextTableFormat tf;
        tf.setCellSpacing(0);
        tf.setCellPadding(TwipsToUnits(std::clamp(m_gaph, 0, 1440)));
        tf.setBorderCollapse(true);
        const bool borders = std::any_of(m_cellBorders.begin(), m_cellBorders.end(), [](int b) { return b != 0; });
        tf.setBorder(borders ? 1 : 0);
        tf.setBorderStyle(borders ? QTextFrameFormat::BorderStyle_Solid : QTextFrameFormat::BorderStyle_None);
        QList<QTextLength> lengths;
        QVariantList widths;
        int left = m_trleft;
        for (int x : m_cellx) {
            const int width = std::max(x - left, 0);
            lengths.append(Twips(width));
            widths.append(width);
            left = x;
        }
        if (!lengths.isEmpty()) {
            tf.setColumnWidthConstraints(lengths);
            tf.setProperty(CellWidthsTw, widths);
        }
        return tf;
    }

    void StartTable()
    {
        FlushText();
        m_pendingPar = false;
        const int columns = std::max<int>(1, int(m_cellx.size()));
        m_table = m_cursor.insertTable(1, columns, TableFormat());
        KeepEmptyParagraphBefore(m_table->firstPosition());
        m_row = 0;
        m_col = 0;
        m_cursorCol = 0;
        m_rowEnded = false;
        SetCellFormats();
    }

    void StartRow()
    {
        FlushText();
        m_pendingPar = false;
        m_rowEnded = false;
        if (m_table->rows() >= 32767)
            return; // a hostile table keeps adding to its last row
        m_table->appendRows(1);
        ++m_row;
        m_col = 0;
        const int columns = int(m_cellx.size());
        if (columns > m_table->columns()) {
            m_table->appendColumns(columns - m_table->columns());
            m_table->setFormat(TableFormat());
        }
        m_cursor = m_table->cellAt(m_row, 0).firstCursorPosition();
        m_cursorCol = 0;
        SetCellFormats();
    }

    void SetCellFormats()
    {
        for (int c = 0; c < m_cellBorders.size() && c < m_table->columns(); ++c) {
            if (!m_cellBorders[c])
                continue;
            QTextTableCell cell = m_table->cellAt(m_row, c);
            QTextCharFormat f = cell.format();
            f.setProperty(CellBorderCode, m_cellBorders[c]);
            if (m_cellBorderWidths.value(c))
                f.setProperty(BorderWidthTw, m_cellBorderWidths.value(c));
            SetBorderColor(f, m_cellBorderColors.value(c));
            cell.setFormat(f);
        }
    }

    // Qt gives an empty paragraph right before a table no height either,
    // unless it has a background of its own: an empty one.
    void KeepEmptyParagraphBefore(int tableStart)
    {
        QTextCursor cursor(m_cursor.document());
        cursor.setPosition(std::max(tableStart - 1, 0));
        const QTextBlock block = cursor.block();
        if (block.length() != 1 || block.position() + 1 != tableStart)
            return;
        QTextBlockFormat format = block.blockFormat();
        format.setBackground(Qt::NoBrush);
        cursor.setBlockFormat(format);
    }

    static bool EmptyRightAfterTable(const QTextBlock& block)
    {
        return block.length() == 1 && block.position() > 0
            && block.document()->characterAt(block.position() - 1) == kEndOfFrame;
    }

    void EndTable()
    {
        FlushText();
        m_cursor.setPosition(m_table->lastPosition() + 1);
        m_table = nullptr;
        m_pendingPar = false;
        m_parDirty = true;
    }

    void Cell()
    {
        FlushBytes();
        if (Cur().dest != Dest::Text)
            return;
        if (!m_table && (m_fragment || !Cur().intbl)) {
            Special(QLatin1Char('\t')); // a cell outside any row reads as a tab
            return;
        }
        Cur().intbl = true;
        BeginContent();
        FlushText();
        ApplyBlockFormat();
        if (m_col < 63)
            ++m_col;
    }

    void Row()
    {
        FlushBytes();
        if (Cur().dest != Dest::Text)
            return;
        if (!m_table) {
            Paragraph();
            return;
        }
        FlushText();
        m_rowEnded = true;
    }

    bool TableWord(const QString& w, int p)
    {
        if (w == QLatin1String("trowd")) {
            m_cellx.clear();
            m_cellBorders.clear();
            m_cellBorderWidths.clear();
            m_cellBorderColors.clear();
            m_cellSides = 0;
            m_cellLine = 0;
            m_cellWidth = 0;
            m_cellColor = QColor();
            m_trleft = 0;
            m_gaph = 108;
        } else if (w == QLatin1String("cellx")) {
            if (m_cellx.size() < 64) {
                m_cellx.append(std::clamp(p, m_cellx.isEmpty() ? m_trleft : m_cellx.last(), 31680 * 4));
                m_cellBorders.append(MakeBorder(m_cellSides, LineOfBorder(m_cellLine, m_cellWidth), 0));
                m_cellBorderWidths.append(m_cellWidth);
                m_cellBorderColors.append(m_cellColor);
            }
            m_cellSides = 0;
            m_cellLine = 0;
            m_cellWidth = 0;
            m_cellColor = QColor();
            m_cellBorder = false;
        } else if (w == QLatin1String("trleft")) {
            m_trleft = std::clamp(p, -31680, 31680);
        } else if (w == QLatin1String("trgaph")) {
            m_gaph = p;
        } else if (w == QLatin1String("clbrdrt") || w == QLatin1String("clbrdrb")
                   || w == QLatin1String("clbrdrl") || w == QLatin1String("clbrdrr")) {
            m_cellSides |= w == QLatin1String("clbrdrl") ? 1 : w == QLatin1String("clbrdrr") ? 2
                         : w == QLatin1String("clbrdrt") ? 4 : 8;
            m_cellBorder = true;
        } else if (m_cellBorder && (w == QLatin1String("brdrs") || w == QLatin1String("brdrth")
                                    || w == QLatin1String("brdrdb"))) {
            m_cellLine = w == QLatin1String("brdrth") ? 1 : w == QLatin1String("brdrdb") ? 2 : 0;
        } else if (m_cellBorder && w == QLatin1String("brdrw")) {
            m_cellWidth = std::max(m_cellWidth, std::clamp(p, 0, 1440));
        } else if (m_cellBorder && w == QLatin1String("brdrcf")) {
            m_cellColor = Color(p);
        } else if (m_cellBorder && w.startsWith(QLatin1String("brdr"))) {
            // the other border words of a cell
        } else if (w == QLatin1String("intbl")) {
            Cur().intbl = true;
        } else if (w == QLatin1String("cell")) {
            Cell();
        } else if (w == QLatin1String("row")) {
            Row();
        } else {
            return false;
        }
        return true;
    }

    // ---- lists

    static int ListStyleOf(int nfc, int level)
    {
        switch (nfc) {
        case 1: return QTextListFormat::ListUpperRoman;
        case 2: return QTextListFormat::ListLowerRoman;
        case 3: return QTextListFormat::ListUpperAlpha;
        case 4: return QTextListFormat::ListLowerAlpha;
        case 255: // no number
            return 0;
        case 23: {
            static const int bullets[] = {QTextListFormat::ListDisc, QTextListFormat::ListCircle,
                                          QTextListFormat::ListSquare};
            return bullets[level % 3];
        }
        default: return QTextListFormat::ListDecimal;
        }
    }

    // The list a paragraph's formats name: its style (0 for none), level,
    // first number and bullet. A level without numbers (\\levelnfc255)
    // keeps its paragraph in the list's structure, unnumbered.
    struct ListChoice
    {
        int style = 0;
        int level = 0;
        int key = 0;
        int start = 1;
        QString bullet;
        bool inList = false;
    };

    ListChoice ListOfParagraph() const
    {
        const State& s = m_stack.back();
        ListChoice choice;
        if (s.ls > 0 && m_overrides.contains(s.ls)) {
            const QList<ListLevel>& levels = m_listDefs.value(m_overrides.value(s.ls));
            choice.level = std::clamp(s.ilvl, 0, 8);
            const ListLevel def = choice.level < levels.size() ? levels[choice.level] : ListLevel();
            choice.style = ListStyleOf(def.nfc, choice.level);
            choice.start = def.start;
            choice.bullet = def.bullet;
            choice.key = s.ls;
            choice.inList = true;
        } else if (s.pnStyle) {
            choice.level = s.ilvl >= 0 ? std::clamp(s.ilvl, 0, 8) : s.pnLevel;
            choice.style = s.pnStyle == QTextListFormat::ListDisc ? ListStyleOf(23, choice.level) : s.pnStyle;
            choice.start = s.pnStart;
            choice.bullet = s.pnBullet;
            choice.key = s.pnStyle; // negative, apart from the \\ls numbers
            choice.inList = true;
        }
        return choice;
    }

    // Puts the paragraph at the cursor into its list; a paragraph outside
    // any list ends the lists that ran so far, one of a level ends the runs
    // of the deeper levels of its list.
    void ApplyList(const ListChoice& choice)
    {
        for (auto it = m_lists.begin(); it != m_lists.end();) {
            const bool sameList = int(quint32(it.key() >> 8)) == choice.key;
            if (!choice.inList || (sameList && int(it.key() & 0xFF) > choice.level))
                it = m_lists.erase(it);
            else
                ++it;
        }
        if (!choice.style)
            return;
        const quint64 id = (quint64(quint32(choice.key)) << 8) | quint64(choice.level);
        QTextList* list = m_lists.value(id);
        QTextBlock block = m_cursor.block();
        if (!list) {
            QTextListFormat lf;
            lf.setStyle(QTextListFormat::Style(choice.style));
            lf.setIndent(choice.level + 1);
            // Qt numbers every list from 1: the start is kept for the writer.
            if (choice.start != 1 && !IsBulletStyle(choice.style))
                lf.setProperty(ListStartAt, choice.start);
            if (!choice.bullet.isEmpty() && IsBulletStyle(choice.style))
                lf.setProperty(ListBulletText, choice.bullet);
            list = m_cursor.createList(lf);
            m_lists.insert(id, list);
        } else {
            list->add(block);
        }
    }

    static bool IsBulletStyle(int style)
    {
        return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
            || style == QTextListFormat::ListSquare;
    }

    void BeginLevelText()
    {
        FlushBytes();
        Cur().dest = Dest::LevelText;
        m_levelText.clear();
    }

    void EndLevelText()
    {
        FlushBytes();
        if (m_levelTextOfPn) {
            m_pnBullet = OwnBullet(m_levelText);
        } else if (!m_levels.isEmpty() && m_levels.last().nfc == 23) {
            // The first character counts those that follow.
            m_levels.last().bullet = OwnBullet(m_levelText.mid(1));
        }
        m_levelText.clear();
    }

    void PnWord(const QString& w, int p)
    {
        if (w == QLatin1String("pnlvlblt")) {
            m_pnStyle = QTextListFormat::ListDisc;
            m_pnLevel = 0;
        } else if (w == QLatin1String("pnlvlbody")) {
            m_pnLevel = 0;
            if (!m_pnStyle) m_pnStyle = QTextListFormat::ListDecimal;
        } else if (w == QLatin1String("pnlvl")) {
            m_pnLevel = std::clamp(p, 1, 9) - 1;
            if (!m_pnStyle) m_pnStyle = QTextListFormat::ListDecimal;
        } else if (w == QLatin1String("pndec") || w == QLatin1String("pnucrm") || w == QLatin1String("pnlcrm")
                   || w == QLatin1String("pnucltr") || w == QLatin1String("pnlcltr")) {
            if (m_pnStyle != QTextListFormat::ListDisc)
                m_pnStyle = ListStyleOf(w == QLatin1String("pnucrm") ? 1 : w == QLatin1String("pnlcrm") ? 2
                                      : w == QLatin1String("pnucltr") ? 3 : w == QLatin1String("pnlcltr") ? 4 : 0, 0);
        } else if (w == QLatin1String("pnstart")) {
            m_pnStart = std::clamp(p, 0, 32767);
        } else if (w == QLatin1String("pntxtb") && m_pnStyle == QTextListFormat::ListDisc) {
            m_levelTextOfPn = true;
            BeginLevelText();
        } else if (w == QLatin1String("pntxta") || w == QLatin1String("pntxtb")) {
            SkipGroup();
        }
    }

    void ListTableWord(const QString& w, int p)
    {
        if (w == QLatin1String("list")) {
            m_levels.clear();
        } else if (w == QLatin1String("listlevel")) {
            if (m_levels.size() < 9)
                m_levels.append(ListLevel());
        } else if ((w == QLatin1String("levelnfc") || w == QLatin1String("levelnfcn")) && !m_levels.isEmpty()) {
            m_levels.last().nfc = p;
        } else if (w == QLatin1String("levelstartat") && !m_levels.isEmpty()) {
            m_levels.last().start = std::clamp(p, 0, 32767);
        } else if (w == QLatin1String("leveltext") && !m_levels.isEmpty()) {
            m_levelTextOfPn = false;
            BeginLevelText();
        } else if (w == QLatin1String("listid") && Cur().dest == Dest::ListTable) {
            if (m_listDefs.size() < 10000)
                m_listDefs.insert(p, m_levels);
        } else if (w == QLatin1String("listid")) {
            m_overrideList = p;
        } else if (w == QLatin1String("ls") && Cur().dest == Dest::ListOverrides) {
            if (m_overrides.size() < 10000)
                m_overrides.insert(p, m_overrideList);
        } else if (w == QLatin1String("leveltext") || w == QLatin1String("levelnumbers")
                   || w == QLatin1String("listname")) {
            SkipGroup();
        }
    }

    void FlushText()
    {
        if (m_run.isEmpty())
            return;
        m_cursor.insertText(m_run, m_runFormat);
        m_run.clear();
    }

    void ApplyBlockFormat()
    {
        QTextBlockFormat bf = Cur().bf;
        const QTextBlockFormat old = m_cursor.blockFormat();
        // A \\page inside the paragraph, or \\pagebb.
        bf.setPageBreakPolicy(old.pageBreakPolicy() | bf.pageBreakPolicy());
        const ListChoice list = Cur().dest == Dest::Text ? ListOfParagraph() : ListChoice();
        if (list.style) {
            // The list's own indent takes the place of the paragraph's.
            bf.setLeftMargin(0);
            bf.setTextIndent(0);
        }
        DeriveSpacing(m_cursor.block(), bf);
        m_cursor.setBlockFormat(bf);
        if (Cur().dest == Dest::Text)
            ApplyList(list);
        m_parDirty = false;
    }

    void Paragraph()
    {
        FlushBytes();
        BeginContent();
        FlushText();
        if (EmptyRightAfterTable(m_cursor.block())) {
            // Qt gives an empty paragraph right behind a table no height: that
            // place keeps an unformatted paragraph of its own, which the writer
            // leaves out, and the empty paragraph follows it.
            const QTextBlockFormat bf = m_cursor.blockFormat();
            m_cursor.setBlockFormat(QTextBlockFormat());
            m_cursor.insertBlock(bf, Cur().cf);
        }
        ApplyBlockFormat();
        m_pendingPar = true;
    }

    void MaterialisePar()
    {
        m_pendingPar = false;
        FlushText();
        QTextBlockFormat bf = Cur().bf;
        bf.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
        m_cursor.insertBlock(bf, Cur().cf);
        m_parDirty = true;
    }

    void PageBreak()
    {
        FlushBytes();
        SyncTable();
        FlushText();
        if (m_pendingPar)
            MaterialisePar();
        else if (m_cursor.position() != m_cursor.block().position()) {
            ApplyBlockFormat();
            MaterialisePar();
        }
        QTextBlockFormat bf = m_cursor.blockFormat();
        bf.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        m_cursor.setBlockFormat(bf);
    }

    void ParFormatChanged() { m_parDirty = true; }

    // ---- control words

    void ControlWord()
    {
        const qsizetype n = m_in.size();
        if (m_pos >= n)
            return;
        const QChar c = m_in.at(m_pos);
        if (!c.isLetter() || c.unicode() > 0x7F) {
            ++m_pos;
            ControlSymbol(c);
            return;
        }
        const qsizetype start = m_pos;
        while (m_pos < n && m_in.at(m_pos).unicode() < 0x80 && m_in.at(m_pos).isLetter())
            ++m_pos;
        const QString word = m_in.mid(start, std::min<qsizetype>(m_pos - start, kMaxWordLength));
        bool hasParam = false;
        qint64 param = 0;
        bool negative = false;
        if (m_pos < n && m_in.at(m_pos) == QLatin1Char('-') && m_pos + 1 < n
            && m_in.at(m_pos + 1).isDigit()) {
            negative = true;
            ++m_pos;
        }
        while (m_pos < n && m_in.at(m_pos).unicode() < 0x80 && m_in.at(m_pos).isDigit()) {
            hasParam = true;
            if (param < 100000000000LL)
                param = param * 10 + (m_in.at(m_pos).unicode() - '0');
            ++m_pos;
        }
        if (m_pos < n && m_in.at(m_pos) == QLatin1Char(' '))
            ++m_pos;
        param = std::clamp<qint64>(negative ? -param : param, -2147483647LL, 2147483647LL);
        const bool starred = m_starred;
        m_starred = false;
        if (word == QLatin1String("bin")) {
            // Raw bytes, never more than the input holds.
            const qsizetype count = std::clamp<qint64>(param, 0, n - m_pos);
            if (Cur().dest == Dest::Pict)
                for (qsizetype i = 0; i < count; ++i)
                    m_pict.bytes.append(char(m_in.at(m_pos + i).unicode() & 0xFF));
            m_pos += count;
            return;
        }
        if (Cur().dest == Dest::Skip)
            return;
        Word(word, hasParam, int(param), starred);
    }

    void ControlSymbol(QChar c)
    {
        const char16_t u = c.unicode();
        if (u == '*') {
            m_starred = true;
            return;
        }
        if (u == '\'') {
            int value = 0;
            int digits = 0;
            while (digits < 2 && m_pos < m_in.size()) {
                const int d = QChar(m_in.at(m_pos)).digitValue();
                const char16_t h = m_in.at(m_pos).unicode();
                int v = -1;
                if (d >= 0 && d <= 9 && h < 0x80)
                    v = d;
                else if (h >= 'a' && h <= 'f')
                    v = h - 'a' + 10;
                else if (h >= 'A' && h <= 'F')
                    v = h - 'A' + 10;
                if (v < 0)
                    break;
                value = value * 16 + v;
                ++digits;
                ++m_pos;
            }
            const Dest dest = Cur().dest;
            if (dest != Dest::Text && dest != Dest::FontTable && dest != Dest::LevelText)
                return;
            if (dest != Dest::FontTable && m_skip > 0) {
                --m_skip;
                return;
            }
            m_byteRun.append(char(value));
            return;
        }
        if (Cur().dest == Dest::Skip)
            return;
        switch (u) {
        case '\\': case '{': case '}':
            Character(c);
            break;
        case '~': Special(QChar(0x00A0)); break;
        case '-': Special(QChar(0x00AD)); break;
        case '_': Special(QChar(0x2011)); break;
        case '\r': case '\n':
            if (Cur().dest == Dest::Text)
                Paragraph();
            break;
        case '\t': Special(QLatin1Char('\t')); break;
        default: break;
        }
    }

    void Special(QChar c)
    {
        if (Cur().dest != Dest::Text)
            return;
        if (m_skip > 0) {
            --m_skip;
            return;
        }
        FlushBytes();
        Text(QString(c));
    }

    void SkipGroup() { Cur().dest = Dest::Skip; }

    void Word(const QString& w, bool hasParam, int p, bool starred)
    {
        State& s = Cur();
        // Our own destinations first: they change the group around them.
        if (w.startsWith(QLatin1String("atx"))) {
            OwnDestination(w, p);
            return;
        }
        if (w == QLatin1String("pn") || w == QLatin1String("listtable")
            || w == QLatin1String("listoverridetable")) {
            FlushBytes();
            s.dest = w == QLatin1String("pn") ? Dest::Pn
                   : w == QLatin1String("listtable") ? Dest::ListTable : Dest::ListOverrides;
            m_pnStyle = 0;
            m_pnLevel = 0;
            m_pnStart = 1;
            m_pnBullet.clear();
            return;
        }
        if (s.dest == Dest::Style || s.dest == Dest::StyleSheet) {
            StyleWord(w, hasParam, p);
            return;
        }
        if (s.dest == Dest::FieldInst)
            return;
        if (s.dest == Dest::LevelText) {
            if (w == QLatin1String("u") && hasParam) {
                FlushBytes();
                m_levelText.append(QChar(char16_t(p < 0 ? p + 65536 : p)));
                m_skip = s.uc;
            } else if (w == QLatin1String("uc")) {
                s.uc = std::clamp(p, 0, 10);
            }
            return;
        }
        if (starred && w != QLatin1String("shppict") && w != QLatin1String("fldinst")) {
            FlushBytes();
            SkipGroup();
            return;
        }
        if (s.dest == Dest::FontTable) {
            FontTableWord(w, hasParam, p);
            return;
        }
        if (s.dest == Dest::ColorTable) {
            if (w == QLatin1String("red")) m_red = std::clamp(p, 0, 255), m_colorSet = true;
            else if (w == QLatin1String("green")) m_green = std::clamp(p, 0, 255), m_colorSet = true;
            else if (w == QLatin1String("blue")) m_blue = std::clamp(p, 0, 255), m_colorSet = true;
            return;
        }
        if (s.dest == Dest::Pict) {
            PictWord(w, hasParam, p);
            return;
        }
        if (s.dest == Dest::Pn) {
            PnWord(w, p);
            return;
        }
        if (s.dest == Dest::ListTable || s.dest == Dest::ListOverrides) {
            ListTableWord(w, p);
            return;
        }
        FlushBytes();
        if (DestinationWord(w))
            return;
        if (w == QLatin1String("s") || w == QLatin1String("cs")) {
            ApplyStyle(w == QLatin1String("cs"), p);
            return;
        }
        if (CharWord(w, hasParam, p) || TableWord(w, p) || ParWord(w, hasParam, p))
            return;
        SpecialWord(w, hasParam, p);
    }

    bool DestinationWord(const QString& w)
    {
        static const QStringList skipped = {
            QStringLiteral("info"), QStringLiteral("footnote"), QStringLiteral("pntext"), QStringLiteral("listtext"),
            QStringLiteral("nonshppict"), QStringLiteral("objdata"),
            QStringLiteral("objclass"), QStringLiteral("xe"),
            QStringLiteral("tc"), QStringLiteral("template"), QStringLiteral("revtbl"),
            QStringLiteral("filetbl"),
            QStringLiteral("rsidtbl"), QStringLiteral("generator"), QStringLiteral("themedata"),
            QStringLiteral("colorschememapping"), QStringLiteral("latentstyles"),
            QStringLiteral("datastore"), QStringLiteral("xmlnstbl"), QStringLiteral("bkmkstart"),
            QStringLiteral("bkmkend"), QStringLiteral("annotation"), QStringLiteral("atnid"),
            QStringLiteral("pgdsctbl"), QStringLiteral("userprops"), QStringLiteral("docvar"),
            QStringLiteral("pntxta"), QStringLiteral("pntxtb"), QStringLiteral("private"),
        };
        State& s = Cur();
        if (w == QLatin1String("fonttbl")) {
            s.dest = Dest::FontTable;
            m_fontName.clear();
            m_fontIndex = -1;
            return true;
        }
        if (w == QLatin1String("stylesheet")) {
            s.dest = Dest::StyleSheet;
            return true;
        }
        if (w == QLatin1String("colortbl")) {
            s.dest = Dest::ColorTable;
            m_colors.clear();
            m_colorSet = false;
            m_red = m_green = m_blue = 0;
            return true;
        }
        if (w == QLatin1String("pict")) {
            FlushText();
            s.dest = Dest::Pict;
            m_pict = Picture();
            m_pictKnown = false;
            m_hexHigh = -1;
            m_pictScale = QSize(100, 100);
            return true;
        }
        if (IsPagePart(w)) {
            ReadPagePart(w);
            return true;
        }
        if (w == QLatin1String("field")) {
            m_fieldInst.clear();
            return true;
        }
        if (w == QLatin1String("fldinst")) {
            s.dest = Dest::FieldInst;
            m_fieldInst.clear();
            return true;
        }
        if (w == QLatin1String("fldrslt")) {
            // The shown result of a page number field prints the page's number.
            const QString inst = m_fieldInst.trimmed();
            if (inst.startsWith(QLatin1String("PAGE"), Qt::CaseInsensitive)
                && (inst.size() == 4 || !inst.at(4).isLetter()))
                s.cf.setProperty(PageNumberField, true);
            return true;
        }
        if (w == QLatin1String("shppict") || w == QLatin1String("result") || w == QLatin1String("object")) {
            return true; // content read as text
        }
        if (skipped.contains(w)) {
            SkipGroup();
            return true;
        }
        return false;
    }

    static bool IsPagePart(const QString& w)
    {
        static const QStringList parts = {
            QStringLiteral("header"), QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("headerf"),
            QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"), QStringLiteral("footerf"),
        };
        return parts.contains(w);
    }

    // A header or footer group: read whole into a text of its own and kept as
    // RTF, the last of each kind.
    void ReadPagePart(const QString& kind)
    {
        FlushBytes();
        if (m_partOfPage || m_fragment) {
            SkipGroup(); // one inside another, or in a piece of text
            return;
        }
        QTextDocument part;
        QTextCursor cursor(&part);
        Parser inner(m_in, m_bytes, cursor, false, m_source);
        inner.ReadPart(*this);
        m_pos = inner.m_pos;
        CloseGroup(); // the group ended with the part
        m_pageParts.insert(kind, RtfWriter::Write(part, RtfWriter::Flavour::Atx));
    }

    void OwnDestination(const QString& w, int p)
    {
        // {\*\atxhtag N} and its kin set an attribute of the enclosing group
        // and hold nothing else.
        if (m_stack.size() < 2) {
            SkipGroup();
            return;
        }
        FlushBytes();
        QTextCharFormat& cf = m_stack[m_stack.size() - 2].cf;
        if (w == QLatin1String("atxhtag")) {
            if (p) cf.setProperty(HTag, p); else cf.clearProperty(HTag);
        } else if (w == QLatin1String("atxntag")) {
            if (p) cf.setProperty(NTag, p); else cf.clearProperty(NTag);
        } else if (w == QLatin1String("atxshadow")) {
            if (p > 0) cf.setProperty(ShadowCode, p); else cf.clearProperty(ShadowCode);
        } else if (w == QLatin1String("atxul")) {
            SetUnderline(cf, p);
        }
        SkipGroup();
    }

    // ---- styles

    // Words of a style: its number, its base, and the formats it sets.
    void StyleWord(const QString& w, bool hasParam, int p)
    {
        State& s = Cur();
        if (s.dest != Dest::Style)
            return; // the style sheet holds nothing but its styles
        if (w == QLatin1String("s")) {
            m_styleNumber = p;
            m_styleIsChar = false;
        } else if (w == QLatin1String("cs")) {
            m_styleNumber = p;
            m_styleIsChar = true;
        } else if (w == QLatin1String("sbasedon")) {
            m_style.basedOn = p;
        } else if (w == QLatin1String("ds") || w == QLatin1String("ts") || w == QLatin1String("tsrowd")) {
            m_styleNumber = -1; // section and table styles are not read
        } else if (!CharWord(w, hasParam, p)) {
            const bool dirty = m_parDirty;
            if (!TableWordOfStyle(w))
                ParWord(w, hasParam, p);
            m_parDirty = dirty;
        }
    }

    static bool TableWordOfStyle(const QString& w)
    {
        return w == QLatin1String("intbl") || w == QLatin1String("cell") || w == QLatin1String("row")
            || w == QLatin1String("trowd") || w == QLatin1String("cellx");
    }

    void CommitStyle(const State& closing)
    {
        if (m_styleNumber < 0 || m_styles.size() >= 10000)
            return;
        m_style.cf = closing.cf;
        m_style.bf = closing.bf;
        if (m_styleIsChar) {
            m_style.bf = QTextBlockFormat();
            m_charStyles.insert(m_styleNumber, m_style);
        } else {
            m_styles.insert(m_styleNumber, m_style);
        }
    }

    // The formats of a style with those of the styles it is based on beneath;
    // a chain that loops or runs too deep stops.
    StyleEntry ResolvedStyle(bool character, int number, int depth = 0) const
    {
        const QHash<int, StyleEntry>& styles = character ? m_charStyles : m_styles;
        const auto it = styles.constFind(number);
        if (it == styles.constEnd() || depth > 16)
            return {};
        if (it->basedOn < 0 || it->basedOn == number || it->basedOn == 222)
            return *it;
        StyleEntry entry = ResolvedStyle(character, it->basedOn, depth + 1);
        entry.cf.merge(it->cf);
        entry.bf.merge(it->bf);
        return entry;
    }

    // \\sN and \\csN: the style's formats, which the words that follow may change.
    void ApplyStyle(bool character, int number)
    {
        const StyleEntry style = ResolvedStyle(character, number);
        State& s = Cur();
        s.cf.merge(style.cf);
        if (!character) {
            s.bf.merge(style.bf);
            ParFormatChanged();
        }
    }

    void FontTableWord(const QString& w, bool hasParam, int p)
    {
        if (w == QLatin1String("f")) {
            CommitFont();
            m_fontIndex = p;
            m_font = FontEntry();
        } else if (w == QLatin1String("fcharset")) {
            m_font.codePage = CodePageOfCharset(p);
        } else if (w == QLatin1String("cpg") && hasParam) {
            m_font.codePage = p;
        } else if (w == QLatin1String("fnil")) {
            m_font.family = 0;
        } else if (w == QLatin1String("froman")) {
            m_font.family = 1;
        } else if (w == QLatin1String("fswiss")) {
            m_font.family = 2;
        } else if (w == QLatin1String("fmodern")) {
            m_font.family = 3;
        } else if (w == QLatin1String("fscript")) {
            m_font.family = 4;
        } else if (w == QLatin1String("fdecor")) {
            m_font.family = 5;
        } else if (w == QLatin1String("ftech")) {
            m_font.family = 6;
        } else if (w == QLatin1String("panose") || w == QLatin1String("falt")
                   || w == QLatin1String("fname")) {
            SkipGroup();
        }
    }

    void CommitFont()
    {
        FlushBytes();
        if (m_fontIndex >= 0) {
            m_font.name = m_fontName.trimmed();
            if (m_fonts.size() < 100000)
                m_fonts.insert(m_fontIndex, m_font);
            if (m_fontIndex == m_defaultFont && !m_fragment) {
                // The default font reaches the formats that started before the table.
                for (State& state : m_stack)
                    if (!state.cf.hasProperty(QTextFormat::FontFamilies))
                        ApplyFont(state.cf, m_font);
            }
        }
        m_fontIndex = -1;
        m_fontName.clear();
    }

    void CommitColor()
    {
        m_colors.append(m_colorSet ? QColor(m_red, m_green, m_blue) : QColor());
        m_colorSet = false;
        m_red = m_green = m_blue = 0;
    }

    QColor Color(int index) const
    {
        if (index < 0 || index >= m_colors.size())
            return index == 0 ? QColor(Qt::black) : QColor();
        return m_colors.at(index);
    }

    bool CharWord(const QString& w, bool hasParam, int p)
    {
        QTextCharFormat& cf = Cur().cf;
        const bool on = !hasParam || p != 0;
        if (w == QLatin1String("plain")) {
            const QVariant htag = cf.property(HTag), ntag = cf.property(NTag);
            cf = m_fragment ? QTextCharFormat() : DefaultCharFormat();
            if (m_fragment)
                cf.setFontPointSize(12);
            if (htag.isValid()) cf.setProperty(HTag, htag);
            if (ntag.isValid()) cf.setProperty(NTag, ntag);
            Cur().ulColour = 0;
            Cur().ulCustom = QColor();
        } else if (w == QLatin1String("b")) {
            cf.setFontWeight(on ? QFont::Bold : QFont::Normal);
        } else if (w == QLatin1String("i")) {
            cf.setFontItalic(on);
        } else if (w == QLatin1String("strike")) {
            cf.setFontStrikeOut(on);
            cf.clearProperty(DoubleStrike);
        } else if (w == QLatin1String("striked")) {
            cf.setFontStrikeOut(on);
            if (on) cf.setProperty(DoubleStrike, true); else cf.clearProperty(DoubleStrike);
        } else if (w == QLatin1String("scaps") || w == QLatin1String("caps")) {
            const QFont::Capitalization kind = w == QLatin1String("caps") ? QFont::AllUppercase : QFont::SmallCaps;
            if (on)
                cf.setFontCapitalization(kind);
            else if (cf.fontCapitalization() == kind)
                cf.clearProperty(QTextFormat::FontCapitalization);
        } else if (const UnderlineWord* u = FindUnderlineWord(w)) {
            if (on)
                UnderlineKind(u->kind, u->isDouble, u->variant);
            else
                SetUnderline(cf, 0);
        } else if (w == QLatin1String("ulnone")) {
            SetUnderline(cf, 0);
        } else if (w == QLatin1String("ulc")) {
            // The colour holds for the underlines of the group that follow too.
            const QColor c = Color(p);
            const int base = c.isValid() ? BaseColorIndex(BgrFromColor(c)) : 0;
            Cur().ulColour = std::max(base, 0);
            Cur().ulCustom = base < 0 ? c : QColor();
            int kind, dbl, colour;
            GetUnderline(Underline(cf), kind, dbl, colour);
            if (kind) {
                SetUnderline(cf, MakeUnderline(kind, dbl, Cur().ulColour));
                if (Cur().ulCustom.isValid())
                    cf.setUnderlineColor(Cur().ulCustom);
            }
        } else if (w == QLatin1String("fs")) {
            const int sub = SubSup(cf);
            cf.setFontPointSize(std::clamp(hasParam ? p : 24, 2, 3276) / 2.0);
            SetSubSup(cf, sub);
        } else if (w == QLatin1String("f")) {
            if (const FontEntry* font = Font(p)) {
                ApplyFont(cf, *font);
                Cur().codePage = font->codePage;
            }
        } else if (w == QLatin1String("cf")) {
            const QColor c = Color(p);
            if (c.isValid()) cf.setForeground(c); else cf.clearForeground();
        } else if (w == QLatin1String("cb") || w == QLatin1String("highlight")
                   || w == QLatin1String("chcbpat")) {
            const QColor c = p == 0 ? QColor() : Color(p);
            if (c.isValid()) cf.setBackground(c); else cf.clearBackground();
        } else if (w == QLatin1String("up")) {
            SetSubSup(cf, hasParam ? p : 6);
        } else if (w == QLatin1String("dn")) {
            SetSubSup(cf, -(hasParam ? p : 6));
        } else if (w == QLatin1String("super")) {
            cf.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
        } else if (w == QLatin1String("sub")) {
            cf.setVerticalAlignment(QTextCharFormat::AlignSubScript);
        } else if (w == QLatin1String("nosupersub")) {
            cf.setVerticalAlignment(QTextCharFormat::AlignNormal);
            SetSubSup(cf, 0);
        } else if (w == QLatin1String("shad")) {
            if (on && !cf.hasProperty(ShadowCode))
                cf.setProperty(ShadowCode, MakeShadow(1, 1, 15, 8));
            else if (!on)
                cf.clearProperty(ShadowCode);
        } else if (w == QLatin1String("charscalex")) {
            SetFontWidth(cf, p);
        } else {
            return false;
        }
        return true;
    }

    void UnderlineKind(int kind, int isDouble, int variant)
    {
        State& s = Cur();
        SetUnderline(s.cf, MakeUnderline(kind, isDouble, s.ulColour));
        SetUnderlineVariant(s.cf, variant);
        if (s.ulCustom.isValid())
            s.cf.setUnderlineColor(s.ulCustom);
    }

    bool ParWord(const QString& w, bool hasParam, int p)
    {
        State& s = Cur();
        QTextBlockFormat& bf = s.bf;
        const bool on = !hasParam || p != 0;
        if (w == QLatin1String("pard")) {
            bf = QTextBlockFormat();
            s.tabKind = 0;
            s.tabLeader = 0;
            s.borderSide = 0;
            s.intbl = false;
            s.ls = 0;
            s.ilvl = -1;
            s.pnStyle = 0;
            s.pnLevel = 0;
        } else if (w == QLatin1String("ls")) {
            s.ls = std::max(p, 0);
        } else if (w == QLatin1String("ilvl")) {
            s.ilvl = std::clamp(p, 0, 8);
        } else if (w == QLatin1String("ql")) {
            SetAlignmentCode(bf, 0);
        } else if (w == QLatin1String("qr")) {
            SetAlignmentCode(bf, 1);
        } else if (w == QLatin1String("qc")) {
            SetAlignmentCode(bf, 2);
        } else if (w == QLatin1String("qj") || w == QLatin1String("qd")) {
            SetAlignmentCode(bf, 3);
        } else if (w == QLatin1String("li") || w == QLatin1String("lin")) {
            SetIndentTwips(bf, Indent::Left, p);
        } else if (w == QLatin1String("ri") || w == QLatin1String("rin")) {
            SetIndentTwips(bf, Indent::Right, p);
        } else if (w == QLatin1String("fi")) {
            SetIndentTwips(bf, Indent::FirstLine, p);
        } else if (w == QLatin1String("sb")) {
            SetIndentTwips(bf, Indent::Before, p);
        } else if (w == QLatin1String("sa")) {
            SetIndentTwips(bf, Indent::After, p);
        } else if (w == QLatin1String("sl")) {
            SetLineSpacing(bf, hasParam ? p : 0, bf.boolProperty(LineSpacingMultiple));
        } else if (w == QLatin1String("slmult")) {
            SetLineSpacing(bf, bf.intProperty(LineSpacingTw), p != 0);
        } else if (w == QLatin1String("tqc")) {
            s.tabKind = 1;
        } else if (w == QLatin1String("tqr")) {
            s.tabKind = 2;
        } else if (w == QLatin1String("tqdec")) {
            s.tabKind = 3;
        } else if (int leader = TabLeaderOf(w); leader != LeaderNone) {
            s.tabLeader = leader;
        } else if (w == QLatin1String("tx") || w == QLatin1String("tb")) {
            QList<TabStop> stops = TabStops(bf);
            if (stops.size() < 256)
                stops.append(TabStop{p, s.tabKind, s.tabLeader});
            SetTabStops(bf, stops);
            s.tabKind = 0;
            s.tabLeader = 0;
        } else if (w == QLatin1String("brdrt") || w == QLatin1String("brdrb")
                   || w == QLatin1String("brdrl") || w == QLatin1String("brdrr")
                   || w == QLatin1String("box")) {
            s.borderSide = w == QLatin1String("brdrl") ? 1 : w == QLatin1String("brdrr") ? 2
                         : w == QLatin1String("brdrt") ? 4 : w == QLatin1String("brdrb") ? 8 : 15;
            s.borderLine = 0;
            s.borderWidth = 0;
            int sides, line, shadow;
            GetBorder(bf.intProperty(BorderCode), sides, line, shadow);
            bf.setProperty(BorderCode, MakeBorder(sides | s.borderSide, line, shadow));
        } else if (w == QLatin1String("brdrs") || w == QLatin1String("brdrth")
                   || w == QLatin1String("brdrdb") || w == QLatin1String("brdrsh")
                   || w == QLatin1String("brdrnone") || w == QLatin1String("brdrw")
                   || w == QLatin1String("brdrcf")) {
            if (s.borderSide == 0)
                return true;
            int sides, line, shadow;
            GetBorder(bf.intProperty(BorderCode), sides, line, shadow);
            if (w == QLatin1String("brdrth")) s.borderLine = 1;
            else if (w == QLatin1String("brdrdb")) s.borderLine = 2;
            else if (w == QLatin1String("brdrs")) s.borderLine = 0;
            else if (w == QLatin1String("brdrsh")) shadow = 1;
            else if (w == QLatin1String("brdrnone")) sides &= ~s.borderSide;
            else if (w == QLatin1String("brdrw")) {
                s.borderWidth = std::clamp(p, 0, 1440);
                bf.setProperty(BorderWidthTw, s.borderWidth);
            } else {
                SetBorderColor(bf, Color(p));
            }
            line = LineOfBorder(s.borderLine, s.borderWidth);
            const int code = MakeBorder(sides, line, shadow);
            if (code) bf.setProperty(BorderCode, code); else bf.clearProperty(BorderCode);
        } else if (w == QLatin1String("pagebb")) {
            bf.setPageBreakPolicy(on ? QTextFormat::PageBreak_AlwaysBefore : QTextFormat::PageBreak_Auto);
        } else {
            return false;
        }
        ParFormatChanged();
        return true;
    }

    static int TabLeaderOf(const QString& w)
    {
        if (w == QLatin1String("tldot")) return LeaderDots;
        if (w == QLatin1String("tlmdot")) return LeaderMiddleDots;
        if (w == QLatin1String("tlhyph")) return LeaderHyphens;
        if (w == QLatin1String("tlul")) return LeaderUnderline;
        if (w == QLatin1String("tlth")) return LeaderThickLine;
        if (w == QLatin1String("tleq")) return LeaderEquals;
        return LeaderNone;
    }

    // A single line wide enough is a thick one.
    static int LineOfBorder(int line, int width)
    {
        return line == 0 && width >= kThickBorderTwips ? 1 : line;
    }

    static void SetBorderColor(QTextFormat& format, const QColor& colour)
    {
        if (colour.isValid())
            format.setProperty(BorderColor, int(BgrFromColor(colour)));
        else
            format.clearProperty(BorderColor);
    }

    void SpecialWord(const QString& w, bool hasParam, int p)
    {
        State& s = Cur();
        if (w == QLatin1String("par") || w == QLatin1String("sect")) {
            if (s.dest == Dest::Text) Paragraph();
        } else if (w == QLatin1String("page")) {
            if (s.dest == Dest::Text) PageBreak();
        } else if (w == QLatin1String("line")) {
            Special(QChar::LineSeparator);
        } else if (w == QLatin1String("tab") || w == QLatin1String("nestcell")) {
            Special(QLatin1Char('\t'));
        } else if (w == QLatin1String("emdash")) {
            Special(QChar(0x2014));
        } else if (w == QLatin1String("endash")) {
            Special(QChar(0x2013));
        } else if (w == QLatin1String("bullet")) {
            Special(QChar(0x2022));
        } else if (w == QLatin1String("lquote")) {
            Special(QChar(0x2018));
        } else if (w == QLatin1String("rquote")) {
            Special(QChar(0x2019));
        } else if (w == QLatin1String("ldblquote")) {
            Special(QChar(0x201C));
        } else if (w == QLatin1String("rdblquote")) {
            Special(QChar(0x201D));
        } else if (w == QLatin1String("u") && hasParam) {
            const char16_t unit = char16_t(p < 0 ? p + 65536 : p);
            if (s.dest == Dest::Text) {
                FlushBytes();
                Text(QString(QChar(unit)));
                m_skip = s.uc;
            } else if (s.dest == Dest::FontTable) {
                m_fontName.append(QChar(unit));
            }
        } else if (w == QLatin1String("uc")) {
            s.uc = std::clamp(p, 0, 10);
        } else if (w == QLatin1String("deff")) {
            m_defaultFont = p;
        } else if (w == QLatin1String("ansicpg")) {
            s.codePage = p;
        } else if (w == QLatin1String("deftab") && !m_fragment) {
            m_defaultTab = std::clamp(p, 0, 31680);
        } else if (w == QLatin1String("chpgn")) {
            if (s.dest == Dest::Text) {
                QTextCharFormat cf = s.cf;
                s.cf.setProperty(PageNumberField, true);
                Text(QStringLiteral("1"));
                s.cf = cf;
            }
        } else if (w == QLatin1String("titlepg")) {
            m_titlePage = !hasParam || p;
        } else if (w == QLatin1String("facingp")) {
            m_facingPages = !hasParam || p;
        } else if (w == QLatin1String("headery")) {
            m_headerY = std::clamp(p, 0, 31680);
        } else if (w == QLatin1String("footery")) {
            m_footerY = std::clamp(p, 0, 31680);
        }
    }

    // ---- pictures

    void PictWord(const QString& w, bool hasParam, int p)
    {
        if (w == QLatin1String("pngblip")) SetPictKind(PictureKind::Png);
        else if (w == QLatin1String("jpegblip")) SetPictKind(PictureKind::Jpeg);
        else if (w == QLatin1String("dibitmap")) SetPictKind(PictureKind::Dib);
        else if (w == QLatin1String("wmetafile")) SetPictKind(PictureKind::Wmf);
        else if (w == QLatin1String("emfblip")) SetPictKind(PictureKind::Emf);
        else if (w == QLatin1String("wbitmap")) SetPictKind(PictureKind::Bitmap);
        else if (w == QLatin1String("picw")) m_pict.pixels.setWidth(std::clamp(p, 0, 16384));
        else if (w == QLatin1String("pich")) m_pict.pixels.setHeight(std::clamp(p, 0, 16384));
        else if (w == QLatin1String("wbmbitspixel")) m_pict.bitsPerPixel = std::clamp(p, 0, 32);
        else if (w == QLatin1String("wbmwidthbytes")) m_pict.widthBytes = std::clamp(p, 0, 65536);
        else if (w == QLatin1String("macpict")
                 || w == QLatin1String("pmmetafile")) SetPictKind(PictureKind::Emf);
        else if (w == QLatin1String("picwgoal")) m_pict.goalTwips.setWidth(std::clamp(p, 0, 126720));
        else if (w == QLatin1String("pichgoal")) m_pict.goalTwips.setHeight(std::clamp(p, 0, 126720));
        else if (w == QLatin1String("picscalex")) m_pictScale.setWidth(std::clamp(p, 1, 1000));
        else if (w == QLatin1String("picscaley")) m_pictScale.setHeight(std::clamp(p, 1, 1000));
        else if (w == QLatin1String("blipuid") || w == QLatin1String("picprop"))
            SkipGroup();
        (void)hasParam;
    }

    void SetPictKind(PictureKind kind)
    {
        m_pict.kind = kind;
        m_pictKnown = true;
    }

    void PictHex(QChar c)
    {
        const char16_t h = c.unicode();
        int v;
        if (h >= '0' && h <= '9') v = h - '0';
        else if (h >= 'a' && h <= 'f') v = h - 'a' + 10;
        else if (h >= 'A' && h <= 'F') v = h - 'A' + 10;
        else return;
        if (m_hexHigh < 0) {
            m_hexHigh = v;
        } else {
            m_pict.bytes.append(char(m_hexHigh * 16 + v));
            m_hexHigh = -1;
        }
    }

    void EndPicture()
    {
        if (!m_pictKnown || m_pict.bytes.isEmpty() || Cur().dest != Dest::Text)
            return;
        if (m_pictScale != QSize(100, 100) && m_pict.goalTwips.isValid())
            m_pict.goalTwips = QSize(m_pict.goalTwips.width() * m_pictScale.width() / 100,
                                     m_pict.goalTwips.height() * m_pictScale.height() / 100);
        if (m_pict.kind != PictureKind::Bitmap) {
            m_pict.pixels = QSize();
            m_pict.bitsPerPixel = m_pict.widthBytes = 0;
        }
        BeginContent();
        FlushText();
        InsertPicture(m_cursor, m_pict);
        m_pict = Picture();
    }

    const QString& m_in;
    bool m_bytes;
    QTextCursor& m_cursor;
    bool m_fragment;
    QString m_source;
    qsizetype m_pos = 0;
    std::vector<State> m_stack;
    bool m_starred = false;
    int m_skip = 0;
    QByteArray m_byteRun;
    QString m_run;
    QTextCharFormat m_runFormat;
    bool m_pendingPar = false;
    bool m_parDirty = false;
    bool m_partOfPage = false; // reads one header or footer group
    QString m_fieldInst;       // instruction of the field being read

    QHash<int, FontEntry> m_fonts;
    int m_defaultFont = 0;
    int m_fontIndex = -1;
    FontEntry m_font;
    QString m_fontName;

    QList<QColor> m_colors;
    bool m_colorSet = false;
    int m_red = 0, m_green = 0, m_blue = 0;

    Picture m_pict;
    bool m_pictKnown = false;
    int m_hexHigh = -1;

    QTextTable* m_table = nullptr;
    int m_row = 0, m_col = 0, m_cursorCol = 0;
    bool m_rowEnded = false;
    QList<int> m_cellx, m_cellBorders;
    QList<int> m_cellBorderWidths;
    QList<QColor> m_cellBorderColors;
    int m_cellSides = 0, m_cellLine = 0, m_cellWidth = 0, m_trleft = 0, m_gaph = 108;
    QColor m_cellColor;
    bool m_cellBorder = false;

    int m_pnStyle = 0, m_pnLevel = 0, m_pnStart = 1;
    QString m_pnBullet;
    QString m_levelText;
    bool m_levelTextOfPn = false;
    QHash<int, StyleEntry> m_styles, m_charStyles;
    StyleEntry m_style;
    int m_styleNumber = 0;
    bool m_styleIsChar = false;
    QList<ListLevel> m_levels;
    QHash<int, QList<ListLevel>> m_listDefs; // by \listid
    QHash<int, int> m_overrides;             // \ls to \listid
    int m_overrideList = 0;
    QHash<quint64, QTextList*> m_lists;      // lists of the current run of list paragraphs
    QSize m_pictScale{100, 100};

public:
    int m_defaultTab = -1;
};

} // namespace

void RtfReader::ReadDocument(const QByteArray& rtf, QTextCursor& cursor, const QString& source)
{
    if (!rtf.trimmed().startsWith("{\\rtf"))
        throw Error(ErrorNumber::BadFileFormat,
                    QStringLiteral("Il file %1 non è in formato RTF.").arg(source), source);
    // Headers and footers come with a whole text, not with one inserted into another.
    const bool whole = cursor.document()->isEmpty() && PagePartsOf(*cursor.document()).isEmpty();
    const QString input = QString::fromLatin1(rtf);
    Parser parser(input, true, cursor, false, source);
    parser.Run();
    if (whole && !parser.m_pageParts.isEmpty()) {
        PageParts parts;
        parts.parts = parser.m_pageParts;
        parts.titlePage = parser.m_titlePage;
        parts.facingPages = parser.m_facingPages;
        if (parser.m_headerY >= 0)
            parts.headerY = parser.m_headerY;
        if (parser.m_footerY >= 0)
            parts.footerY = parser.m_footerY;
        SetPageParts(*cursor.document(), parts);
    }
    if (parser.m_defaultTab > 0) {
        QTextOption option = cursor.document()->defaultTextOption();
        option.setTabStopDistance(TwipsToUnits(parser.m_defaultTab));
        cursor.document()->setDefaultTextOption(option);
    }
}

void RtfReader::ReadFragment(const QString& rtf, QTextCursor& cursor)
{
    Parser parser(rtf, false, cursor, true, QString());
    parser.Run();
}

} // namespace platform::richtext
