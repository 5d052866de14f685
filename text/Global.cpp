#include "text/Global.h"

#include "common/AppContext.h"
#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/classAppEnvirom.h"
#include "common/classMxApplication.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/richtext/TextAttributes.h"
#include "platform/richtext/TextFile.h"
#include "platform/startup/StartupPanel.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "text/TextProgram.h"
#include "text/TextUtility.h"
#include "text/frmBuilder.h"
#include "text/frmMain.h"

#include <QIODevice>
#include <QScopeGuard>
#include <QTextDocument>

using platform::richtext::ATX32;

namespace text::Global {

namespace {

// The width of a new text: 300 pixels.
constexpr int kNewTextWidthPixels = 300;
// Where a backward search from the end of the text starts.
constexpr int kEndOfText = 25000000;

frmMain& Main()
{
    return *Program().MainWindow();
}

ATX32* Control()
{
    frmBuilder* builder = Main().Builder();
    return builder ? builder->ATX3h : nullptr;
}

// "Brevano Text 2.0": the program's title and release.
QString ProgramCaption()
{
    const auto application = common::App().Get<common::classMxApplication>();
    return application ? application->Title() + QLatin1Char(' ') + application->ReleaseNum() : QString();
}

// The type of a file to open by the last three characters of its name.
int TypeToOpen(const QString& name)
{
    const QString last = name.right(3).toLower();
    if (last == QLatin1String("atx"))
        return 2;
    if (last == QLatin1String("rtf"))
        return 3;
    return 0;
}

// The type of a file to save by its extension.
int TypeToSave(const QString& name)
{
    return TypeToOpen(QLatin1Char('.') + common::Utility::GetExtension(name));
}

// Asks for a text file; "" when the dialog ended without a choice.
QString AskForFile(const QString& title, bool save)
{
    // The dialog opens in the folder of the text on screen, when it has one.
    const frmBuilder* builder = Main().Builder();
    const QString folder = builder && builder->Caption().contains(QLatin1Char('\\'))
                               ? common::Utility::GetPath(builder->Caption())
                               : QString();
    return common::FileQuestion{
        .title = title, .types = TextTypes(!save), .action = save ? 1 : 0, .preview = 2, .docPath = folder}
        .Ask();
}

// Finds the phrase as typed from the selection's start: forward the first
// one starting there or later, backward the last one ending there or
// earlier. The position, or -1.
int FindPhrase(const ATX32& control, const QString& phrase, bool forward, bool matchCase)
{
    if (phrase.isEmpty())
        return -1;
    const int length = control.TextLength();
    const QString text = control.document()->toRawText().left(length);
    const int start = std::clamp(control.SelStart(), 0, length);
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    if (forward)
        return int(text.indexOf(phrase, start, cs));
    const qsizetype last = start - phrase.size();
    return last < 0 ? -1 : int(text.lastIndexOf(phrase, last, cs));
}

} // namespace

void SetDocumentCaption(const QString& name)
{
    frmBuilder* builder = Main().LoadBuilder();
    const QString shown = name.isEmpty() ? NewTextName() : name;
    builder->setCaption(shown);
    Main().setWindowTitle(Program().Claim.Caption(ProgramCaption() + QStringLiteral(" - ") + platform::ShownPath(shown)));
    builder->show();
}

void LoadTextFile(const QString& path, int type)
{
    ATX32* control = Control();
    if (!control)
        return;
    TextProgram& program = Program();
    const platform::MousePointer pointer = platform::ScreenPointer();
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    program.setTextBusy(true);
    const auto done = qScopeGuard([&] {
        program.setTextBusy(false);
        platform::SetScreenPointer(pointer);
    });
    control->setTextFileType(type);
    control->setFileName(path);
    control->LoadFile();
    control->setDataChanged(false);
}

bool InsertTextFile(const QString& path, int type)
{
    // A text with headers and footers of its own keeps them; an empty one
    // takes those of the file.
    frmBuilder* builder = Main().Builder();
    if (builder)
        builder->StorePageParts();
    const auto bands = qScopeGuard([builder] {
        if (builder)
            builder->LoadPageParts();
    });
    try {
        LoadTextFile(path, type);
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Impossibile inserire il file ") + platform::ShownPath(path) + QLatin1Char('.') + QChar(10)
                             + error.description(),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    if (ATX32* control = Control())
        control->setDataChanged(true);
    return true;
}

bool WriteTextFile(const QString& path, int type)
{
    ATX32* control = Control();
    if (!control)
        return false;
    TextProgram& program = Program();
    // The user's own protection of a file is lifted only when the user says so.
    if (platform::IsFile(path) && platform::IsReadOnly(path)) {
        const platform::MsgResult answer = platform::MsgBox(
            path + QChar(10) + QStringLiteral("Il file è di sola lettura.") + QChar(10) + QChar(10)
                + QStringLiteral("Vuoi renderlo modificabile e salvare il testo?"),
            platform::MsgIcon::Question, platform::MsgButtons::YesNo);
        if (answer != platform::MsgResult::Yes || !common::Utility::MakeWritable(path))
            return false;
    }

    program.setTextBusy(true);
    control->setDisplayMode(2);
    const auto done = qScopeGuard([&] {
        control->setDisplayMode(0);
        program.setTextBusy(false);
    });
    try {
        // The new file is whole on the disk before the copies turn; the
        // old one and its copies come back when anything fails.
        // The file carries the headers and footers as the bands show them,
        // and the width the text wraps at on screen.
        Main().Builder()->StorePageParts();
        platform::richtext::SetTextWidth(*control->document(), control->DocWidth());
        const QByteArray bytes = platform::richtext::EncodeText(*control->document(), type);
        platform::SaveFile file(path);
        file.Open();
        file.Write(bytes);
        BackupChain chain = RotateBackups(path);
        try {
            file.Commit();
        } catch (...) {
            chain.Undo();
            throw;
        }
        chain.Finish();
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nella scrittura del file ") + platform::ShownPath(path) + QLatin1Char('.') + QChar(10)
                             + error.description(),
                         platform::MsgIcon::Critical);
        return false;
    }
    Main().Builder()->setCaption(path);
    control->setDataChanged(false);
    if (program.NewFilePath().compare(path, Qt::CaseInsensitive) == 0)
        program.setNewFilePath(QString());
    return true;
}

int NewTextWidth()
{
    return kNewTextWidthPixels * platform::ScreenMetrics::TwipsPerPixelX();
}

void NewText(const QString& name)
{
    TextProgram& program = Program();
    if (!Main().UnloadBuilder()) {
        program.setCloseCancelled(false);
        return;
    }
    SetDocumentCaption(name);
    program.setNewFilePath(QString());
    const TextSettings& settings = program.Settings();
    Main().ApplyBackColor(settings.BackColor);
    ATX32* control = Control();
    control->SetProperty(30, true);
    control->setDocWidth(NewTextWidth());
    // The settings' font is the text's own, and what typing starts with.
    platform::richtext::FontTablePut(*control, 0, settings.FontName, settings.FontSize);
    control->setFontName(settings.FontName);
    control->setFontSize(settings.FontSize);
    control->setFontBold(settings.FontBold);
    control->setFontItalic(settings.FontItalic);
    control->SetProperty(79, true);
    control->SetProperty(4, false);
    control->setDataChanged(false);
    Main().SetMenu();
}

void OpenText(const QString& name)
{
    TextProgram& program = Program();
    QString path = name;
    if (path.isEmpty()) {
        path = AskForFile(QStringLiteral("Scegli il testo da aprire"), false);
        if (path.isEmpty())
            return;
    }
    // A pattern names no file: nothing is opened.
    if (path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?')))
        return;
    // Another program may have the text open: the user chooses.
    std::optional<common::DocumentClaim> claim = common::DocumentClaim::ToOpen(path);
    if (!claim)
        return;
    frmBuilder* builder = Main().Builder();
    if (builder && !builder->Caption().isEmpty() && builder->ATX3h->DataChanged() && !builder->QueryUnload()) {
        program.setCloseCancelled(false);
        return;
    }
    builder = Main().LoadBuilder();
    const platform::MousePointer pointer = platform::ScreenPointer();
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    program.setTextBusy(true);
    try {
        builder->LoadReplacing(path, TypeToOpen(path));
    } catch (const platform::Error& error) {
        program.setTextBusy(false);
        platform::SetScreenPointer(pointer);
        platform::MsgBox(QStringLiteral("Impossibile aprire il file ") + platform::ShownPath(path) + QLatin1Char('.') + QChar(10)
                             + error.description(),
                         platform::MsgIcon::Exclamation);
        return;
    }
    program.setTextBusy(false);
    platform::SetScreenPointer(pointer);
    builder->ATX3h->setDataChanged(false);
    program.setNewFilePath(QString());
    program.Claim = std::move(*claim);
    SetDocumentCaption(path);
    try {
        program.Panel().AddRecentFile(path);
    } catch (...) {
        // The recent documents are the component's affair.
    }
    builder->ATX3h->setUnDo(0);
    Main().SetMenu();
}

bool SaveTextAs(const QString& name)
{
    TextProgram& program = Program();
    QString path = name;
    if (path.isEmpty()) {
        path = AskForFile(QStringLiteral("Scegli un nuovo nome per questo testo"), true);
        if (path.isEmpty())
            return false;
    }
    // A text the authoring program named is not written over a file that is
    // there without asking, once.
    if (!program.NewFilePath().isEmpty() && program.NewFilePath().compare(path, Qt::CaseInsensitive) == 0
        && common::Utility::FileExists(path)) {
        const platform::MsgResult answer = platform::MsgBox(
            path + QChar(10) + QStringLiteral("File già esistente.") + QChar(10) + QChar(10)
                + QStringLiteral("Sostituire il file?"),
            platform::MsgIcon::Exclamation, platform::MsgButtons::YesNo);
        if (answer != platform::MsgResult::Yes)
            return false;
    }
    // Never over a text another program has open, nor over one another
    // program saved since, unasked; the claim moves to the new name once the
    // text is written there.
    common::DocumentClaim claim = program.Claim;
    const bool wasReadOnly = claim.ReadOnly();
    if (!claim.ToSave(path) || !WriteTextFile(path, TypeToSave(path)))
        return false;
    claim.Saved();
    program.Claim = std::move(claim);
    if (wasReadOnly)
        SetDocumentCaption(path);
    return true;
}

BackupChain RotateBackups(const QString& path)
{
    BackupChain chain(path, Program().Settings().BackUpLevel);
    chain.Turn();
    return chain;
}

QStringList TextTypes(bool all)
{
    QStringList types;
    if (all)
        types << QStringLiteral("Tutti i file|*.atx;*.rtf;*.txt");
    types << QStringLiteral("Testo Brevano Text (*.atx)|*.atx") << QStringLiteral("Rich Text Format (*.rtf)|*.rtf")
          << QStringLiteral("Solo testo (*.txt)|*.txt");
    return types;
}

QString NthToken(int n, const QString& text, const QString& separator)
{
    if (n < 0 || separator.isEmpty())
        return n == 0 ? text : QString();
    qsizetype from = 0;
    for (int i = 0; i < n; ++i) {
        const qsizetype at = text.indexOf(separator, from);
        if (at < 0)
            return QString();
        from = at + separator.size();
    }
    const qsizetype end = text.indexOf(separator, from);
    return end < 0 ? text.mid(from) : text.mid(from, end - from);
}

void FindText(ATX32* control, bool repeat)
{
    if (!control)
        return;
    const FindSettings& find = Program().Find();
    const int start = control->SelStart();
    const int length = control->SelLength();
    const int writeProtect = control->WriteProtect();
    if (repeat)
        control->setSelStart(find.Forward ? start + 1 : start + length - 1);
    control->setSelLength(0);
    if (find.FromStart)
        control->setSelStart(find.Forward ? 0 : kEndOfText);
    const int found = FindPhrase(*control, find.Text, find.Forward, find.MatchCase);
    if (found < 0) {
        platform::MsgBox(QStringLiteral("Ricerca in documento completata. L'elemento ricercato non è stato trovato."),
                         platform::MsgIcon::Information);
        control->setSelStart(start);
        control->setSelLength(length);
    } else {
        control->setSelStart(found);
        control->setSelLength(int(find.Text.size()));
    }
    control->setWriteProtect(writeProtect);
}

bool QuitEditor()
{
    TextProgram& program = Program();
    if (program.Ended())
        return true;
    frmMain& main = Main();
    if (!main.UnloadBuilder()) {
        program.setCloseCancelled(false);
        return false;
    }
    main.StopServing();
    platform::DoEvents();
    TextUtility::SaveSettings();
    try {
        program.Panel().FinishStartup();
    } catch (...) {
        // Nothing of the program depends on it.
    }
    if (const auto settings = common::App().Get<common::classAppEnvirom>())
        settings->SaveAppWinPosition(&main);
    main.Unload();
    platform::DoEvents();
    program.End();
    return true;
}

} // namespace text::Global
