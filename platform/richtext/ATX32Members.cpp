// The one table of the control's members: each row gives the dispatch number
// callers use (0 when there is none), the name, and how it reads and writes.
#include "platform/richtext/ATX32.h"

#include "platform/core/Error.h"

namespace platform::richtext {

namespace {

// The same code reports each refusal in this table: an unknown number or name, a read of a member
// without a getter, a write to one without a setter, and an unknown method. Only the message text
// tells them apart.
constexpr int kNoSuchMember = 438;

using C = const ATX32&;
using M = ATX32&;
using V = const QVariant&;

// The converters follow QVariant: a value that cannot be converted becomes 0, so writing the text
// "abc" to an integer member sets 0 and raises nothing.
int I(V v) { return v.toInt(); }

// A member that is read and written through a getter and a setter.
#define RW(number, Name, Conv) \
    ATX32::Member{number, #Name, [](C c) { return QVariant(c.Name()); }, [](M c, V v) { c.set##Name(Conv(v)); }}
// The null setter is the mark that Set() tests to refuse a write. The name is made from the
// getter's own name, so renaming a getter also changes the name callers look up.
#define RO(number, Name) ATX32::Member{number, #Name, [](C c) { return QVariant(c.Name()); }, nullptr}
// A setting that callers set and read back only.
#define OPT(number) \
    ATX32::Member{number, "Option" #number, [](C c) { return c.Option(number); }, [](M c, V v) { c.setOption(number, v); }}

QString S(V v) { return v.toString(); }
double D(V v) { return v.toDouble(); }
bool B(V v) { return v.toBool(); }

} // namespace

// Built on the first call and shared from then on. Find() hands out references to its rows, so the
// vector has to stay as built.
const std::vector<ATX32::Member>& ATX32::Members()
{
    // Rows numbered 0 are reached by name only. Load and Save act when 1 is written, ignore other
    // values and read back as 0. DataChanged reads as -1 or 0, and its setter also tries toBool()
    // because the text "true" gives 0 from toInt(). A setting such as 113 is also reachable by the
    // name "Option113".
    static const std::vector<Member> members = {
        // character attributes of the selection
        RW(50, FontName, S),
        RW(52, FontSize, D),
        RW(43, FontBold, I),
        RW(49, FontItalic, I),
        RW(53, FontStrike, I),
        RW(56, FontUnder, I),
        RW(45, FontColor, I),
        RW(51, FontShadow, I),
        RW(0, FontSubSup, I),
        RW(0, FontFamily, I),
        RW(0, FontWidth, I),
        RW(0, HTag, I),
        RW(0, NTag, I),
        RO(0, ClickHTag),
        // paragraphs
        RW(109, Alignment, I),
        RW(15, Border, I),
        RW(98, TopIndent, I),
        RW(16, BottomIndent, I),
        RW(62, LeftIndent, I),
        RW(80, RightIndent, I),
        RW(42, FirstLineIndent, I),
        RW(64, LineSpacing, I),
        RW(96, TabStep, I),
        RO(0, TabCount),
        // selection and positions
        RO(0, Select),
        RW(87, SelStart, I),
        RW(86, SelLength, I),
        RW(88, SelText, S),
        Member{85, "SelTextPut", nullptr, [](M c, V v) { c.setSelText(v.toString()); }},
        RO(130, TextLength),
        RW(20, CurPar, I),
        RW(19, CurChar, I),
        RW(90, SelToPar, I),
        RW(89, SelToChar, I),
        RO(0, PageNumber),
        RO(0, PageLineNumber),
        RO(0, UnDoAction),
        Member{99, "UnDo", nullptr, [](M c, V v) { c.setUnDo(v.toInt()); }},
        // document and view
        RW(31, DocWidth, I),
        RW(0, PageHeight, I),
        RW(0, WriteProtect, I),
        Member{0, "DataChanged", [](C c) { return QVariant(c.DataChanged() ? -1 : 0); },
               [](M c, V v) { c.setDataChanged(v.toInt() != 0 || v.toBool()); }},
        RW(0, BackColor, I),
        RW(0, BackStyle, I),
        RW(0, ScrollBarHorz, I),
        RW(0, ScrollBarVert, I),
        RW(0, ScrollHorz, I),
        RW(0, ScrollVert, I),
        RW(0, BorderStyle, I),
        RW(100, DisplayMode, I),
        RW(0, PlayMode, B),
        // files and objects
        RW(29, TextFileType, I),
        RW(40, FileName, S),
        Member{39, "Load", [](C) { return QVariant(0); }, [](M c, V v) { if (v.toInt() == 1) c.LoadFile(); }},
        Member{41, "Save", [](C) { return QVariant(0); }, [](M c, V v) { if (v.toInt() == 1) c.SaveFile(); }},
        RW(69, Object, S),
        RW(0, ExtObjParam, S),
        Member{0, "ExtObjValue", [](C c) { return c.ExtObjValue(); }, [](M c, V v) { c.setExtObjValue(v); }},
        // the format table walk
        RW(0, FormatIndex, I),
        RO(0, FormatFontName),
        RO(0, FormatBold),
        RO(0, FormatItalic),
        // settings kept for their callers
        OPT(3), OPT(4), OPT(18), OPT(30), OPT(37), OPT(79), OPT(91), OPT(113), OPT(132),
    };
    return members;
}

#undef RW
#undef RO
#undef OPT

namespace {

// Returns a row or throws, so callers use the reference without a check.
const ATX32::Member& Find(int number)
{
    // Zero is refused inside the loop because it marks rows without a number; otherwise asking for
    // 0 would return the first of them, FontSubSup.
    for (const ATX32::Member& m : ATX32::Members())
        if (number != 0 && m.number == number)
            return m;
    throw Error(kNoSuchMember, QStringLiteral("Proprietà o metodo non supportato: %1").arg(number),
                QStringLiteral("ATX32"));
}

// Names match without regard to case, so "fontbold" finds FontBold. This is the only way to the
// rows numbered 0.
const ATX32::Member& Find(const QString& name)
{
    for (const ATX32::Member& m : ATX32::Members())
        if (name.compare(QLatin1String(m.name), Qt::CaseInsensitive) == 0)
            return m;
    throw Error(kNoSuchMember, QStringLiteral("Proprietà o metodo non supportato: %1").arg(name),
                QStringLiteral("ATX32"));
}

QVariant Get(const ATX32& control, const ATX32::Member& m)
{
    // Write-only rows, such as SelTextPut and UnDo, have no getter; calling through the null would
    // crash instead of raising an error the caller can handle.
    if (!m.get)
        throw Error(kNoSuchMember, QStringLiteral("La proprietà %1 non può essere letta.").arg(QLatin1String(m.name)),
                    QStringLiteral("ATX32"));
    return m.get(control);
}

void Set(ATX32& control, const ATX32::Member& m, const QVariant& value)
{
    // Rows made with RO end here, for example a write to TextLength.
    if (!m.set)
        throw Error(kNoSuchMember, QStringLiteral("La proprietà %1 è di sola lettura.").arg(QLatin1String(m.name)),
                    QStringLiteral("ATX32"));
    m.set(control, value);
}

} // namespace

// The four accessors share one path: Find() picks the row or throws, then Get() or Set() checks
// the direction and calls the row's function on this control.
QVariant ATX32::Property(int number) const { return Get(*this, Find(number)); }
void ATX32::SetProperty(int number, const QVariant& value) { Set(*this, Find(number), value); }
QVariant ATX32::Property(const QString& name) const { return Get(*this, Find(name)); }
void ATX32::SetProperty(const QString& name, const QVariant& value) { Set(*this, Find(name), value); }

void ATX32::Method(int number)
{
    // Methods are not looked up in the member table: a property number such as 50 passed here
    // throws like an unknown one.
    if (number == 125) {
        ClearText();
        return;
    }
    throw Error(kNoSuchMember, QStringLiteral("Proprietà o metodo non supportato: %1").arg(number),
                QStringLiteral("ATX32"));
}

} // namespace platform::richtext
