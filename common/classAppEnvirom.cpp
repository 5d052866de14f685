/*
 * Holds the program's preferences in memory, backed by a section of an INI file. CreateForProgram
 * registers the object and names the file, then the section; naming the section starts the
 * reading, so the file has to come first. During that reading a snapshot shared through m_reading
 * answers Read; later reads go to the file. Setters change the member and then write its key,
 * while several getters first ask Named whether file and section are known. The class also saves
 * and restores the main window's place, and ShowDialog passes confirmed edits to the setters.
 */
#include "common/classAppEnvirom.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/InstallFolders.h"
#include "common/PreferencesDialog.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/frmAppEnvirom.h"

#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/WindowManager.h"

#include <QEvent>
#include <QPointer>
#include <QScopeGuard>
#include <limits>
#include <optional>
#include <QWidget>

namespace common {

namespace {

const QString kSuiteSection = QStringLiteral("Brevano");

bool YesNoToBool(const QString& text)
{
    // The comparison is exact: any text but "No", an empty one or "no" included, counts as true.
    return text != QLatin1String("No");
}

QString BoolToYesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

// A number of the INI file that must fit the given range; nullopt otherwise.
std::optional<qint64> IniNumber(const QString& text, qint64 low, qint64 high)
{
    if (!platform::IsNumeric(text))
        return std::nullopt;
    // RoundInRange gives no value outside the bounds, so text that is no number and a number too
    // large reach the caller in the same way.
    return Utility::RoundInRange(platform::Val(text), low, high);
}

QString Neutral(const char* property)
{
    return QStringLiteral("classAppEnvirom.") + QLatin1String(property)
        + QStringLiteral(": .ini file not specified");
}

// A property set on the window itself: WindowStateWatch writes it and SaveAppWinPosition reads it.
constexpr const char* kRestoresMaximized = platform::kRestoresMaximizedProperty;

// Keeps kRestoresMaximized true of the window while it is maximised and
// false while it is shown otherwise; an icon leaves it as it was.
class WindowStateWatch : public QObject
{
public:
    // The window is the parent, so the watch ends with it. The object name lets
    // RestoreMainWinPosition see that a watch is already there, and the first Note records the
    // present state, for which no event will come.
    explicit WindowStateWatch(QWidget* window)
        : QObject(window)
    {
        setObjectName(QStringLiteral("WindowStateWatch"));
        window->installEventFilter(this);
        Note(window);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // The event arrives after the change, so windowState() already holds the new state. It is
        // passed on to the base class and not consumed.
        if (event->type() == QEvent::WindowStateChange)
            if (auto* window = qobject_cast<QWidget*>(watched))
                Note(window);
        return QObject::eventFilter(watched, event);
    }

private:
    static void Note(QWidget* window)
    {
        const Qt::WindowStates state = window->windowState();
        // Minimised alone is skipped, which keeps the earlier answer. Minimised together with
        // maximised gives true, and a window that is neither gives false.
        if (!(state & Qt::WindowMinimized) || (state & Qt::WindowMaximized))
            window->setProperty(kRestoresMaximized, bool(state & Qt::WindowMaximized));
    }
};

} // namespace

std::shared_ptr<classAppEnvirom> classAppEnvirom::CreateForProgram(MissingInstallPath missing)
{
    auto settings = std::make_shared<classAppEnvirom>();
    App().Set<classAppEnvirom>(settings);
    // Has to be set before setIniSection, which runs ReadInstallPath and may show the message.
    // Afterwards it is set to true, so a later change of section does tell.
    settings->m_tellMissingInstallPath = missing == MissingInstallPath::Tell;
    settings->setIniFile(App().variant().iniFile);
    settings->setIniSection(App().variant().iniSection);
    settings->m_tellMissingInstallPath = true;
    return settings;
}

void classAppEnvirom::setIniFile(const QString& file)
{
    // An empty name is reported and the earlier one stays. Naming the file reads nothing yet.
    if (file.isEmpty()) {
        Utility::ReportError(QStringLiteral("classMxApplication.IniFile: nome di file non valido"), false);
        return;
    }
    m_iniFile = file;
}

void classAppEnvirom::setIniSection(const QString& section)
{
    if (section.isEmpty()) {
        Utility::ReportError(QStringLiteral("classMxApplication.IniSection: nome di sezione non valido"), false);
        return;
    }
    m_iniSection = section;
    // The settings file is read once for all of them.
    const platform::ProfileSnapshot reading(m_iniFile);
    // Points to a local object. The guard, declared after it and so run before it is destroyed,
    // clears the pointer on every way out, exceptions included; otherwise Read would use a dead
    // snapshot.
    m_reading = &reading;
    const auto done = qScopeGuard([this] { m_reading = nullptr; });
    ReadInstallPath();
    // Keys that the program's variant does not list are not read, and their members keep the
    // values they had.
    for (const QString& key : App().variant().preferenceKeys)
        ReadPreference(key);
}

// The section is a parameter because the installation paths lie in sections other than
// m_iniSection.
QString classAppEnvirom::Read(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (m_reading)
        return m_reading->Get(section, key, defaultValue);
    return platform::GetProfileString(section, key, defaultValue, m_iniFile);
}

void classAppEnvirom::Write(const QString& key, const QString& value) const
{
    // Before the file and section are named there is nowhere to write; the
    // value still holds for the running program.
    if (m_iniFile.isEmpty() || m_iniSection.isEmpty())
        return;
    // A null text would delete the key: a preference always writes its
    // line, empty when it has no value.
    platform::WriteProfileString(m_iniSection, key, value.isNull() ? QStringLiteral("") : value, m_iniFile);
}

void classAppEnvirom::ReadInstallPath()
{
    const AppContext::Variant& variant = App().variant();
    QString installPath = Read(kSuiteSection, QStringLiteral("InstallPath"), QString());
    // A limit of 0 or less means none. The cut comes before SetBackslash, so a backslash that it
    // leaves at the end is still removed.
    if (variant.installPathMaxLength > 0)
        installPath.truncate(variant.installPathMaxLength);
    m_installPath = Utility::SetBackslash(installPath, true);
    // Where the settings name no installation, the program belongs to the
    // one it runs from. Nothing is written: the key stays for the user or
    // the installer to set.
    if (m_installPath.isEmpty())
        m_installPath = RunningInstallation();

    if (!variant.playerInstallFile.isEmpty()) {
        const QString player = Utility::SetBackslash(
            Read(QStringLiteral("Player"), QStringLiteral("InstallPath"), QString()), true);
        // The installed player is named without ".exe" here; an installation
        // copied from elsewhere may keep the old name.
        const QString file = player + QLatin1Char('\\') + variant.playerInstallFile;
        // The player's folder replaces whatever was found above, but only when its program file is
        // really there, with or without ".exe".
        if (!player.isEmpty() && (Utility::FileExists(file) || Utility::FileExists(file + QStringLiteral(".exe"))))
            m_installPath = player;
    }

    if (m_tellMissingInstallPath)
        TellMissingInstallPath();
}

void classAppEnvirom::TellMissingInstallPath() const
{
    const AppContext::Variant& variant = App().variant();
    // A warning value of 0 keeps silent, 2 names the settings file in capitals and gives the
    // reason, and other values name the file alone.
    if (variant.installPathWarning == 0)
        return;
    // An empty path is judged by the variant and any other by the disk.
    const bool missing = m_installPath.isEmpty() ? variant.installPathEmptyIsMissing
                                                 : !platform::IsFolder(m_installPath);
    if (!missing)
        return;
    QString text = QStringLiteral("Errore nelle informazioni contenute in ");
    if (variant.installPathWarning == 2)
        text += m_iniFile.toUpper() + QLatin1Char('\n')
            + QStringLiteral("La cartella specificata come InstallPath non esiste.");
    else
        text += m_iniFile;
    platform::MsgBox(text, platform::MsgIcon::Critical);
}

void classAppEnvirom::ReadPreference(const QString& key)
{
    // The key's letter case does not matter. A key that matches none of the names below is passed
    // over without a report.
    const auto is = [&key](const char* name) { return key.compare(QLatin1String(name), Qt::CaseInsensitive) == 0; };
    const auto notNumeric = [this, &key] {
        // A damaged value must not stop the program: the default holds.
        Utility::ReportError(QStringLiteral("classAppEnvirom.IniSection: valore non numerico per la chiave ")
                                 + key + QStringLiteral(" in ") + m_iniFile,
                             true);
    };

    if (is("GraphEditor")) {
        m_graphEditor = Read(m_iniSection, key, QString());
    } else if (is("GridProp")) {
        // Kept as text in the form x,y,on; the default is a grid of 10 by 10, switched off.
        m_gridProp = Read(m_iniSection, key, QStringLiteral("10,10,0"));
    } else if (is("DoBackup")) {
        m_doBackup = YesNoToBool(Read(m_iniSection, key, QStringLiteral("No")));
    } else if (is("AutoHtxLinkColor")) {
        m_autoHtxLinkColor = YesNoToBool(Read(m_iniSection, key, QStringLiteral("Yes")));
    } else if (is("ShowNavigatorBar")) {
        m_showNavigatorBar = YesNoToBool(Read(m_iniSection, key, QStringLiteral("Yes")));
    } else if (is("HtxLinkColor")) {
        // The range covers signed and unsigned 32-bit numbers, so -1 is accepted and the cast
        // below makes it 0xFFFFFFFF.
        const auto value = IniNumber(Read(m_iniSection, key, QStringLiteral("&H00008000")),
                                     std::numeric_limits<qint32>::min(), std::numeric_limits<quint32>::max());
        if (!value)
            notNumeric();
        // The fallback is the same colour as the default text above.
        m_htxLinkColor = value ? quint32(*value) : 0x8000u;
    } else if (is("LastOrder")) {
        // The bounds are those of qint16: 40000 is refused, reported and replaced by 0, where a
        // bare cast would give -25536.
        const auto value = IniNumber(Read(m_iniSection, key, QStringLiteral("0")), -32768, 32767);
        if (!value)
            notNumeric();
        m_lastOrder = value ? qint16(*value) : 0;
    }
}

bool classAppEnvirom::Named(const char* property) const
{
    // Variants that do not check their getters pass at once. The others need both file and
    // section; without them the getter reports and gives a neutral value instead of its member.
    if (!App().variant().preferenceGettersChecked || (!m_iniFile.isEmpty() && !m_iniSection.isEmpty()))
        return true;
    Utility::ReportError(Neutral(property), false);
    return false;
}

QString classAppEnvirom::InstallPath() const
{
    return Named("InstallPath") ? m_installPath : QString();
}

bool classAppEnvirom::DoBackup() const
{
    return Named("DoBackup") && m_doBackup;
}

void classAppEnvirom::setDoBackup(bool value)
{
    m_doBackup = value;
    Write(QStringLiteral("DoBackup"), BoolToYesNo(value));
}

bool classAppEnvirom::AutoHtxLinkColor() const
{
    return Named("AutoHtxLinkColor") && m_autoHtxLinkColor;
}

void classAppEnvirom::setAutoHtxLinkColor(bool value)
{
    m_autoHtxLinkColor = value;
    Write(QStringLiteral("AutoHtxLinkColor"), BoolToYesNo(value));
}

quint32 classAppEnvirom::HtxLinkColor() const
{
    // The neutral colour is 255, not the 0x8000 that stands in for a damaged key.
    return Named("HtxLinkColor") ? m_htxLinkColor : 255u;
}

void classAppEnvirom::setHtxLinkColor(quint32 colour)
{
    m_htxLinkColor = colour;
    // Written as an unsigned decimal number, 0x8000 as 32768; the upper bound in ReadPreference
    // lets all such values back in.
    Write(QStringLiteral("HtxLinkColor"), QString::number(colour));
}

bool classAppEnvirom::ShowNavigatorBar() const
{
    return Named("ShowNavigatorBar") && m_showNavigatorBar;
}

void classAppEnvirom::setShowNavigatorBar(bool value)
{
    m_showNavigatorBar = value;
    Write(QStringLiteral("ShowNavigatorBar"), BoolToYesNo(value));
}

void classAppEnvirom::setGridProp(const QString& value)
{
    m_gridProp = value;
    Write(QStringLiteral("GridProp"), value);
}

void classAppEnvirom::setGraphEditor(const QString& path)
{
    m_graphEditor = path;
    Write(QStringLiteral("GraphEditor"), path);
}

qint16 classAppEnvirom::LastOrder() const
{
    return Named("LastOrder") ? m_lastOrder : qint16(0);
}

void classAppEnvirom::setLastOrder(qint16 value)
{
    m_lastOrder = value;
    Write(QStringLiteral("LastOrder"), QString::number(value));
}

void classAppEnvirom::SaveAppWinPosition(QWidget* form)
{
    if (!form)
        return;
    const Qt::WindowStates state = form->windowState();
    // A window set aside as an icon is kept as it comes back from there:
    // maximised when it was, else in its place.
    int stateNumber = 0;
    // The maximised state is tested first, so a window that is both maximised and minimised is
    // stored as maximised.
    if ((state & Qt::WindowMaximized)
        || ((state & Qt::WindowMinimized) && form->property(kRestoresMaximized).toBool()))
        stateNumber = 2;
    else if (state & Qt::WindowMinimized)
        stateNumber = 1;
    // A maximised window leaves the MainWindow key alone, so the place it had before is still
    // there for the next start.
    if (stateNumber != 2) {
        const int tpp = platform::ScreenMetrics::kTwipsPerPixel;
        // Left, top, width and height in twips, the order in which RestoreMainWinPosition reads
        // them. x() and y() include the window frame and the size does not, which matches move()
        // and resize() there.
        const QString place = platform::Str(form->x() * tpp) + QLatin1Char(',') + platform::Str(form->y() * tpp)
            + QLatin1Char(',') + platform::Str(form->width() * tpp) + QLatin1Char(',')
            + platform::Str(form->height() * tpp);
        Write(QStringLiteral("MainWindow"), place);
    }
    Write(QStringLiteral("MainWindowState"), platform::Str(stateNumber));
}

void classAppEnvirom::RestoreMainWinPosition(QWidget* form)
{
    if (!form)
        return;
    using platform::ScreenMetrics;
    // At 15 twips per pixel, 9600 by 7200 is 640 by 480, the smallest size accepted below.
    const QString place = Read(m_iniSection, QStringLiteral("MainWindow"), QStringLiteral("0,0,9600,7200"));
    // Positions in 32 bits: twips of wide screens overflow 16 bits. A value
    // beyond them is refused and counts as 0, which the rules below mend.
    const auto field = [&place](int n) {
        // Fields count from 1. A value that RoundInRange refuses becomes 0.
        const double value = platform::Val(Utility::GetToken(place, n, QLatin1Char(',')));
        return qint32(Utility::RoundInRange(value, std::numeric_limits<qint32>::min(),
                                            std::numeric_limits<qint32>::max())
                          .value_or(0));
    };
    qint32 left = field(1);
    qint32 top = field(2);
    qint32 width = field(3);
    qint32 height = field(4);
    const int screenWidth = ScreenMetrics::Width();
    const int screenHeight = ScreenMetrics::Height();
    // A width that is too small or wider than the screen becomes 640 pixels; it is not cut to the
    // screen's width. The height falls back to 480 in the same way, each on its own.
    if (width < 640 * ScreenMetrics::TwipsPerPixelX() || width > screenWidth)
        width = 640 * ScreenMetrics::TwipsPerPixelX();
    if (height < 480 * ScreenMetrics::TwipsPerPixelY() || height > screenHeight)
        height = 480 * ScreenMetrics::TwipsPerPixelY();
    // A corner outside the screen goes back to 0 on that axis alone, and the other coordinate is
    // kept.
    if (left < 0 || left > screenWidth)
        left = 0;
    if (top < 0 || top > screenHeight)
        top = 0;
    // The state is cleared before the size and place are set, so that they become the window's
    // normal geometry. Maximising comes last, and leaving that state later returns to this place.
    form->setWindowState(Qt::WindowNoState);
    form->resize(ScreenMetrics::TwipsToPixels(width), ScreenMetrics::TwipsToPixels(height));
    form->move(ScreenMetrics::TwipsToPixels(left), ScreenMetrics::TwipsToPixels(top));
    const QString state = Read(m_iniSection, QStringLiteral("MainWindowState"), QStringLiteral("2"));
    // Only 2 has an effect: a window stored as an icon, state 1, comes back in its normal place.
    // With no key the default of 2 opens it maximised.
    if (platform::Val(state) == 2)
        platform::ShowMaximized(*form);
    // One watch is enough for a window, also when its place is restored more than once.
    if (!form->findChild<QObject*>(QStringLiteral("WindowStateWatch"), Qt::FindDirectChildrenOnly))
        new WindowStateWatch(form);
}

void classAppEnvirom::ShowDialog()
{
    if (!App().variant().dialogsEnabled)
        return;
    // A program that registers its own preferences dialog gets that one, and the form below is not
    // created.
    if (const auto own = App().Get<PreferencesDialog>()) {
        own->Show(*this);
        return;
    }
    // The pointer turns null if the form is destroyed while the modal run or DoEvents handles
    // events, hence the tests before each later use.
    QPointer<frmAppEnvirom> form = new frmAppEnvirom;
    // The members are passed directly, not through the getters, so Named reports nothing here.
    form->Fill(m_graphEditor, m_gridProp, m_showNavigatorBar, m_doBackup, m_autoHtxLinkColor, m_htxLinkColor);
    platform::RunModal(form);
    platform::DoEvents();
    // Nothing is stored unless the form was confirmed and something in it was changed.
    if (form && Utility::DialogOk(form) && form->Modified()) {
        setGraphEditor(form->GraphEditorPath());
        const int gridX = form->GridX();
        const int gridY = form->GridY();
        const bool gridOn = form->GridOn();
        // The same x,y,on form as the default in ReadPreference, for example "10,10,1".
        setGridProp(platform::Str(gridX) + QLatin1Char(',') + platform::Str(gridY) + QLatin1Char(',')
                    + QString::number(gridOn ? 1 : 0));
        // The running grid, where the program has one, takes the change at once. It counts in
        // twips: 10 pixels at 15 twips each become 150.
        if (const auto& grid = App().Services().controlMoveGrid) {
            using platform::ScreenMetrics;
            grid->setGridX(qint16(platform::RoundHalfEven(double(gridX) * ScreenMetrics::TwipsPerPixelX())));
            grid->setGridY(qint16(platform::RoundHalfEven(double(gridY) * ScreenMetrics::TwipsPerPixelY())));
            grid->setGridOn(gridOn);
        }
        // For the running program only: the key is not written here.
        m_showNavigatorBar = form->ShowNavigatorBarTicked();
        setDoBackup(form->DoBackupTicked());
        setAutoHtxLinkColor(form->HtxLinkColorTicked());
        setHtxLinkColor(form->HtxLinkColorValue());
    }
    // Reached after a cancel as well, so the form is unloaded on both ways.
    if (form)
        form->Unload();
}

} // namespace common
