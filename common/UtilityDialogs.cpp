/*
 * Runs the dialogs and window chores the programs share: colour, font and folder choice, value and
 * document prompts, waits, the external picture editor and registry reads. The modal prompts rest
 * on the form's Tag: DialogClose marks and hides the form, DialogOk reads the mark, the results
 * are copied out, and only then is the form unloaded. The prompts and the editor run hold their
 * windows in a QPointer, since these can be destroyed while events are handled. Objects of the
 * wrong class are reported through ReportError, while a cancelled choice gives false or an empty
 * string without a message.
 */
#include "common/UtilityDialogs.h"

#include "common/AppContext.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "common/frmInputValue.h"
#include "common/frmNewDocument.h"

#include "platform/core/Clock.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/registry/RegistryReader.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/Events.h"
#include "platform/ui/Form.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QSlider>

namespace common {

namespace {

void Exclamation(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

QString ProgramTitle()
{
    // The context may hold no application object; the prompts' default title then stands in.
    if (auto application = App().Get<classMxApplication>())
        return application->Title();
    return platform::DefaultPromptTitle();
}

// The program's main window, the one the picture editor hides.
QMainWindow* MainWindow()
{
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<QMainWindow*>(widget))
            return window;
    return nullptr;
}

} // namespace

bool InputColor(QObject* dialog, quint32& colour)
{
    auto* chooser = qobject_cast<platform::CommonDialog*>(dialog);
    if (!chooser) {
        Utility::ReportError(QStringLiteral("InputColor: oggetto non valido"), false);
        return false;
    }
    try {
        chooser->setFlags(1);
        chooser->setColor(colour);
        chooser->ShowColor();
        // A cancel throws past this line, so the caller's colour stays as it was.
        colour = chooser->Color();
        return true;
    } catch (const platform::Error&) {
        return false; // cancelled: silently
    }
}

// A colour of -1 means that no colour is to be chosen: none is passed in and it stays -1. Both
// font and colour are written only after ShowFont has returned.
bool InputFont(QObject* dialog, QFont& font, qint32& colour)
{
    auto* chooser = qobject_cast<platform::CommonDialog*>(dialog);
    if (!chooser) {
        Utility::ReportError(QStringLiteral("InputFont: errore CommonDialog"), false);
        return false;
    }
    try {
        chooser->setFontName(font.family());
        chooser->setFontSize(font.pointSizeF());
        chooser->setFontBold(font.bold());
        chooser->setFontItalic(font.italic());
        chooser->setFontStrikethru(font.strikeOut());
        chooser->setFontUnderline(font.underline());
        if (colour == -1) {
            chooser->setFlags(0x40001);
        } else {
            // Differs from the value above by 0x100, set just when a colour goes in and comes
            // back.
            chooser->setFlags(0x40101);
            chooser->setColor(quint32(colour));
        }
        chooser->ShowFont();
        font.setFamily(chooser->FontName());
        // QFont takes only sizes above zero, so the old size is kept otherwise.
        if (chooser->FontSize() > 0)
            font.setPointSizeF(chooser->FontSize());
        font.setBold(chooser->FontBold());
        font.setItalic(chooser->FontItalic());
        font.setStrikeOut(chooser->FontStrikethru());
        font.setUnderline(chooser->FontUnderline());
        if (colour != -1)
            colour = qint32(chooser->Color());
        return true;
    } catch (const platform::Error& error) {
        // A cancel is the user's choice, not an internal error.
        if (error.number() != platform::CommonDialog::kCancelError)
            Utility::ReportError(QStringLiteral("InputFont: errore CommonDialog"), false, &error);
        return false;
    }
}

// Moves a typed number into the slider or vertical scroll bar that goes with the box. When the
// number is refused, the box gets the control's current value back, so the two agree again.
bool UpdateUpdown(QObject* textBox, QObject* control)
{
    auto* box = qobject_cast<QLineEdit*>(textBox);
    auto* slider = qobject_cast<QSlider*>(control);
    auto* bar = qobject_cast<platform::ScrollBar*>(control);
    // The swapped bounds below are for vertical bars; a horizontal one becomes null here and is
    // reported as invalid.
    if (bar && bar->Bar()->orientation() != Qt::Vertical)
        bar = nullptr;
    if (!box || (!slider && !bar)) {
        Utility::ReportError(QStringLiteral("UpdateUpdown: oggetto non valido"), false);
        return false;
    }
    // The suite's scroll bars count upwards: their Max is the lower bound.
    const int lower = slider ? slider->minimum() : bar->Max();
    const int upper = slider ? slider->maximum() : bar->Min();
    const int current = slider ? slider->value() : bar->Value();
    const double number = platform::Val(box->text());
    // The number is tested before it is rounded: with bounds 0 and 10, 10.4 is refused although it
    // would round to 10, while 2.5 is accepted and becomes 2. The test also keeps the value within
    // the range of the int cast.
    if (number >= lower && number <= upper) {
        const int value = int(platform::RoundHalfEven(number));
        if (slider)
            slider->setValue(value);
        else
            bar->setValue(value);
        return true;
    }
    Exclamation(QStringLiteral("Il valore deve essere compreso tra ") + QString::number(lower)
                + QStringLiteral(" e ") + QString::number(upper) + QLatin1Char('.'));
    box->setText(QString::number(current));
    return false;
}

namespace Utility {

// Must be called after the modal run and before Unload, because an unloaded form counts as not
// confirmed whatever its Tag says.
bool DialogOk(QObject* form)
{
    if (!form)
        return false; // unloaded meanwhile: a fresh form carries no mark
    auto* dialog = qobject_cast<platform::Form*>(form);
    if (!dialog) {
        ReportError(QStringLiteral("Utility.DialogOk: oggetto non valido"), false);
        return false;
    }
    return !dialog->IsUnloaded() && dialog->Tag() == QLatin1String("Ok");
}

void DialogClose(QObject* form, int mode)
{
    auto* dialog = qobject_cast<platform::Form*>(form);
    if (!dialog) {
        ReportError(QStringLiteral("Utility.DialogClose: oggetto non valido"), false);
        return;
    }
    // Hiding keeps the form's fields readable for the caller, who unloads it afterwards. Other
    // modes unload at once and leave no mark.
    if (mode == 1 || mode == 2) {
        dialog->setTag(mode == 1 ? QStringLiteral("Ok") : QStringLiteral("Cancel"));
        dialog->hide();
    } else {
        dialog->Unload();
    }
    // Pending events run here and may destroy the form, so dialog must not be used after this
    // call.
    platform::DoEvents();
}

// A platform form centres itself; another widget is placed from its size, worked out in twips and
// turned into pixels for the move. Null does nothing.
void CenterForm(QWidget* form)
{
    if (auto* dialog = qobject_cast<platform::Form*>(form)) {
        dialog->CenterOnScreen();
        return;
    }
    if (!form)
        return;
    using platform::ScreenMetrics;
    const int left = (ScreenMetrics::Width() - ScreenMetrics::PixelsToTwips(form->width())) / 2;
    const int top = (ScreenMetrics::Height() - ScreenMetrics::PixelsToTwips(form->height())) / 2;
    form->move(ScreenMetrics::TwipsToPixels(left), ScreenMetrics::TwipsToPixels(top));
}

void SelectControlText(QObject* control)
{
    QLineEdit* box = qobject_cast<QLineEdit*>(control);
    // A combo box that is not editable has no line edit and is reported like an object of the
    // wrong class.
    if (auto* combo = qobject_cast<QComboBox*>(control))
        box = combo->lineEdit();
    if (!box) {
        ReportError(QStringLiteral("Utility.SelectControlText: oggetto non valido"), false);
        return;
    }
    box->setSelection(0, int(box->text().size()));
}

// A start time given to the second WaitSeconds must come from this clock, as it is compared with
// it.
double WaitClock()
{
    return platform::MonotonicSeconds();
}

// Gives false in every case, whether the time ran out or the program is quitting. Events are
// handled once even for a wait of 0.
bool WaitSeconds(double seconds)
{
    const double end = WaitClock() + seconds;
    platform::DoEvents();
    // Slices of at most 50 ms let quitting be noticed soon: 120 ms goes as about 50, 50 and 20.
    // The lower bound of 1 covers an end that passes between the test and the wait.
    while (WaitClock() < end && !platform::Quitting())
        platform::WaitMilliseconds(int(qBound(1.0, (end - WaitClock()) * 1000.0, 50.0)));
    return false;
}

// Answers at once without waiting, so a caller can poll it from its own loop.
bool WaitSeconds(double seconds, double start)
{
    // A program that is ending waits no more.
    return platform::Quitting() || WaitClock() >= start + seconds;
}

// The top is in twips, like the frame's fixed 375, which does not depend on it. Both widgets keep
// their x, and either may be null.
void FlatToolbar(QWidget* toolbar, int top, QWidget* frame)
{
    if (toolbar)
        toolbar->move(toolbar->x(), platform::ScreenMetrics::TwipsToPixels(top));
    if (frame)
        frame->move(frame->x(), platform::ScreenMetrics::TwipsToPixels(375));
}

QString BrowseFolder(const QString& title, QWidget* owner, const QString& startFolder)
{
    Q_UNUSED(owner);
    const auto chosen = platform::Prompts().ChooseFolder(
        QLatin1Char('\n') + title, startFolder.isEmpty() ? platform::SuitePath(QDir::homePath()) : startFolder);
    if (!chosen)
        return QString();
    QString folder = *chosen;
    // Whatever follows a first null character is cut off.
    const qsizetype nul = folder.indexOf(QChar(0));
    return nul >= 0 ? folder.left(nul) : folder;
}

bool RunGraphEditor(const QString& pictureFile)
{
    if (!FileExists(pictureFile)) {
        Exclamation(QStringLiteral("Nessuna immagine inserita nell'oggetto selezionato."));
        return false;
    }
    const auto settings = App().Get<classAppEnvirom>();
    const QString editor = settings ? settings->GraphEditor() : QString();
    if (editor.isEmpty()) {
        Exclamation(QStringLiteral("Non è stato specificato nessun editor grafico.") + QLatin1Char('\n')
                    + QStringLiteral("Scegliere il programma da utilizzare dalle preferenze di ") + ProgramTitle());
        return false;
    }

    // If the window is destroyed while the editor runs, the QPointer turns null and the restore at
    // the end is skipped. The saved state brings a maximized window back maximized.
    QPointer<QMainWindow> main = MainWindow();
    const Qt::WindowStates state = main ? main->windowState() : Qt::WindowNoState;
    if (main)
        main->setWindowState(state | Qt::WindowMinimized);

    // An argument list, no shell: names with blanks or quotes stay one argument.
    QProcess process;
    process.setProgram(platform::HostPath(editor));
    process.setArguments({platform::HostPath(platform::AbsoluteSuitePath(pictureFile))});
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start();
    // With -1 there is no time limit: the call returns when the editor has started or failed to.
    // An editor that is already over skips the loop below.
    if (!process.waitForStarted(-1)) {
        Exclamation(QStringLiteral("Errore nell'esecuzione dell'editor grafico.") + QLatin1Char('\n')
                    + QStringLiteral("Verificare che il percorso inserito sia corretto."));
    } else if (process.state() != QProcess::NotRunning) {
        // The windows still repaint while the editor runs, but take no input.
        QEventLoop loop;
        QObject::connect(&process, &QProcess::finished, &loop, &QEventLoop::quit);
        QObject::connect(&process, &QProcess::errorOccurred, &loop, &QEventLoop::quit);
        // Tested again after the connections, because once finished has been emitted nothing would
        // end the loop.
        if (process.state() != QProcess::NotRunning)
            loop.exec(QEventLoop::ExcludeUserInputEvents);
    }
    if (main)
        main->setWindowState(state);
    return true;
}

bool InputValue(const QString& prompt, QString& value, bool wide, int picture)
{
    // A variant without this dialog answers as for a cancel and leaves value alone.
    if (!App().variant().inputValueEnabled)
        return false;
    QPointer<frmInputValue> form = new frmInputValue;
    form->txtValue->setText(value);
    if (wide)
        form->UseWideLayout();
    form->SetPrompt(prompt);
    form->ShowPicture(picture);
    CenterForm(form);
    platform::RunModal(form);
    bool result = false;
    // The form is null here if it was destroyed during the modal run, which counts as a cancel.
    // After an Ok it is only hidden, so its text box can still be read.
    if (form && DialogOk(form)) {
        value = form->txtValue->text();
        result = true;
    }
    if (form)
        form->Unload();
    return result;
}

bool AskDocumentName(const QString& prompt, QString& path, int& width, int& height)
{
    Q_UNUSED(prompt); // the dialog keeps its own prompt line
    if (!App().variant().dialogsEnabled)
        return false;
    QPointer<frmNewDocument> form = new frmNewDocument;
    // The form starts from the caller's values; path, width and height are replaced together after
    // an Ok and otherwise stay as they were.
    form->Prepare(path, width, height);
    platform::RunModal(form);
    bool result = false;
    if (form && DialogOk(form)) {
        path = form->ChosenPath();
        const QSize resolution = form->Resolution();
        width = resolution.width();
        height = resolution.height();
        result = true;
    }
    if (form)
        form->Unload();
    return result;
}

QString GetWindowsDir()
{
    // Passing false asks for a final backslash, so a name can be appended directly.
    return SetBackslash(platform::WindowsFolder(), false);
}

QString ReadRegistryValue(const QString& hive, const QString& keyPath, const QString& valueName)
{
    // The hive by name ("HKEY_LOCAL_MACHINE", "HKLM") or by the old handle
    // ("&H80000002", "2147483650").
    auto root = platform::registry::RootFromName(hive);
    if (!root) {
        double handle = platform::Val(hive);
        // Here -2147483646 + 4294967296 gives 2147483650, the same handle as an unsigned number.
        if (handle < 0) // "&H80000002" reads as a signed 32-bit number
            handle += 4294967296.0;
        // Numbers outside 32 bits never reach the cast; root stays empty and the result is an
        // empty string.
        if (handle >= 0 && handle <= 4294967295.0)
            root = platform::registry::RootFromHandle(quint32(handle));
    }
    if (!root)
        return QString();
    return platform::registry::ReadRegistryValue(*root, keyPath, valueName);
}

} // namespace Utility

} // namespace common
