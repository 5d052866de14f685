/*
 * Reads and writes the editor's settings and carries out small text commands on fonts, words,
 * units and file names. LoadSettings and SaveSettings go through the INI section named by the
 * program's variant and need the main window, whose menu entries hold the state of the four bars.
 * The font commands act on the control that Document() finds, and do nothing when there is none. A
 * format that varies within the selection is read as kMixedAttribute, which each command replaces
 * with a value of its own before it calculates.
 */
#include "text/TextUtility.h"

#include "common/AppContext.h"
#include "common/LocaleNumbers.h"
#include "platform/core/Error.h"
#include "platform/core/IniFile.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "text/Global.h"
#include "text/TextProgram.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"

#include <QAction>
#include <QLocale>
#include <QTextCursor>
#include <optional>

using platform::richtext::ATX32;
using platform::richtext::kMixedAttribute;

namespace text::TextUtility {

namespace {

QString Section()
{
    return common::App().variant().iniSection;
}

QString IniFile()
{
    return common::App().variant().iniFile;
}

// The control the user is writing in (the text, its header or its footer);
// null without a document window.
ATX32* Document()
{
    // The main window must exist here; only a missing document window is allowed for.
    frmBuilder* builder = Program().MainWindow()->Builder();
    return builder ? builder->Editing() : nullptr;
}

// A setting read as the old platform read numbers: the leading number of the
// text, 0 when there is none, rounded to a whole number. A value beyond the
// setting's range is an overflow; the setting then keeps its value.
template <typename T>
void ReadNumber(const QString& key, T& setting, std::optional<platform::Error>& failure)
{
    // The current value goes in as the default, so a missing key gives it back unchanged.
    const QString text = platform::GetProfileString(Section(), key, QString::number(setting), IniFile());
    // Halves go to the even number: "2.5" gives 2 and "3.5" gives 4. For a 16-bit setting "40000"
    // is above 32767, so it is reported and not stored.
    const qint64 value = platform::RoundHalfEven(platform::Val(text));
    if (value < qint64(std::numeric_limits<T>::min()) || value > qint64(std::numeric_limits<T>::max())) {
        // A later failure replaces an earlier one, so the caller can tell only of the last.
        failure = platform::Error(platform::ErrorNumber::Overflow, QStringLiteral("Overflow"),
                                  QStringLiteral("TextUtility.LoadSettings"));
        return;
    }
    setting = T(value);
}

void WriteSetting(const QString& key, const QString& value)
{
    platform::WriteProfileString(Section(), key, value, IniFile());
}

qint16 CheckValue(const QAction* entry)
{
    return entry->isChecked() ? -1 : 0;
}

} // namespace

void LoadSettings()
{
    TextSettings& settings = Program().Settings();
    frmMain* main = Program().MainWindow();
    std::optional<platform::Error> failure;
    // Read in 64 bits because a colour may be stored signed or unsigned: -2147483633 and
    // 2147483663 both become 0x8000000F. Every 64-bit value passes ReadNumber's own range check,
    // so the 32-bit limits are tested here.
    qint64 backColor = settings.BackColor;
    ReadNumber(QStringLiteral("BackColor"), backColor, failure);
    // A colour is 32 bits; system colours come negative.
    if (backColor >= std::numeric_limits<qint32>::min() && backColor <= 0xFFFFFFFF)
        settings.BackColor = quint32(backColor);
    else
        failure = platform::Error(platform::ErrorNumber::Overflow, QStringLiteral("Overflow"));
    ReadNumber(QStringLiteral("BackUpLevel"), settings.BackUpLevel, failure);
    settings.FontName = platform::GetProfileString(Section(), QStringLiteral("FontName"), settings.FontName, IniFile());
    ReadNumber(QStringLiteral("FontSize"), settings.FontSize, failure);
    ReadNumber(QStringLiteral("FontBold"), settings.FontBold, failure);
    ReadNumber(QStringLiteral("FontItalic"), settings.FontItalic, failure);
    ReadNumber(QStringLiteral("Ruller"), settings.Ruller, failure);
    ReadNumber(QStringLiteral("ToolBar"), settings.ToolBar, failure);
    ReadNumber(QStringLiteral("StatusBar"), settings.StatusBar, failure);
    ReadNumber(QStringLiteral("FormatBar"), settings.FormatBar, failure);

    main->ApplyBackColor(settings.BackColor);
    // Only -1 checks an entry; a stored 1, like any other number, leaves it unchecked.
    main->mToolbar->setChecked(settings.ToolBar == -1);
    main->mFormatBar->setChecked(settings.FormatBar == -1);
    main->mToolTab->setChecked(settings.Ruller == -1);
    main->mToolStato->setChecked(settings.StatusBar == -1);

    // Told only after everything has been applied, so one bad value does not keep the others from
    // taking effect, and several bad values give a single message.
    if (failure)
        platform::MsgBox(QStringLiteral("Errore nella lettura delle impostazioni dal file ") + platform::ShownPath(IniFile())
                             + QChar(10)
                             + QStringLiteral("Errore ") + QString::number(failure->number()) + QStringLiteral(" (")
                             + failure->description() + QStringLiteral(")."),
                         platform::MsgIcon::Exclamation);
}

void SaveSettings()
{
    TextProgram& program = Program();
    // The flag is only read here, not cleared; a second call writes everything again.
    if (!program.SettingsChanged())
        return;
    const TextSettings& settings = program.Settings();
    const frmMain* main = program.MainWindow();
    using platform::Str;
    // Widened so that a colour above 0x7FFFFFFF is written as a positive number, which
    // LoadSettings accepts up to 0xFFFFFFFF.
    WriteSetting(QStringLiteral("BackColor"), Str(qint64(settings.BackColor)));
    WriteSetting(QStringLiteral("BackUpLevel"), Str(settings.BackUpLevel));
    WriteSetting(QStringLiteral("FontName"), settings.FontName);
    WriteSetting(QStringLiteral("FontSize"), Str(settings.FontSize));
    WriteSetting(QStringLiteral("FontBold"), Str(settings.FontBold));
    WriteSetting(QStringLiteral("FontItalic"), Str(settings.FontItalic));
    // The bars are taken from the menu entries, not from the settings, which keep the values
    // loaded at the start unless other code updates them.
    WriteSetting(QStringLiteral("Ruller"), Str(CheckValue(main->mToolTab)));
    WriteSetting(QStringLiteral("ToolBar"), Str(CheckValue(main->mToolbar)));
    WriteSetting(QStringLiteral("StatusBar"), Str(CheckValue(main->mToolStato)));
    WriteSetting(QStringLiteral("FormatBar"), Str(CheckValue(main->mFormatBar)));
}

void EnlargeFont()
{
    ATX32* control = Document();
    if (!control)
        return;
    const double size = control->FontSize();
    try {
        // A mixed selection counts as 10 and becomes 12 throughout.
        control->setFontSize((size == kMixedAttribute ? 10 : size) + 2);
    } catch (const platform::Error&) {
        // The control's largest size stays.
    }
}

void ReduceFont()
{
    ATX32* control = Document();
    if (!control)
        return;
    const double size = control->FontSize() == kMixedAttribute ? 10 : control->FontSize();
    // Keeps the size above zero: 3 becomes 1, while 2 and less stay as they are. A mixed selection
    // counts as 10 and becomes 8.
    if (size > 2)
        control->setFontSize(size - 2);
}

void ShiftSubSuperscript(int step)
{
    ATX32* control = Document();
    if (!control)
        return;
    const int value = control->FontSubSup();
    control->setFontSubSup(value == kMixedAttribute ? 0 : value + step);
}

void OpenByExtension(const QString& fileName)
{
    // Takes the three characters after the first dot and compares them as written: "NOTE.TXT" is
    // inserted as type 0, while "note.txt" matches nothing and is passed over.
    const qsizetype dot = fileName.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return;
    const QString extension = fileName.mid(dot + 1, 3);
    int type;
    if (extension == QLatin1String("TXT"))
        type = 0;
    else if (extension == QLatin1String("ATX"))
        type = 2;
    else if (extension == QLatin1String("RTF"))
        type = 3;
    else
        return;
    if (Global::InsertTextFile(fileName, type))
        platform::DoEvents();
}

bool IsDrivePath(const QString& path)
{
    // The length is tested first, so the three positions exist. "C:\a" and "C:/a" pass; "C:a",
    // relative to the drive's current folder, does not.
    return path.size() >= 3 && path.at(0).isLetter() && path.at(1) == QLatin1Char(':')
        && (path.at(2) == QLatin1Char('\\') || path.at(2) == QLatin1Char('/'));
}

QString TextBeforeNul(const QString& text)
{
    // The end mark is required: text without a NUL gives an empty string, not the whole text.
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? QString() : text.left(nul);
}

QString GetWordAtCursor(ATX32* control)
{
    if (!control || control->Select())
        return QString();
    // This is a copy, so moving it leaves the user's caret where it is.
    QTextCursor cursor = control->textCursor();
    // At the start of a paragraph a step back would land in the paragraph before.
    if (!cursor.atBlockStart())
        cursor.movePosition(QTextCursor::PreviousWord);
    // Runs to the start of the next word, so blanks after the word come along: with the caret
    // inside "two" of "one two three" the result is "two ".
    cursor.movePosition(QTextCursor::NextWord, QTextCursor::KeepAnchor);
    return cursor.selectedText();
}

// Goes through whole twips. Units are 0 for twips, 1 for centimetres and 2 for inches, and others
// are clamped to the nearest of these. "2.5" from 1 to 2 is 1417.5 twips, rounded to 1418, and
// gives 0.985 with the locale's decimal sign. Text that is no number counts as 0.
QString ConvertUnits(const QString& value, int fromUnit, int toUnit)
{
    static constexpr double kTwips[] = {1, 567, 1440};
    const auto factor = [](int unit) { return kTwips[std::clamp(unit, 0, 2)]; };
    const double number = common::ParseLocaleNumber(value).value_or(0);
    const qint64 twips = platform::RoundHalfEven(number * factor(fromUnit));
    if (std::clamp(toUnit, 0, 2) == 0)
        return QString::number(twips);
    QLocale locale;
    // Without group separators the result stays a plain number in a text box: 1234.500, not
    // 1,234.500.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(double(twips) / factor(toUnit), 'f', 3);
}

void SetFormFont(QWidget* form, const QString& fontName)
{
    if (!form || fontName.isEmpty())
        return;
    // findChildren also reaches controls nested deeper in the form.
    for (ATX32* control : form->findChildren<ATX32*>()) {
        try {
            control->setFontName(fontName);
        } catch (const platform::Error&) {
            // The next control still takes it.
        }
    }
}

void CopyFontAttributes(const ATX32* from, ATX32* to)
{
    if (!from || !to)
        return;
    // Turns the mixed marker into 0, so that it is never set as if it were a real value. Name and
    // size have fallbacks of their own below, "SYSTEM" and 26.
    const auto plain = [](int value) { return value == kMixedAttribute ? 0 : value; };
    to->setFontFamily(plain(from->FontFamily()));
    const QString name = from->FontName();
    to->setFontName(name.isEmpty() ? QStringLiteral("SYSTEM") : name);
    to->setFontSize(from->FontSize() == kMixedAttribute ? 26 : from->FontSize());
    to->setFontWidth(plain(from->FontWidth()));
    to->setFontBold(plain(from->FontBold()));
    to->setFontItalic(plain(from->FontItalic()));
    to->setFontShadow(plain(from->FontShadow()));
    to->setFontStrike(plain(from->FontStrike()));
    to->setFontColor(plain(from->FontColor()));
    to->setFontUnder(plain(from->FontUnder()));
}

} // namespace text::TextUtility
