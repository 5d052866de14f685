// The character and paragraph attributes of the control's selection, and the
// table of the faces the text uses.
#include "platform/richtext/ATX32.h"

#include "platform/core/Error.h"
#include "platform/richtext/TextAttributes.h"

#include <QTextBlock>
#include <QTextDocument>
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace platform::richtext {

namespace {

// Passed as the source of each Error thrown below, so callers can tell which control refused the
// value.
const QString kSource = QStringLiteral("ATX32");

int Bool(bool value) { return value ? -1 : 0; }

// Calls f for the format of each run the selection covers, or for the format
// at the caret without a selection.
template <typename F>
void ForEachCharFormat(const QTextCursor& cursor, F f)
{
    // Without a selection f runs once and its result is ignored. charFormat() gives the typing
    // format if one was set at the caret, otherwise the format of the character before it, or of
    // the one after it at the start of a paragraph that has text.
    if (!cursor.hasSelection()) {
        f(cursor.charFormat());
        return;
    }
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    for (QTextBlock block = cursor.document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        // An empty paragraph has no fragments, and paragraph breaks belong to none. A selection
        // that covers nothing but breaks therefore never calls f.
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            // Both bounds are half open. With a selection from 5 to 8, a run at 0 to 5 is skipped
            // because it ends where the selection starts, and a run at 5 to 9 is visited.
            if (fragment.position() + fragment.length() <= start || fragment.position() >= end)
                continue;
            // f returns false to end the whole walk, not just the current paragraph.
            if (!f(fragment.charFormat()))
                return;
        }
    }
}

// One row of the format table. Only face, bold and italic count, so runs that differ in size or
// colour share a row.
struct FormatEntry
{
    QString face;
    bool bold, italic;
    bool operator==(const FormatEntry& o) const { return face == o.face && bold == o.bold && italic == o.italic; }
};

// Walks the whole text at each call and keeps nothing between calls. The order of first use is
// what gives an index its meaning, so the rows must not be sorted.
std::vector<FormatEntry> FormatTable(const QTextDocument& document)
{
    std::vector<FormatEntry> table;
    const QString fallback = document.defaultFont().family();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            const QStringList families = f.fontFamilies().toStringList();
            FormatEntry e{families.isEmpty() ? fallback : families.first(), f.fontWeight() >= QFont::DemiBold,
                          f.fontItalic()};
            if (std::find(table.begin(), table.end(), e) == table.end())
                table.push_back(e);
        }
    }
    // An empty text still gets one row. setFormatIndex relies on this, as its upper bound is the
    // table size less one.
    if (table.empty())
        table.push_back({fallback, false, false});
    return table;
}

} // namespace

// ---- values of the selection

template <typename T, typename F>
T ATX32::CharValue(F value, T mixed) const
{
    // Tells "nothing read yet" from a first value that happens to equal T{}. If no run is visited,
    // the result stays T{}: 0 for numbers, an empty string for names.
    bool first = true;
    T result{};
    ForEachCharFormat(textCursor(), [&](const QTextCharFormat& format) {
        const T v = value(format);
        if (first) {
            result = v;
            first = false;
            return true;
        }
        // One differing run settles the answer, so the walk stops there. Sizes 10, 10, 12 give 10,
        // then 10 again, then the mixed value at the third run.
        if (!(v == result)) {
            result = mixed;
            return false;
        }
        return true;
    });
    return result;
}

// Compares each paragraph with the first one. The paragraph holding the end position counts too,
// even when the selection stops right at its start; ChangeBlockFormat covers the same paragraphs,
// so what is read matches what is written.
template <typename F>
int ATX32::BlockValue(F value, int mixed) const
{
    const QTextCursor cursor = textCursor();
    QTextBlock block = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    const int result = value(block.blockFormat());
    while (block.isValid() && block != last) {
        block = block.next();
        if (value(block.blockFormat()) != result)
            return mixed;
    }
    return result;
}

void ATX32::ChangeCharFormat(const std::function<void(QTextCharFormat&)>& change)
{
    QTextCursor cursor = textCursor();
    if (!cursor.hasSelection()) {
        // Only the typing format changes here: the text is not edited and notice 3 is not sent
        // from this branch.
        QTextCharFormat format = cursor.charFormat();
        change(format);
        setCurrentCharFormat(format);
        return;
    }
    const int start = cursor.selectionStart(), end = cursor.selectionEnd();
    struct Range { int from, to; QTextCharFormat format; };
    // The runs are gathered before anything is edited, because setting formats splits and merges
    // fragments and would upset an iteration in progress. The stored positions stay good, since a
    // format change never alters the length of the text.
    std::vector<Range> ranges;
    for (QTextBlock block = document()->findBlock(start); block.isValid() && block.position() < end;
         block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            // Clips the run to the selection. For a selection from 3 to 9, a run at 0 to 5 gives 3
            // to 5, and one at 5 to 12 gives 5 to 9.
            const int from = std::max(start, f.position()), to = std::min(end, f.position() + f.length());
            if (from < to)
                ranges.push_back({from, to, f.charFormat()});
        }
    }
    QTextCursor edit(document());
    // The edit block makes all runs a single undo step.
    edit.beginEditBlock();
    for (Range& range : ranges) {
        // Each run's own format is changed, so attributes the change does not touch survive:
        // making 10 and 12 point runs bold keeps both sizes.
        change(range.format);
        edit.setPosition(range.from);
        edit.setPosition(range.to, QTextCursor::KeepAnchor);
        // Replaces the format instead of merging into it. Several setters switch an attribute off
        // with clearProperty, and a merge would leave the old property in place.
        edit.setCharFormat(range.format);
    }
    edit.endEditBlock();
    emit ATXChange(3, 0, 0);
}

void ATX32::ChangeBlockFormat(const std::function<void(QTextBlockFormat&)>& change)
{
    const QTextCursor cursor = textCursor();
    QTextCursor edit(document());
    edit.beginEditBlock();
    QTextBlock block = document()->findBlock(cursor.selectionStart());
    const QTextBlock last = document()->findBlock(cursor.selectionEnd());
    for (; block.isValid(); block = block.next()) {
        QTextBlockFormat format = block.blockFormat();
        // Runs once per paragraph on that paragraph's own format, so a change must not assume that
        // all paragraphs start out alike.
        change(format);
        edit.setPosition(block.position());
        edit.setBlockFormat(format);
        if (block == last)
            break;
    }
    // Has to come before endEditBlock, so that any adjustment of the gaps is undone together with
    // the change that caused it.
    SyncParagraphSpacing(*document(), cursor.selectionStart(), cursor.selectionEnd());
    edit.endEditBlock();
    Notify();
}

void ATX32::SetCharBool(int value, const std::function<void(QTextCharFormat&, bool)>& apply)
{
    ChangeCharFormat([&](QTextCharFormat& f) { apply(f, value != 0); });
}

QString ATX32::FontName() const
{
    // Only the first family of the list is reported. Mixed faces read as an empty string, not as
    // kMixedAttribute.
    return CharValue<QString>([this](const QTextCharFormat& f) {
        const QStringList families = f.fontFamilies().toStringList();
        return families.isEmpty() ? document()->defaultFont().family() : families.first();
    }, QString());
}

void ATX32::setFontName(const QString& name)
{
    // An empty name is what FontName returns for mixed faces, so writing that value back leaves
    // the faces alone.
    if (name.isEmpty())
        return;
    ChangeCharFormat([&](QTextCharFormat& f) { f.setFontFamilies({name}); });
}

double ATX32::FontSize() const
{
    return CharValue<double>([this](const QTextCharFormat& f) {
        // A run without a size of its own takes the document's default size.
        return f.fontPointSize() > 0 ? f.fontPointSize() : document()->defaultFont().pointSizeF();
    }, kMixedAttribute);
}

void ATX32::setFontSize(double points)
{
    // The mixed value -4096 falls below 1 and is refused here, unlike in the indent setters, which
    // ignore their mixed value.
    if (points < 1 || points > 1638)
        throw Error(ErrorNumber::InvalidProcedureCall,
                    QStringLiteral("Dimensione del carattere non valida."), kSource);
    ChangeCharFormat([&](QTextCharFormat& f) {
        // The raise is read before the size changes and written again after it, so the text keeps
        // the same number of half points at its new size.
        const int step = SubSup(f);
        f.setFontPointSize(points);
        SetSubSup(f, step);
    });
}

int ATX32::FontBold() const
{
    // DemiBold and heavier read as bold, the same limit FormatTable uses. Writing knows just two
    // weights, so a demi-bold run set to True becomes Bold.
    return CharValue<int>([](const QTextCharFormat& f) { return Bool(f.fontWeight() >= QFont::DemiBold); },
                          kMixedAttribute);
}

void ATX32::setFontBold(int value)
{
    SetCharBool(value, [](QTextCharFormat& f, bool on) { f.setFontWeight(on ? QFont::Bold : QFont::Normal); });
}

int ATX32::FontItalic() const
{
    return CharValue<int>([](const QTextCharFormat& f) { return Bool(f.fontItalic()); }, kMixedAttribute);
}

void ATX32::setFontItalic(int value)
{
    SetCharBool(value, [](QTextCharFormat& f, bool on) { f.setFontItalic(on); });
}

int ATX32::FontStrike() const
{
    return CharValue<int>([](const QTextCharFormat& f) { return Bool(f.fontStrikeOut()); }, kMixedAttribute);
}

void ATX32::setFontStrike(int value)
{
    SetCharBool(value, [](QTextCharFormat& f, bool on) {
        f.setFontStrikeOut(on);
        // Switching strike off also drops the double strike; switching it on leaves that property
        // as it was.
        if (!on)
            f.clearProperty(DoubleStrike);
    });
}

int ATX32::FontUnder() const
{
    return CharValue<int>([](const QTextCharFormat& f) { return Underline(f); }, kMixedAttribute);
}

void ATX32::setFontUnder(int code)
{
    // A plain True (-1) from a button is a continuous underline.
    if (code < 0)
        code = MakeUnderline(1, 0, 0);
    ChangeCharFormat([&](QTextCharFormat& f) {
        // Another underline is a plain one of its kind; the same keeps how it is drawn.
        const bool same = Underline(f) == code;
        // The comparison above must be made first, because after this call the old underline can
        // no longer be read from f.
        SetUnderline(f, code);
        if (!same)
            SetUnderlineVariant(f, 0);
    });
}

int ATX32::FontShadow() const
{
    return CharValue<int>([](const QTextCharFormat& f) { return f.intProperty(ShadowCode); }, kMixedAttribute);
}

void ATX32::setFontShadow(int code)
{
    ChangeCharFormat([&](QTextCharFormat& f) {
        // A missing property reads as 0 through intProperty, so clearing it is how "no shadow" is
        // stored. Family, border and the tags work the same way.
        if (code > 0) f.setProperty(ShadowCode, code); else f.clearProperty(ShadowCode);
    });
}

int ATX32::FontColor() const
{
    return CharValue<int>([](const QTextCharFormat& f) { return int(TextColor(f)); }, kMixedAttribute);
}

void ATX32::setFontColor(int bgr)
{
    ChangeCharFormat([&](QTextCharFormat& f) { f.setForeground(ColorFromBgr(quint32(bgr))); });
}

int ATX32::FontSubSup() const
{
    return CharValue<int>([](const QTextCharFormat& f) { return SubSup(f); }, kMixedAttribute);
}

void ATX32::setFontSubSup(int halfPoints)
{
    ChangeCharFormat([&](QTextCharFormat& f) { SetSubSup(f, halfPoints); });
}

int ATX32::FontFamily() const
{
    return CharValue<int>([](const QTextCharFormat& f) { return f.intProperty(FontFamilyCode); }, kMixedAttribute);
}

void ATX32::setFontFamily(int family)
{
    ChangeCharFormat([&](QTextCharFormat& f) {
        // Codes outside 1 to 6 clear the property and then read back as 0, nil.
        if (family > 0 && family <= 6) f.setProperty(FontFamilyCode, family); else f.clearProperty(FontFamilyCode);
    });
}

int ATX32::FontWidth() const
{
    return CharValue<int>([](const QTextCharFormat& f) { return f.intProperty(FontWidthPct); }, kMixedAttribute);
}

void ATX32::setFontWidth(int percent)
{
    ChangeCharFormat([&](QTextCharFormat& f) { SetFontWidth(f, percent); });
}

int ATX32::TagOfSelection(int property) const
{
    QTextCursor cursor = textCursor();
    if (cursor.hasSelection()) {
        // Reads the first character of the selection only, so differing tags never give a mixed
        // value. charFormat() looks at the character before the cursor, hence the step forward:
        // for a selection from 4 to 9 the cursor goes to 4, then 5, and reports the character at
        // 4.
        cursor.setPosition(cursor.selectionStart());
        cursor.movePosition(QTextCursor::NextCharacter, QTextCursor::KeepAnchor);
    }
    return cursor.charFormat().intProperty(property);
}

void ATX32::SetTagOfSelection(int property, int tag)
{
    ChangeCharFormat([&](QTextCharFormat& f) {
        // INT_MIN is what ClickHTag returns for no tag, so passing that on clears the tag just as
        // 0 does.
        if (tag != 0 && tag != INT_MIN) f.setProperty(property, tag); else f.clearProperty(property);
    });
}

// The qualifier is needed: inside the class a plain HTag names this method, not the property
// number.
int ATX32::HTag() const { return TagOfSelection(richtext::HTag); }
void ATX32::setHTag(int tag) { SetTagOfSelection(richtext::HTag, tag); }
int ATX32::NTag() const { return TagOfSelection(richtext::NTag); }
void ATX32::setNTag(int tag) { SetTagOfSelection(richtext::NTag, tag); }

// ---- paragraphs

int ATX32::Alignment() const
{
    return BlockValue([](const QTextBlockFormat& f) { return AlignmentCode(f); }, kMixedParagraph);
}

void ATX32::setAlignment(int code)
{
    // The mixed value -32000 is out of range as well, so writing back a mixed alignment throws.
    if (code < 0 || code > 3)
        throw Error(ErrorNumber::InvalidProcedureCall, QStringLiteral("Allineamento non valido."), kSource);
    ChangeBlockFormat([&](QTextBlockFormat& f) { SetAlignmentCode(f, code); });
}

// Generates the reader and writer for one indent. The writer ignores kMixedParagraph, so a dialog
// that reads -32000 from differing paragraphs and writes it back changes none of them.
#define ATX_INDENT_MEMBER(Name, Which)                                                              \
    int ATX32::Name() const                                                                         \
    {                                                                                               \
        return BlockValue([](const QTextBlockFormat& f) { return IndentTwips(f, Indent::Which); },  \
                          kMixedParagraph);                                                         \
    }                                                                                               \
    void ATX32::set##Name(int twips)                                                                \
    {                                                                                               \
        if (twips == kMixedParagraph)                                                               \
            return;                                                                                 \
        ChangeBlockFormat([&](QTextBlockFormat& f) { SetIndentTwips(f, Indent::Which, twips); });   \
    }

ATX_INDENT_MEMBER(TopIndent, Before)
ATX_INDENT_MEMBER(BottomIndent, After)
ATX_INDENT_MEMBER(LeftIndent, Left)
ATX_INDENT_MEMBER(RightIndent, Right)
ATX_INDENT_MEMBER(FirstLineIndent, FirstLine)
#undef ATX_INDENT_MEMBER

int ATX32::LineSpacing() const
{
    return BlockValue([](const QTextBlockFormat& f) { return f.intProperty(LineSpacingTw); }, kMixedAttribute);
}

void ATX32::setLineSpacing(int twips)
{
    // Negative spacings are valid, being exact heights, but -4096 is reserved for "mixed" and
    // cannot be set.
    if (twips == kMixedAttribute)
        return;
    ChangeBlockFormat([&](QTextBlockFormat& f) { SetLineSpacing(f, twips, false); });
}

int ATX32::Border() const
{
    return BlockValue([](const QTextBlockFormat& f) { return f.intProperty(BorderCode); }, kMixedAttribute);
}

void ATX32::setBorder(int code)
{
    if (code == kMixedAttribute)
        return;
    ChangeBlockFormat([&](QTextBlockFormat& f) {
        if (code > 0) f.setProperty(BorderCode, code); else f.clearProperty(BorderCode);
    });
}

int ATX32::TabCount() const
{
    // The tab readers look at the paragraph of the caret, while the tab setters change every
    // paragraph of the selection.
    return int(TabStops(textCursor().blockFormat()).size());
}

int ATX32::TabLocations(int index) const
{
    const QList<TabStop> stops = TabStops(textCursor().blockFormat());
    if (index < 0 || index >= stops.size())
        throw Error(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Tabulazione inesistente."), kSource);
    return stops.at(index).twips;
}

int ATX32::TabAlignment(int index) const
{
    if (index == -1)
        return m_newTabAlignment;
    const QList<TabStop> stops = TabStops(textCursor().blockFormat());
    if (index < 0 || index >= stops.size())
        throw Error(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Tabulazione inesistente."), kSource);
    // Stops may carry kinds above 2; callers see those as 2.
    return std::min(stops.at(index).kind, 2);
}

void ATX32::setTabAlignment(int index, int alignment)
{
    alignment = std::clamp(alignment, 0, 2);
    if (index == -1) {
        m_newTabAlignment = alignment;
        return;
    }
    // Checks the index against the caret's paragraph, before any edit begins.
    if (index < 0 || index >= TabCount())
        throw Error(ErrorNumber::SubscriptOutOfRange, QStringLiteral("Tabulazione inesistente."), kSource);
    ChangeBlockFormat([&](QTextBlockFormat& f) {
        QList<TabStop> stops = TabStops(f);
        // Other selected paragraphs may have fewer stops. With index 2, a paragraph with three
        // stops changes and one with a single stop keeps it as it is.
        if (index < stops.size())
            stops[index].kind = alignment;
        SetTabStops(f, stops);
    });
}

void ATX32::TabAdd(int twips)
{
    if (twips < 0)
        return;
    ChangeBlockFormat([&](QTextBlockFormat& f) {
        QList<TabStop> stops = TabStops(f);
        // Removing a stop at the same position first keeps positions unique: adding 1440 again
        // replaces the old stop and gives it the current alignment for new stops.
        stops.erase(std::remove_if(stops.begin(), stops.end(), [&](const TabStop& s) { return s.twips == twips; }),
                    stops.end());
        stops.append(TabStop{twips, m_newTabAlignment});
        SetTabStops(f, stops);
    });
}

void ATX32::TabDel(int twips)
{
    // A stop within two pixels of the position goes.
    ChangeBlockFormat([&](QTextBlockFormat& f) {
        QList<TabStop> stops = TabStops(f);
        // The limit is inclusive and applies to each stop, so TabDel(1440) removes everything from
        // 1410 to 1470, possibly several stops.
        stops.erase(std::remove_if(stops.begin(), stops.end(),
                                   [&](const TabStop& s) { return std::abs(s.twips - twips) <= 30; }),
                    stops.end());
        SetTabStops(f, stops);
    });
}

int ATX32::TabStep() const
{
    return UnitsToTwips(document()->defaultTextOption().tabStopDistance());
}

void ATX32::setTabStep(int twips)
{
    // The step belongs to the whole document, not to the selected paragraphs. The option is a
    // copy, so it has to be set back to take effect.
    QTextOption option = document()->defaultTextOption();
    option.setTabStopDistance(TwipsToUnits(std::clamp(twips, 15, 31680)));
    document()->setDefaultTextOption(option);
    emit ATXChange(9, 0, 0);
}

// ---- the faces of the text

void ATX32::setFormatIndex(int index)
{
    // Clamps against the table as it is now: index 9 with three rows becomes 2, and a negative
    // index becomes 0.
    m_formatIndex = std::clamp(index, 0, int(FormatTable(*document()).size()) - 1);
}

// Each of these three readers rebuilds the table from the current text, so an edit can change
// which format the same index stands for.
QString ATX32::FormatFontName() const { return FormatTable(*document()).at(m_formatIndex).face; }
int ATX32::FormatBold() const { return Bool(FormatTable(*document()).at(m_formatIndex).bold); }
int ATX32::FormatItalic() const { return Bool(FormatTable(*document()).at(m_formatIndex).italic); }

} // namespace platform::richtext
