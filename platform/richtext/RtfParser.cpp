/*
 * Turns a stream of RTF tokens into formatted text by keeping a stack of group states, where an
 * opening brace copies the top state and a closing brace drops it. Run pulls the tokens, Take
 * hands them out by kind, and the destination in the top state decides whether words and
 * characters reach the text builder, a table, a picture or nothing. Bytes wait in a shared run
 * until FlushBytes decodes them with the current state, so code must flush before it changes the
 * destination, code page or formats. Headers and footers are read by a second parser that starts
 * at the same token position and hands its end position back.
 */
#include "platform/richtext/RtfParser.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/richtext/RtfWriter.h"

#include <QStringDecoder>
#include <QStringList>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace platform::richtext {

namespace {

using Dest = RtfDestination;

// Counts the base state too, so 999 groups may be open inside one another and the next opening
// brace throws. Each level holds a full copy of the formats, which makes depth cost memory.
constexpr int kMaxDepth = 1000;

// Code page 65001 is decoded as UTF-8 and others by a name built from the number, so 1251 asks for
// "windows-1251". A name the decoder doesn't know falls back to the ANSI conversion instead of
// failing.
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

// Matches the whole word, so \headery and \footery, which only give a position, are left for
// SpecialWord.
bool IsPagePart(QStringView w)
{
    static const QStringList parts = {
        QStringLiteral("header"), QStringLiteral("headerl"), QStringLiteral("headerr"), QStringLiteral("headerf"),
        QStringLiteral("footer"), QStringLiteral("footerl"), QStringLiteral("footerr"), QStringLiteral("footerf"),
    };
    return parts.contains(w);
}

// Characters that \uN stands for: a UTF-16 unit, negative above 32767.
QChar UnicodeUnit(int p) { return QChar(char16_t(p < 0 ? p + 65536 : p)); }

} // namespace

// A fragment takes over the cursor's formats, so words in it change what is already there; a whole
// file starts from the default font.
RtfParser::RtfParser(QStringView input, bool bytes, QTextCursor& cursor, bool fragment, QString source)
    : m_tokens(input), m_bytes(bytes), m_fragment(fragment), m_source(std::move(source)),
      m_formats(m_fonts, m_colors, fragment), m_text(cursor, fragment, m_groups, m_lists, m_row, m_nestedRow)
{
    RtfGroupState state;
    if (fragment) {
        state.cf = cursor.charFormat();
        state.bf = cursor.blockFormat();
        m_colors.SetBaseColors();
    } else {
        state.cf = m_fonts.DefaultCharFormat();
    }
    // This base state belongs to no brace. CloseGroup never pops it, so Cur() is valid from here
    // on.
    m_groups.push_back(state);
}

// Copies the outer token reader with its position, so reading goes on right behind the header or
// footer word. Formats carry over from the outer group, but the destination and table membership
// are reset because the part is a text of its own.
RtfParser::RtfParser(const RtfParser& outer, QTextCursor& cursor)
    : m_tokens(outer.m_tokens), m_bytes(outer.m_bytes), m_fragment(false), m_source(outer.m_source),
      m_partOfPage(true), m_fonts(outer.m_fonts), m_colors(outer.m_colors), m_styles(outer.m_styles),
      m_formats(m_fonts, m_colors, false), m_text(cursor, false, m_groups, m_lists, m_row, m_nestedRow)
{
    // Only the definitions are taken; a list the outer parser is in the middle of reading stays
    // with it.
    m_lists.CopyDefinitions(outer.m_lists);
    m_groups.push_back(outer.m_groups.back());
    Cur().dest = Dest::Text;
    Cur().intbl = false;
    Cur().itap = -1;
}

void RtfParser::Run()
{
    m_text.Begin();
    for (RtfToken token = m_tokens.Next(); token.kind != RtfToken::Kind::End; token = m_tokens.Next()) {
        // The opening brace of the part was read by the outer parser, so here its closing brace
        // arrives with only the base state on the stack. The token is already consumed, and the
        // outer parser must not expect it again.
        if (token.kind == RtfToken::Kind::CloseGroup && m_partOfPage && m_groups.size() == 1)
            break; // the end of the header or footer this parser reads
        Take(token);
    }
    // Groups left open by a damaged file close here; an object group left
    // open is not kept, as it could not be written back whole.
    m_objectLevel = 0;
    while (m_groups.size() > 1)
        CloseGroup();
    // CloseGroup flushes for the groups it closes, but with no group open the loop above doesn't
    // run and bytes at the base level would be lost.
    FlushBytes();
    m_text.Finish();
}

void RtfParser::Take(const RtfToken& token)
{
    switch (token.kind) {
    case RtfToken::Kind::OpenGroup:
        OpenGroup();
        break;
    case RtfToken::Kind::CloseGroup: {
        // Must be worked out before CloseGroup, which shrinks the stack. The object's own closing
        // brace comes when the depth equals the one noted at \object; braces of inner groups come
        // at a greater depth.
        const bool objectEnds = m_objectLevel > 0 && int(m_groups.size()) == m_objectLevel;
        CloseGroup();
        if (objectEnds)
            EndObject();
        break;
    }
    case RtfToken::Kind::Text:
        Characters(token.text);
        break;
    case RtfToken::Kind::Word: {
        // The star counts for one word only, so it is taken and cleared even when that word is
        // dropped.
        const bool starred = m_starred;
        m_starred = false;
        // Dropping words here keeps a skipped group skipped: nothing inside it can choose another
        // destination.
        if (Cur().dest != Dest::Skip)
            Word(token.text, token.hasParam, token.param, starred);
        break;
    }
    case RtfToken::Kind::Binary:
        m_starred = false;
        if (Cur().dest == Dest::Pict)
            m_picture.AppendBinary(token.text);
        break;
    case RtfToken::Kind::Symbol:
        ControlSymbol(token.symbol);
        break;
    case RtfToken::Kind::Byte:
        Byte(token.param);
        break;
    case RtfToken::Kind::End:
        break;
    }
}

void RtfParser::OpenGroup()
{
    // Waiting bytes belong to the group outside and are delivered before the new state covers it.
    FlushBytes();
    if (int(m_groups.size()) >= kMaxDepth)
        throw Error(ErrorNumber::BadFileFormat,
                    QStringLiteral("Il testo RTF non è valido: troppi gruppi annidati."), m_source);
    // The copy also inherits the destination, so groups inside a skipped group, a picture or a
    // font table stay in it without further checks.
    m_groups.push_back(m_groups.back());
    // The token reader stands just behind the brace, so one back is the brace itself. EndObject
    // later cuts the object out of the input from this offset.
    Cur().openAt = m_tokens.position() - 1;
    // A group directly inside the style sheet is one style. It starts with empty formats so that
    // it records what the style sets and nothing inherited from the document.
    if (Cur().dest == Dest::StyleSheet) {
        Cur().dest = Dest::Style;
        Cur().cf = QTextCharFormat();
        Cur().bf = QTextBlockFormat();
        m_styles.BeginStyle();
    }
    m_skip = 0;
    m_starred = false;
}

void RtfParser::CloseGroup()
{
    // Needs the closing state still on the stack, for its code page and destination. A font name
    // ending in bytes is completed here, before CommitFont below.
    FlushBytes();
    m_skip = 0;
    if (m_groups.size() <= 1)
        return; // a stray closing brace
    const RtfGroupState closing = std::move(m_groups.back());
    m_groups.pop_back();
    // Inner groups inherit their destination, so a destination is finished only when the group
    // around it has a different one. With {\pict{...}...} the inner brace leaves Pict for Pict and
    // does nothing; the outer one ends the picture.
    if (closing.dest == Dest::Pict && Cur().dest != Dest::Pict)
        EndPicture();
    if (closing.dest == Dest::FontTable && Cur().dest != Dest::FontTable)
        CommitFont();
    // Runs after the pop, so the numbering goes into the surrounding group and holds for the
    // paragraphs there.
    if (closing.dest == Dest::Pn && Cur().dest == Dest::Text)
        m_lists.ApplyPn(Cur());
    if (closing.dest == Dest::Style && Cur().dest == Dest::StyleSheet)
        m_styles.Commit(closing.cf, closing.bf);
    if (closing.dest == Dest::LevelText && Cur().dest != Dest::LevelText)
        m_lists.EndLevelText();
    m_starred = false;
}

// ---- characters

void RtfParser::Characters(QStringView run)
{
    switch (Cur().dest) {
    case Dest::Text:
        // Plain characters go on in one piece; those that need a look of
        // their own (skipped after \uN, tabs, bytes) one by one.
        while (!run.isEmpty()) {
            qsizetype plain = 0;
            // While characters are still to be skipped, the run stays empty and Character takes
            // them one at a time. With a skip of 1, "?abc" loses the "?" and then "abc" goes out
            // in one piece.
            if (m_skip == 0)
                while (plain < run.size() && run[plain] != u'\t' && (!m_bytes || run[plain].unicode() < 0x80))
                    ++plain;
            if (plain == 0) {
                Character(run[0]);
                plain = 1;
            } else {
                // Earlier bytes must reach the text first, or they would come out behind this run.
                FlushBytes();
                m_text.Text(run.first(plain));
            }
            run = run.sliced(plain);
        }
        return;
    case Dest::Pict:
        m_picture.AppendHex(run);
        return;
    default:
        for (QChar c : run)
            Character(c);
        return;
    }
}

void RtfParser::Character(QChar c)
{
    switch (Cur().dest) {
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
        m_picture.AppendHex(QStringView(&c, 1));
        return;
    case Dest::FieldInst:
        // Bounds what a damaged or very long instruction can collect; the page number test looks
        // only at its start.
        if (m_fieldInst.size() < 256)
            m_fieldInst.append(c);
        return;
    case Dest::ColorTable:
        // The semicolon closes an entry. The colour itself came from the control words before it,
        // so other characters carry nothing.
        if (c == u';')
            m_colors.Commit();
        return;
    case Dest::FontTable:
        if (c == u';')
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
    if (c == u'\t') {
        FlushBytes();
        m_text.Text(c);
        return;
    }
    AppendByteOrChar(c);
}

void RtfParser::AppendByteOrChar(QChar c)
{
    // In byte input a character from 0x80 up is an undecoded byte and waits for its neighbours. In
    // Unicode input the same value is already a character and goes straight on.
    if (m_bytes && c.unicode() >= 0x80) {
        m_byteRun.append(char(c.unicode()));
        return;
    }
    // A character that needs no decoding ends the byte run, which keeps both in input order.
    FlushBytes();
    if (Cur().dest == Dest::FontTable)
        m_fonts.AppendToName(c);
    else if (Cur().dest == Dest::LevelText)
        m_lists.AppendToLevelText(c);
    else
        m_text.Text(c);
}

// Bytes of \'hh and of 8-bit text, decoded together so that double-byte
// code pages come out whole.
void RtfParser::FlushBytes()
{
    if (m_byteRun.isEmpty())
        return;
    const QByteArray bytes = m_byteRun;
    m_byteRun.clear();
    // The code page is that of the group on top now, not of the time the bytes came, which is why
    // callers flush before changing groups or \ansicpg.
    const QString text = DecodeBytes(bytes, Cur().codePage);
    if (Cur().dest == Dest::FontTable)
        m_fonts.AppendToName(text);
    else if (Cur().dest == Dest::LevelText)
        m_lists.AppendToLevelText(text);
    else if (Cur().dest == Dest::Text)
        m_text.Text(text);
}

// A character a control word or symbol stands for.
void RtfParser::Special(QChar c)
{
    if (Cur().dest != Dest::Text)
        return;
    if (m_skip > 0) {
        --m_skip;
        return;
    }
    FlushBytes();
    m_text.Text(c);
}

void RtfParser::ControlSymbol(QChar c)
{
    const char16_t u = c.unicode();
    // Only noted here; Word decides what the star means once it knows the word that follows.
    if (u == '*') {
        m_starred = true;
        return;
    }
    if (Cur().dest == Dest::Skip)
        return;
    switch (u) {
    // Escaped characters are ordinary ones, so they go through Character and obey the destination
    // and the skip count.
    case '\\': case '{': case '}':
        Character(c);
        break;
    case '~': Special(QChar(0x00A0)); break;
    case '-': Special(QChar(0x00AD)); break;
    case '_': Special(QChar(0x2011)); break;
    // A backslash before a line end means the same as \par.
    case '\r': case '\n':
        if (Cur().dest == Dest::Text)
            Paragraph();
        break;
    case '\t': Special(QLatin1Char('\t')); break;
    default: break;
    }
}

// \'hh
void RtfParser::Byte(int value)
{
    const Dest dest = Cur().dest;
    if (dest != Dest::Text && dest != Dest::FontTable && dest != Dest::LevelText)
        return;
    if (dest != Dest::FontTable && m_skip > 0) {
        --m_skip;
        return;
    }
    m_byteRun.append(char(value));
}

// ---- control words

void RtfParser::Word(QStringView w, bool hasParam, int p, bool starred)
{
    RtfGroupState& s = Cur();
    // Our own destinations first: they change the group around them.
    if (w.startsWith(QLatin1String("atx"))) {
        OwnDestination(w, p);
        return;
    }
    // Comes before the test for starred words, since these groups may be written with a star and
    // would otherwise be skipped as unknown.
    if (w == QLatin1String("pn") || w == QLatin1String("listtable")
        || w == QLatin1String("listoverridetable")) {
        FlushBytes();
        s.dest = w == QLatin1String("pn") ? Dest::Pn
               : w == QLatin1String("listtable") ? Dest::ListTable : Dest::ListOverrides;
        m_lists.BeginDestination();
        return;
    }
    // Also before the test for starred words, so that a style introduced by a starred word is read
    // and not skipped.
    if (s.dest == Dest::Style || s.dest == Dest::StyleSheet) {
        StyleWord(w, hasParam, p);
        return;
    }
    if (s.dest == Dest::FieldInst)
        return;
    if (s.dest == Dest::LevelText) {
        if (w == QLatin1String("u") && hasParam) {
            FlushBytes();
            m_lists.AppendToLevelText(UnicodeUnit(p));
            m_skip = s.uc;
        } else if (w == QLatin1String("uc")) {
            s.uc = std::clamp(p, 0, 10);
        }
        return;
    }
    if (starred && w == QLatin1String("nesttableprops")) {
        // The definition of a nested table's row, behind its cells.
        s.nestedRow = true;
        return;
    }
    // The star marks a destination that a reader may ignore if it doesn't know it. The two
    // exceptions are starred destinations that are read further down.
    if (starred && w != QLatin1String("shppict") && w != QLatin1String("fldinst")) {
        FlushBytes();
        SkipGroup();
        return;
    }
    switch (s.dest) {
    case Dest::FontTable:
        if (w == QLatin1String("f")) {
            CommitFont();
            m_fonts.BeginFont(p);
        } else if (m_fonts.Word(w, hasParam, p)) {
            SkipGroup();
        }
        return;
    case Dest::ColorTable:
        m_colors.Word(w, p);
        return;
    case Dest::Pict:
        if (m_picture.Word(w, p))
            SkipGroup();
        return;
    case Dest::Pn:
        ListGroup(m_lists.PnWord(w, p));
        return;
    case Dest::ListTable:
    case Dest::ListOverrides:
        ListGroup(m_lists.ListTableWord(w, p, s.dest == Dest::ListOverrides));
        return;
    default:
        break;
    }
    // From here on the destination is Text. Waiting bytes were written under the formats so far,
    // so they go out before this word can change them.
    FlushBytes();
    if (DestinationWord(w))
        return;
    if (w == QLatin1String("s") || w == QLatin1String("cs")) {
        ApplyStyle(w == QLatin1String("cs"), p);
        return;
    }
    // The first reader that knows the word ends the search, so the order decides who gets a word
    // that several could take. After \nesttableprops the row words fill the nested definition and
    // leave the outer row's alone.
    if (m_formats.CharacterWord(w, hasParam, p, Cur()) || (Cur().nestedRow ? m_nestedRow : m_row).Word(w, p, m_colors)
        || TableWord(w, p))
        return;
    switch (m_formats.ParagraphWord(w, hasParam, p, Cur())) {
    case RtfFormatWords::Paragraph::Changed:
        m_text.ParagraphFormatChanged();
        return;
    case RtfFormatWords::Paragraph::Unchanged:
        return;
    case RtfFormatWords::Paragraph::NotMine:
        break;
    }
    SpecialWord(w, hasParam, p);
}

// Words that start a destination of their own in the group they stand in.
bool RtfParser::DestinationWord(QStringView w)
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
        QStringLiteral("nonesttables"), // the text of nested tables for readers without them
    };
    RtfGroupState& s = Cur();
    if (w == QLatin1String("fonttbl")) {
        s.dest = Dest::FontTable;
        m_fonts.Begin();
        return true;
    }
    if (w == QLatin1String("stylesheet")) {
        s.dest = Dest::StyleSheet;
        return true;
    }
    if (w == QLatin1String("colortbl")) {
        s.dest = Dest::ColorTable;
        m_colors.Begin();
        return true;
    }
    if (w == QLatin1String("pict")) {
        // Text gathered so far has to be in the document before the picture is inserted behind it.
        m_text.FlushText();
        s.dest = Dest::Pict;
        m_picture.Begin();
        return true;
    }
    if (IsPagePart(w)) {
        ReadPagePart(w);
        return true;
    }
    if (w == QLatin1String("field")) {
        // Cleared at the start of the field so that one without an instruction doesn't inherit the
        // last field's and pass for a page number.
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
        // The fifth character tells PAGE from longer names: "PAGE" and "page \* MERGEFORMAT" pass,
        // while "PAGEREF x" fails on the R. The mark sits in this group's formats and ends with
        // it.
        if (inst.startsWith(QLatin1String("PAGE"), Qt::CaseInsensitive)
            && (inst.size() == 4 || !inst.at(4).isLetter()))
            s.cf.setProperty(PageNumberField, true);
        return true;
    }
    if (w == QLatin1String("object")) {
        // Its data stays unread; its result shows in its place.
        if (m_objectLevel == 0 && s.dest == Dest::Text && s.openAt >= 0) {
            m_objectLevel = int(m_groups.size());
            m_objectAt = s.openAt;
            m_objectPicture = -1;
        }
        return true;
    }
    // The destination stays Text, so the picture or text inside appears in the surrounding
    // paragraph.
    if (w == QLatin1String("shppict") || w == QLatin1String("result")) {
        return true; // content read as text
    }
    if (skipped.contains(w)) {
        SkipGroup();
        return true;
    }
    return false;
}

// A header or footer group: read whole into a text of its own and kept as
// RTF, the last of each kind.
void RtfParser::ReadPagePart(QStringView kind)
{
    FlushBytes();
    if (m_partOfPage || m_fragment) {
        SkipGroup(); // one inside another, or in a piece of text
        return;
    }
    QTextDocument part;
    QTextCursor cursor(&part);
    RtfParser inner(*this, cursor);
    inner.Run();
    // Moves this parser behind the group. Without it the header would be read a second time, as
    // body text.
    m_tokens = inner.m_tokens;
    // The inner parser consumed the closing brace, so the state pushed for the group has to be
    // dropped by hand.
    CloseGroup(); // the group ended with the part
    m_pageParts.parts.insert(kind.toString(), RtfWriter::Write(part, RtfWriter::Flavour::Atx));
}

void RtfParser::OwnDestination(QStringView w, int p)
{
    // {\*\atxhtag N} and its kin set an attribute of the enclosing group
    // and hold nothing else.
    if (m_groups.size() < 2) {
        SkipGroup();
        return;
    }
    FlushBytes();
    // In {{\*\atxhtag 5}text} the inner group is on top and closes at once, so the 5 is put into
    // the outer group, where it applies to "text". A value of 0 removes the tag again.
    QTextCharFormat& cf = m_groups[m_groups.size() - 2].cf;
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

void RtfParser::SpecialWord(QStringView w, bool hasParam, int p)
{
    RtfGroupState& s = Cur();
    if (w == QLatin1String("par") || w == QLatin1String("sect")) {
        if (s.dest == Dest::Text) Paragraph();
    } else if (w == QLatin1String("page")) {
        if (s.dest == Dest::Text) {
            FlushBytes();
            m_text.PageBreak();
        }
    } else if (w == QLatin1String("line")) {
        Special(QChar::LineSeparator);
    } else if (w == QLatin1String("tab")) {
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
        if (s.dest == Dest::Text) {
            FlushBytes();
            m_text.Text(UnicodeUnit(p));
            m_skip = s.uc;
        } else if (s.dest == Dest::FontTable) {
            m_fonts.AppendToName(UnicodeUnit(p));
        }
    } else if (w == QLatin1String("uc")) {
        // The clamp keeps a negative or huge count from reaching m_skip, where it would upset the
        // skipping or eat real text.
        s.uc = std::clamp(p, 0, 10);
    } else if (w == QLatin1String("deff")) {
        m_fonts.setDefaultFont(p);
    } else if (w == QLatin1String("ansicpg")) {
        s.codePage = p;
    } else if (w == QLatin1String("deftab") && !m_fragment) {
        m_defaultTab = std::clamp(p, 0, 31680);
    } else if (w == QLatin1String("chpgn")) {
        // A placeholder digit carries the page number mark. The builder reads the group's formats,
        // so the mark is set for this one character and the old formats are put back.
        if (s.dest == Dest::Text) {
            QTextCharFormat cf = s.cf;
            s.cf.setProperty(PageNumberField, true);
            m_text.Text(QLatin1Char('1'));
            s.cf = cf;
        }
    } else if (w == QLatin1String("titlepg")) {
        // The bare word switches it on, and so does a number other than 0; \titlepg0 switches it
        // off.
        m_pageParts.titlePage = !hasParam || p;
    } else if (w == QLatin1String("facingp")) {
        m_pageParts.facingPages = !hasParam || p;
    } else if (w == QLatin1String("headery")) {
        m_pageParts.headerY = std::clamp(p, 0, 31680);
    } else if (w == QLatin1String("footery")) {
        m_pageParts.footerY = std::clamp(p, 0, 31680);
    } else if (w == QLatin1String("paperw") && hasParam && !m_fragment) {
        m_paperWidth = std::clamp(p, 0, 31680 * 8);
    } else if (w == QLatin1String("margl") && hasParam && !m_fragment) {
        m_marginLeft = std::clamp(p, 0, 31680 * 8);
    } else if (w == QLatin1String("margr") && hasParam && !m_fragment) {
        m_marginRight = std::clamp(p, 0, 31680 * 8);
    }
}

int RtfParser::textWidth() const
{
    // One given measure is enough to work out a width; those still at -1 are passed on as not
    // given.
    if (m_paperWidth < 0 && m_marginLeft < 0 && m_marginRight < 0)
        return 0;
    return TextWidthOfPage(m_paperWidth, m_marginLeft, m_marginRight);
}

// ---- styles, fonts and lists

// The words of a style's group: its number and base go to the style sheet,
// its formats into the group.
void RtfParser::StyleWord(QStringView w, bool hasParam, int p)
{
    if (Cur().dest != Dest::Style)
        return; // the style sheet holds nothing but its styles
    // The style sheet gets the first look, then character formats, then paragraph formats. The
    // last result is ignored because no paragraph of the text has changed.
    if (!m_styles.Word(w, p) && !m_formats.CharacterWord(w, hasParam, p, Cur()))
        m_formats.ParagraphWord(w, hasParam, p, Cur());
}

// \sN and \csN: the style's formats, which the words that follow may change.
void RtfParser::ApplyStyle(bool character, int number)
{
    const RtfStyle style = m_styles.Resolved(character, number);
    RtfGroupState& s = Cur();
    // Merging overwrites only what the style sets, so other formats of the group stay. Words after
    // \sN override the style because they come later.
    s.cf.merge(style.cf);
    if (!character) {
        s.bf.merge(style.bf);
        m_text.ParagraphFormatChanged();
    }
}

void RtfParser::ListGroup(RtfListTable::Group group)
{
    switch (group) {
    case RtfListTable::Group::Words:
        break;
    case RtfListTable::Group::LevelText:
        FlushBytes();
        Cur().dest = Dest::LevelText;
        m_lists.BeginLevelText();
        break;
    case RtfListTable::Group::Skip:
        SkipGroup();
        break;
    }
}

void RtfParser::CommitFont()
{
    // The last bytes of the name must be in it before it is committed.
    FlushBytes();
    const RtfFont* font = m_fonts.Commit();
    if (font && !m_fragment) {
        // The default font reaches the formats that started before the table.
        for (RtfGroupState& state : m_groups)
            if (!state.cf.hasProperty(QTextFormat::FontFamilies))
                RtfFontTable::ApplyFont(state.cf, *font);
    }
}

// ---- paragraphs, tables and pictures

bool RtfParser::TableWord(QStringView w, int p)
{
    // A nested cell or row belongs to the table of the paragraph's depth,
    // which is at least the second.
    const int nested = std::max(2, RtfTextBuilder::TableDepthOf(Cur()));
    if (w == QLatin1String("intbl"))
        Cur().intbl = true;
    else if (w == QLatin1String("itap"))
        Cur().itap = std::clamp(p, 0, RtfTextBuilder::kMaxTableDepth);
    else if (w == QLatin1String("cell"))
        Cell(1);
    else if (w == QLatin1String("nestcell"))
        Cell(nested);
    else if (w == QLatin1String("row"))
        Row(1);
    else if (w == QLatin1String("nestrow"))
        Row(nested);
    else
        return false;
    return true;
}

void RtfParser::Cell(int level)
{
    FlushBytes();
    if (Cur().dest != Dest::Text)
        return;
    // Either sign of a table is enough: one already open at this level, or a paragraph whose
    // formats ask for that depth. A fragment gets a tab in any case.
    if (m_fragment || (m_text.TableDepth() < level && RtfTextBuilder::TableDepthOf(Cur()) < level)) {
        Special(QLatin1Char('\t')); // a cell outside any row reads as a tab
        return;
    }
    // The cell mark itself proves that the paragraph is in a table, even if its formats didn't say
    // so, and EndCell is called with the state corrected.
    Cur().intbl = true;
    if (level > 1)
        Cur().itap = level;
    m_text.EndCell(level);
}

void RtfParser::Row(int level)
{
    FlushBytes();
    if (Cur().dest != Dest::Text)
        return;
    // With no table open at this level there is no row to end. An outer \row still ends the
    // paragraph so that lines don't run together; a nested one is dropped.
    if (m_text.TableDepth() < level) {
        if (level == 1)
            Paragraph();
        return;
    }
    m_text.EndRow(level);
}

void RtfParser::Paragraph()
{
    FlushBytes();
    m_text.Paragraph();
}

void RtfParser::EndPicture()
{
    // CloseGroup has popped the picture's group, so Cur() is the group around it, and the picture
    // is kept only if that one is text.
    if (!m_picture.HasPicture() || Cur().dest != Dest::Text)
        return;
    const int at = m_text.InsertPicture(m_picture.Take());
    // The first picture inside the object represents it; later ones are inserted but don't carry
    // the group.
    if (m_objectLevel > 0 && m_objectPicture < 0)
        m_objectPicture = at;
}

// The object group closed: its picture keeps the group as the input holds it.
// An object whose result is no picture shows its result and is not kept.
void RtfParser::EndObject()
{
    m_objectLevel = 0;
    if (m_objectPicture < 0)
        return;
    // The position is now just behind the closing brace, so the piece holds both braces. With the
    // opening brace at 100 and the position at 180, it is 80 characters long.
    const QStringView group = m_tokens.input().sliced(m_objectAt, m_tokens.position() - m_objectAt);
    QTextCharFormat kept;
    // Byte input has one byte in each character, so Latin-1 gives back exactly the bytes read;
    // Unicode input is stored as UTF-8.
    kept.setProperty(ObjectGroup, m_bytes ? group.toLatin1() : group.toUtf8());
    QTextCursor picture(m_text.document());
    picture.setPosition(m_objectPicture);
    picture.setPosition(m_objectPicture + 1, QTextCursor::KeepAnchor);
    // The selection covers the one character that stands for the picture. The check keeps the
    // group from being attached to plain text if no image stands there.
    if (picture.charFormat().isImageFormat())
        picture.mergeCharFormat(kept);
    m_objectPicture = -1;
}

} // namespace platform::richtext
