/*
 * Runs a list of links in order, each through the handler that its action code maps to. Execute
 * stores the list and the mouse point, RunLinks walks a copy of the list, and RunLink finds the
 * handler in Actions; the Outcome it returns decides whether the next link runs. Handlers read
 * their settings through LinkData, reach services through m_parts and tell the user about refusals
 * and failures before returning. A handler may start a further run, as DoCorrectionKey does, so
 * nesting is counted and LinkInAction is put back to its earlier value afterwards.
 */
#include "runtime/classLinker.h"

#include "runtime/DocumentFiles.h"
#include "runtime/DocumentPrograms.h"
#include "runtime/LinkDescr.h"
#include "runtime/LinkerSupport.h"
#include "runtime/Navigator.h"
#include "runtime/PathPlayer.h"
#include "runtime/PlayerWindow.h"
#include "runtime/ProductOrder.h"
#include "runtime/Questionnaire.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmFindNode.h"
#include "runtime/MxWinInternet.h"
#include "runtime/frmInternet.h"
#include "runtime/Global.h"
#include "runtime/GlobalPlayer.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classCountry.h"
#include "common/classMxApplication.h"
#include "common/classPrinter.h"
#include "model/DialogOpener.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classOvdDocument.h"
#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/shell/CommandLine.h"
#include "platform/shell/Opener.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/OpenAddress.h"

#include <QDir>
#include <QPointer>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <optional>

namespace runtime {

namespace {

using namespace LinkerSupport;

// Restores the nesting depth and LinkInAction whatever way a run ends.
class RunScope
{
public:
    // Raises the count before RunLinks compares it with kMaxDepth; the destructor lowers it again
    // on the early return as well, so a refused run leaves the count as it found it.
    RunScope(int& depth) : m_depth(depth) { ++m_depth; }
    ~RunScope() { --m_depth; }
    // A copy would lower the same counter a second time when destroyed.
    RunScope(const RunScope&) = delete;
    RunScope& operator=(const RunScope&) = delete;

private:
    int& m_depth;
};

// A mail address goes into the link as the whole path of a mailto address:
// one that could carry headers or further recipients is refused.
bool SafeMailAddress(const QString& address)
{
    if (address.isEmpty())
        return false;
    return std::none_of(address.begin(), address.end(), [](QChar c) {
        return c == QLatin1Char('?') || c == QLatin1Char('&') || c.isSpace() || c.category() == QChar::Other_Control;
    });
}

// A folder under another (both suite paths), compared without regard to case
// as the suite's paths are.
bool FolderUnder(const QString& folder, const QString& base)
{
    // Without a base there is nothing to be under, so DoQuestion cannot accept a folder on the
    // strength of a document that has no path.
    if (base.isEmpty())
        return false;
    const QString f = common::Utility::NormalizePath(folder).toLower();
    QString b = common::Utility::NormalizePath(base).toLower();
    // The closing backslash makes the prefix end at a whole folder name: with the base c:\docs,
    // c:\docs\a passes and c:\docs2 does not. The base itself is matched separately, with the
    // backslash taken off.
    if (!b.endsWith(QLatin1Char('\\')))
        b += QLatin1Char('\\');
    return f == b.chopped(1) || f.startsWith(b);
}

} // namespace

classLinker::classLinker(LinkerParts parts) : m_parts(std::move(parts)) {}
classLinker::~classLinker() = default;

std::shared_ptr<model::classOvdDocument> classLinker::Ovd() const
{
    return Document();
}

Navigator& classLinker::navigator() const
{
    return *m_parts.navigator;
}

void classLinker::setLinks(const model::MxLinks& links)
{
    m_links = links;
    // The flag tells of edits made through ShowDialog to the links now held, so a new set starts
    // unmodified.
    m_Modified = false;
}

bool classLinker::LinkInAction() const
{
    // The state lives in the builder form, not in the linker, so whoever asks that form sees the
    // same value.
    return Builder().LinkInAction();
}

void classLinker::setLinkInAction(bool inAction)
{
    Builder().setLinkInAction(inAction);
}

const std::map<qint32, classLinker::Action>& classLinker::Actions()
{
    // Built once, on the first call, and shared by HasAction and RunLink: an entry here is what
    // makes a code known. Codes mapped to DoNothing are listed so that they pass quietly instead
    // of being reported as unknown. A new action needs its handler entered here.
    static const std::map<qint32, Action> actions = {
        {ActNewNode, &classLinker::DoNewNode},
        {ActJumpToNode, &classLinker::DoJumpToNode},
        {ActOpenOvd, &classLinker::DoOpenOvd},
        {ActPlayPath, &classLinker::DoPlayPath},
        {ActLanguage, &classLinker::DoLanguage},
        {ActQuitProgram, &classLinker::DoQuitProgram},
        {ActShowWindow, &classLinker::DoShowWindow},
        {ActTextNote, &classLinker::DoTextNote},
        {ActMemNode, &classLinker::DoMemNode},
        {ActFindNode, &classLinker::DoFindNode},
        {ActShellFile, &classLinker::DoShellFile},
        {ActPrint, &classLinker::DoPrint},
        {ActDelay, &classLinker::DoDelay},
        {ActZoomImage, &classLinker::DoZoomImage},
        {ActMoveImage, &classLinker::DoMoveImage},
        {ActPlayVideo, &classLinker::DoPlayVideo},
        {ActAnchorText, &classLinker::DoAnchorText},
        {ActSearchText, &classLinker::DoSearchText},
        {ActDownload, &classLinker::DoNothing},
        {ActLinkURL, &classLinker::DoLinkURL},
        {ActSendEMail, &classLinker::DoSendEMail},
        {ActPlaySound, &classLinker::DoPlaySound},
        {ActRecSound, &classLinker::DoRecSound},
        {ActSpeak, &classLinker::DoSpeak},
        {ActSetVolume, &classLinker::DoSetVolume},
        {ActSwitchSound, &classLinker::DoSwitchSound},
        {ActQuestion, &classLinker::DoQuestion},
        {ActListProduct, &classLinker::DoListProduct},
        {ActListOrder, &classLinker::DoListOrder},
        {ActListPrint, &classLinker::DoListPrint},
        {ActChkQuestion, &classLinker::DoNothing},
        {ActChkUtentData, &classLinker::DoNothing},
        {ActCorrectionKey, &classLinker::DoCorrectionKey},
    };
    return actions;
}

bool classLinker::HasAction(qint32 code)
{
    return Actions().count(code) > 0;
}

void classLinker::Execute(const model::MxLinks& links, QPoint point)
{
    setLinks(links);
    m_MouseX = qint16(point.x());
    m_Mousey = qint16(point.y());
    RunLinks();
}

void classLinker::RunLinks()
{
    RunScope depth(m_depth);
    if (m_depth > kMaxDepth) {
        // The run that would go past the limit does nothing; the runs around
        // it go on, and the stage stays as they left it.
        ReportInternal(QStringLiteral("classLinker.ExecuteLink: troppi collegamenti annidati"), true);
        return;
    }
    // The earlier value is kept rather than assumed false: when a nested run ends inside an outer
    // one, the flag must stay true until the outer one ends too.
    const bool wasInAction = LinkInAction();
    setLinkInAction(true);
    struct Restore
    {
        classLinker& linker;
        bool value;
        ~Restore() { linker.setLinkInAction(value); }
    } restore{*this, wasInAction};

    // An unset list and an empty one are treated alike: logged, shown to the user, and nothing
    // runs. The flag set above is restored on this way out as well.
    if (!m_links || m_links->empty()) {
        ReportInternal(QStringLiteral("classLinker.ExecuteLink: insieme di collegamenti vuoto"), false);
        return;
    }
    // The run's own copy: nested runs replace Links, and a node change may
    // free the links of the node left.
    const model::MxLinkCollection links = *m_links;
    // One Run accompanies the handlers of this list; a nested run makes its own.
    Run run;
    for (const auto& link : links) {
        if (!link)
            continue;
        // Ending here drops the links that remain in the list, unlike a null entry, which is just
        // skipped.
        if (RunLink(*link, run) == Outcome::EndRun)
            return;
        // The stamp is taken after the link has run. A jump made by the link itself therefore lets
        // the following links run on the new node, while a node change made by the events
        // processed next ends the run.
        const NodeStamp stamp;
        platform::DoEvents();
        if (!stamp.StillShown())
            return;
    }
}

// Takes the link as changeable because a handler may rewrite it, as DoNewNode does.
classLinker::Outcome classLinker::RunLink(model::classMxLink& link, Run& run)
{
    const auto& actions = Actions();
    const auto action = actions.find(link.Action());
    // An unknown code is logged and shown, and the run goes on with the next link.
    if (action == actions.end()) {
        ReportInternal(QStringLiteral("classLinker.ExecuteLink: azione sconosciuta"), false);
        return Outcome::Next;
    }
    return (this->*(action->second))(link, run);
}

QString classLinker::LinkDescr()
{
    // The notice about missing links comes first; the text is then made from the same set,
    // whatever the notice said.
    Tell(NoLinksError(m_links));
    // The namespace is needed, since inside the class the plain name finds this method and not the
    // free function.
    return runtime::LinkDescr(m_links);
}

void classLinker::ShowDialog(bool bIsStartLink)
{
    // Where no dialog opener is installed, the call does nothing and reports nothing.
    model::DialogOpener* dialogs = model::Dialogs();
    if (!dialogs)
        return;
    if (!m_links) {
        ReportInternal(QStringLiteral("classMxLinkers.ShowDialog: nessun collegamento impostato"), false);
        return;
    }
    model::LinkDialog dialog;
    dialog.IsStartLink = bIsStartLink;
    dialog.links = m_links;
    // An accepted dialog has its links written into the collection already held instead of
    // replacing the pointer, so other holders of that collection see the edit. A cancelled dialog,
    // or one that comes back without links, leaves both the links and the Modified flag alone.
    if (dialogs->ShowLink(dialog) && dialog.links) {
        *m_links = *dialog.links;
        m_Modified = true;
    }
}

// ---- what the actions share ------------------------------------------------

void classLinker::ReportInternal(const QString& report, bool silent, const platform::Error* pending) const
{
    // The log entry is written in either case; silent holds back only the notice to the user.
    common::Utility::LogError(report, pending);
    if (!silent)
        Tell(common::Notice::InternalError(report));
}

common::Asker classLinker::Asker() const
{
    // The function captures the notices and not the linker, so it does not depend on this object
    // once handed out. The question is copied because the caller's is const; an empty title leaves
    // the question's own in place.
    return [notices = m_parts.notices](const common::Notice& question, platform::MsgButtons buttons,
                                       const QString& title) {
        common::Notice titled = question;
        if (!title.isEmpty())
            titled.title = title;
        return notices->Ask(titled, buttons);
    };
}

// The user is told of a refusal here, so a caller that gets false has only to leave.
bool classLinker::MayOpen(const QString& file) const
{
    const std::optional<common::Notice> refusal = DocumentFiles::OpenRefusal(file);
    if (refusal)
        Tell(*refusal);
    return !refusal;
}

// Tells a name with a place of its own from one relative to the document: \a, /a and C:a give
// true, a.txt and ..\a give false. Trimming first keeps a leading blank from hiding the drive
// letter, and the length test guards the look at the second character.
bool classLinker::OfItsOwnPlace(const QString& name)
{
    const QString trimmed = name.trimmed();
    return trimmed.startsWith(QLatin1Char('\\')) || trimmed.startsWith(QLatin1Char('/'))
           || (trimmed.size() >= 2 && trimmed.at(1) == QLatin1Char(':'));
}

// False means that the document must not be left, and the callers then end the run. Outside the
// authoring program there is nothing to save, so the answer is true at once.
bool classLinker::SavedBeforeLeaving() const
{
    if (!InAuthoringProgram())
        return true;
    common::EditorServices& editor = *m_parts.editor;
    // Both saves run before either result is looked at, so a text window that fails does not keep
    // the OLE windows from being saved.
    const bool texts = editor.SaveTextWindows();
    const bool oles = editor.SaveOleWindows();
    if (!texts || !oles)
        return false;
    const auto document = Ovd();
    // The question about saving comes up only for a document that is present and modified; its
    // answer then becomes the result.
    return !document || !document->Modified() || editor.AskSaveChanges();
}

// Builds a path without checking it; that is left to MayOpen. With the folder D:\docs, the name
// ..\b.ovd becomes D:\docs\..\b.ovd, while a name with its own place goes to AbsoluteSuitePath.
QString classLinker::DocumentFile(const QString& name) const
{
    const auto document = Ovd();
    const QString folder = document ? document->Path() : QString();
    if (OfItsOwnPlace(name) && !folder.isEmpty())
        return platform::AbsoluteSuitePath(name.trimmed(), folder);
    return folder + QLatin1Char('\\') + name;
}

// Has three results: an empty string for an empty name, nothing for a refused file, which the user
// has been told of, and otherwise the path. Callers must keep the first two apart, or merge them
// on purpose as DoQuitProgram does.
std::optional<QString> classLinker::OpenableFile(const QString& name) const
{
    if (name.isEmpty())
        return QString();
    const QString file = DocumentFile(name);
    if (!MayOpen(file))
        return std::nullopt;
    return file;
}

// Unlike OpenableFile, it resolves the name through AbsoluteSuitePath whatever its form, and an
// empty name gets no special result but is checked like the others.
std::optional<QString> classLinker::OpenableFileAsWritten(const QString& name) const
{
    const auto document = Ovd();
    const QString file = platform::AbsoluteSuitePath(name, document ? document->Path() : QString());
    if (!MayOpen(file))
        return std::nullopt;
    return file;
}

// Waits while events can still be handled, and gives false as soon as the node shown at the start
// is no longer shown.
bool classLinker::WaitOnNode(double seconds) const
{
    const NodeStamp stamp;
    const double start = common::Utility::WaitClock();
    while (!common::Utility::WaitSeconds(seconds, start)) {
        const double left = start + seconds - common::Utility::WaitClock();
        // Sleeps in slices so that a node change is noticed within about 50 milliseconds. With 120
        // left the slices are about 50, 50 and 20; the lower limit of 1 prevents a sleep of zero
        // or less near the end.
        platform::WaitMilliseconds(std::clamp(int(left * 1000), 1, 50));
        if (!stamp.StillShown())
            return false;
    }
    return stamp.StillShown();
}

// ---- the actions -------------------------------------------------------------

classLinker::Outcome classLinker::DoNewNode(model::classMxLink& link, Run& run)
{
    // An empty node means that this link has not made its node yet. Otherwise the stored number is
    // used by the jump at the end.
    if (model::LinkData<ActNewNode>(link)["node"].isEmpty()) {
        const auto document = Ovd();
        if (!document)
            return Outcome::Next;
        // A free node is reused first. Failing that, a new one is appended and its number is the
        // count after adding, as nodes are numbered from 1: added to 7 nodes, it is number 8.
        int number = document->FindFreeNode();
        if (number > 0) {
            document->RecycleNode(number);
        } else {
            auto node = std::make_shared<model::classMxNode>();
            node->Initialize();
            document->AddNode(node);
            number = int(document->Nodes().size());
        }
        // The link itself turns into a jump to the new node, so running it again leads to the same
        // node instead of making another.
        link.setData(model::LinkData<ActJumpToNode>().Set("node", QString::number(number)).Data());
        link.setAction(ActJumpToNode);
    }
    return DoJumpToNode(link, run);
}

classLinker::Outcome classLinker::DoJumpToNode(model::classMxLink& link, Run&)
{
    // The two going-back targets are special values in the same field as the node number. A number
    // that is missing or cannot be read as 16 bits matches neither and ends up as 0 in the last
    // branch.
    const std::optional<qint16> number = model::LinkData<ActJumpToNode>(link).Number16("node");
    if (number == qint32(model::JumpTarget::PreviousNode))
        navigator().BackToPrevNode();
    else if (number == qint32(model::JumpTarget::PreviousSection))
        navigator().BackToPrevSection();
    else
        navigator().JumpToNode(number.value_or(0), true, false); // 0: "Il nodo richiesto non esiste"
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoOpenOvd(model::classMxLink& link, Run&)
{
    const model::LinkData<ActOpenOvd> data(link);
    // Another document may lie beside this one's folder, named through
    // "..": a name of its own place is held to the folder.
    const QString file = DocumentFile(data["document"]);
    if (OfItsOwnPlace(data["document"]) && !MayOpen(file))
        return Outcome::Next;
    // Asked after the file check, so nobody has to answer about saving for a document that is
    // refused anyway. Declining ends the run, since the links after this one count on the new
    // document.
    if (!SavedBeforeLeaving())
        return Outcome::EndRun;
    m_parts.editor->OpenDocument(file, data.Whole16("node"), true);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoPlayPath(model::classMxLink& link, Run&)
{
    const auto document = Ovd();
    const QString folder = document ? document->Path() : QString();
    const QString name = model::LinkData<ActPlayPath>(link)["path"];
    // Outside play mode the link explains what it would do and starts nothing.
    if (!PlayMode()) {
        Tell(Information(QStringLiteral("In modalità Lettore verrà avviato il percorso di registrazione registrato "
                                        "nel file ")
                         + platform::ShownPath(DocumentFile(name))));
        return Outcome::Next;
    }
    // A path file outside the document's folder is refused, as a path that
    // cannot be read: the run goes on.
    const std::optional<QString> file = OpenableFile(name);
    if (!file)
        return Outcome::Next;
    m_parts.playerWindow->StopIdleTimer();
    // By this point the path file has been accepted; a document that may not be left ends the run
    // before the player is touched.
    if (!SavedBeforeLeaving())
        return Outcome::EndRun;
    PathPlayer& router = *m_parts.pathPlayer;
    // Set before loading, so the router has the document's folder when it reads the file.
    router.setBasePath(folder);
    const ServiceResult loaded = router.LoadFromFile(*file);
    m_parts.notices->Tell(loaded.notice);
    // The two failures differ: a file that does not load lets the run go on, while a route whose
    // playing returns false ends it.
    if (loaded && !router.PlayRoute(Asker()))
        return Outcome::EndRun;
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoLanguage(model::classMxLink& link, Run&)
{
    // The link counts languages from 0 and the country object gets one more: a stored 0 sets 1.
    if (const auto country = common::App().Get<common::classCountry>())
        country->setCurrent(model::LinkData<ActLanguage>(link).Whole16("language") + 1);
    // Comes after the change of country so that the product data is loaded with the new setting in
    // place. It is reloaded even when no country object is registered.
    m_parts.productOrder->LoadDatabase();
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoQuitProgram(model::classMxLink& link, Run&)
{
    if (!PlayMode()) {
        const auto application = common::App().Get<common::classMxApplication>();
        Tell(Information(QStringLiteral("In modalità Lettore verrà chiuso ")
                         + (application ? application->Title() : QString())));
        return Outcome::Next;
    }
    const model::LinkData<ActQuitProgram> data(link);
    qint16 seconds = data.Whole16("seconds");
    // A picture outside the document's folder is refused; the end comes all the same.
    const QString picture = OpenableFile(data["picture"]).value_or(QString());
    if (data.On("ask")) {
        // The caption is the document's file name, folder and all, without
        // its extension.
        const auto document = Ovd();
        const QString name = document ? document->FileName() : QString();
        const QString caption = Global::DocumentCaption(name);
        // An answer other than Yes, closing the box included, cancels the end, and the run carries
        // on with the next link.
        if (m_parts.notices->Ask({QStringLiteral("Sei sicuro di voler uscire?"), platform::MsgIcon::Question, caption},
                                 platform::MsgButtons::YesNo)
            != platform::MsgResult::Yes)
            return Outcome::Next;
    }
    m_parts.playerWindow->ShowEndScreen(picture, seconds);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoMemNode(model::classMxLink&, Run&)
{
    if (const auto node = CurrentNode())
        node->setMemorized(true);
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoFindNode(model::classMxLink& link, Run&)
{
    // The guarded pointer becomes null if the form is deleted meanwhile. Filling the list or
    // running the dialog may lead to that, hence the test before each later use.
    QPointer<frmFindNode> form = new frmFindNode(&Builder());
    const model::LinkData<ActFindNode> data(link);
    form->SetNodeList(common::Utility::IntToBool(data.Whole16("index")),
                      common::Utility::IntToBool(data.Whole16("memorized")));
    if (form)
        platform::RunModal(form);
    if (form)
        form->Unload();
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoShellFile(model::classMxLink& link, Run&)
{
    const model::LinkData<ActShellFile> data(link);
    // A kind that cannot be read compares unequal to each value, so it falls into the last branch
    // below and is stopped there before a file is opened.
    const std::optional<model::ShellKind> kind = data.Value<model::ShellKind>("kind");
    const QString name = data["file"];
    platform::shell::Opener& desktop = platform::shell::Desktop();
    const auto document = Ovd();
    const QString folder = document ? document->Path() : QString();
    try {
        if (kind == model::ShellKind::Folder) {
            // Folders only: the desktop would open a file with its program,
            // or a launcher as the program it names.
            if (!platform::IsFolder(name) || desktop.OpenFile(name) == platform::shell::OpenResult::NotFound)
                Tell(Warning(QStringLiteral("Percorso non trovato: ") + platform::ShownPath(name)));
            return Outcome::Next;
        }
        if (kind == model::ShellKind::Program) {
            // The place found decides: a program that leaves the folder is refused, a missing one
            // is reported, one outside needs the user's consent, and what remains starts directly.
            const DocumentPrograms::Found program = DocumentPrograms::Find(folder, name);
            if (program.place == DocumentPrograms::Place::LeavesFolder) {
                Tell(DocumentFiles::Refusal(name, QStringLiteral("Il programma ") + platform::ShownPath(name)
                                                      + QStringLiteral(" è fuori dalla cartella del documento e "
                                                                       "non viene avviato.")));
                return Outcome::Next;
            }
            if (program.place == DocumentPrograms::Place::Missing) {
                Tell(Warning(QStringLiteral("Manca il file: ") + platform::ShownPath(program.file)));
                return Outcome::Next;
            }
            // The command line's arguments are handed over one by one; the
            // program starts in the document's folder.
            const QStringList arguments = platform::shell::SplitArguments(data["commandLine"]);
            if (program.place == DocumentPrograms::Place::Outside
                && !DocumentPrograms::MayStart(document ? document->FileName() : QString(), program.file, arguments,
                                            Asker()))
                return Outcome::Next;
            // Started detached, so the run does not wait for the program to end; the result says
            // only whether it started.
            const bool started = desktop.StartDetached(program.file, arguments, folder);
            platform::DoEvents();
            if (!started)
                Tell(Warning(QStringLiteral("Errore nell'esecuzione del file: ") + platform::ShownPath(program.file)));
        } else {
            const auto file = platform::SafeJoin(folder, name);
            // By its name, and through a link in the folder to a file
            // elsewhere.
            if ((!file && !name.trimmed().isEmpty())
                || (file && DocumentFiles::Locate(*file, folder) == DocumentFiles::Place::Outside)) {
                Tell(DocumentFiles::Refusal(name, QStringLiteral("Il file ") + platform::ShownPath(name)
                                                      + QStringLiteral(" è fuori dalla cartella del documento e "
                                                                       "non viene aperto.")));
                return Outcome::Next;
            }
            // A name that could not be joined has been refused above unless it was blank, so here
            // a missing path means a blank name. It gets the same message as a file that does not
            // exist.
            if (!file || !common::Utility::FileExists(*file)) {
                Tell(Warning(QStringLiteral("Manca il file: ") + platform::ShownPath(DocumentFile(name))));
                return Outcome::Next;
            }
            // Reached with an unreadable kind as well: the checks and their messages have taken
            // place, but nothing is opened.
            if (kind != model::ShellKind::File)
                return Outcome::Next;
            const platform::shell::OpenResult result = desktop.OpenFile(*file);
            platform::DoEvents();
            // Only a missing program is told to the user; other results pass without a message.
            if (result == platform::shell::OpenResult::NoProgram)
                Tell(Warning(QStringLiteral("Non è possibile trovare nessun programma associato all'estensione ")
                             + common::Utility::GetExtension(*file).toUpper()));
        }
    } catch (const platform::Error& error) {
        // A platform error goes to the log without a notice, and the run continues as after a
        // success.
        ReportInternal(QStringLiteral("classLinker.ExecuteLink: ") + error.description(), true, &error);
    }
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoPrint(model::classMxLink& link, Run&)
{
    const model::LinkData<ActPrint> data(link);
    common::classPrinter printer;
    // The link holds margins in hundredths of the printer's unit: 250 becomes 2.5.
    printer.setLeft(float(data.Number("leftMargin") / 100));
    printer.setTop(float(data.Number("topMargin") / 100));
    printer.setCenterOnPage(data.On("centre"));
    printer.setStretchToFit(data.On("stretch"));
    const std::optional<model::PrintKind> kind = data.Value<model::PrintKind>("kind");
    if (kind == model::PrintKind::Dialog) {
        printer.ShowDialog();
    } else if (kind == model::PrintKind::File) {
        // The file as the link names it, relative to the document's folder.
        const QString file = DocumentFile(data["file"]);
        // The permission check comes before the test for existence, so a refused file gives the
        // refusal and not the message about a missing file.
        if (!MayOpen(file))
            return Outcome::Next;
        if (!common::Utility::FileExists(file))
            Tell(Warning(QStringLiteral("Manca il file: ") + platform::ShownPath(data["file"])));
        else
            printer.PrintFile(file);
    }
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoDelay(model::classMxLink& link, Run&)
{
    // Leaving the node during the delay cancels the links still waiting behind it.
    return WaitOnNode(model::LinkData<ActDelay>(link).Number("seconds")) ? Outcome::Next : Outcome::EndRun;
}

classLinker::Outcome classLinker::DoSearchText(model::classMxLink& link, Run&)
{
    const model::LinkData<ActSearchText> data(link);
    // Other scopes do nothing here, and the run goes on.
    if (data.Is("where", model::SearchScope::Node))
        m_parts.editor->FindTextInNode(data.On("continue"));
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoNothing(model::classMxLink&, Run&)
{
    // Serves the codes that are known but have no effect in this class, so the links after them
    // still run.
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoLinkURL(model::classMxLink& link, Run&)
{
    const model::LinkData<ActLinkURL> data(link);
    const QString address = data["address"];
    const std::optional<model::UrlTarget> where = data.Value<model::UrlTarget>("window");
    if (where == model::UrlTarget::Browser) {
        // The address passes through WebAddressToOpen on its way to the browser, whereas the
        // Internet window below gets the text as the link holds it.
        platform::OpenAddressOrTell(model::WebAddressToOpen(address),
                                    QStringLiteral("Non è possibile avviare il browser predefinito per Internet"));
    } else if (where == model::UrlTarget::InternetWindow) {
        frmInternet* form = Global::LoadedInternetForm();
        MxWinInternet* viewer = form ? form->mxwInternet(0) : nullptr;
        // The address goes only to a window that is loaded and visible; otherwise the link has no
        // effect and no window is opened for it.
        if (viewer && viewer->isVisible())
            viewer->setURL(address);
    }
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoSendEMail(model::classMxLink& link, Run&)
{
    const model::LinkData<ActSendEMail> data(link);
    const QString address = data["address"];
    QUrl url;
    // A refused address leaves the url empty, and that empty url is what goes on to be opened.
    if (SafeMailAddress(address)) {
        url.setScheme(QStringLiteral("mailto"));
        url.setPath(address);
        // The subject is percent-encoded so that its own signs cannot start another field: A&B
        // travels as A%26B.
        url.setQuery(QStringLiteral("Subject=")
                         + QString::fromLatin1(QUrl::toPercentEncoding(data["subject"])),
                     QUrl::StrictMode);
    }
    platform::OpenAddressOrTell(url, QStringLiteral("Impossibile avviare il programma per scrivere messaggi di posta "
                                                    "elettronica"));
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoQuestion(model::classMxLink& link, Run&)
{
    Questionnaire& question = *m_parts.questionnaire;
    const qint16 current = navigator().CurrNode();
    // The node now shown is added before the command runs, so a report printed, shown or saved by
    // this same link can include it.
    if (PlayMode())
        Tell(question.AddNode(current, CurrentNode()));
    const model::LinkData<ActQuestion> data(link);
    const std::optional<model::ReportCommand> kind = data.Value<model::ReportCommand>("command");
    if (kind == model::ReportCommand::Print) {
        if (PlayMode())
            Tell(question.PrintReport());
        else
            Tell(Information(QStringLiteral("In modalità Lettore avvia la stampa del resoconto del questionario")));
    } else if (kind == model::ReportCommand::Show) {
        // Showing for the document passes -1 in the place of a node number; showing for the node
        // passes the current one. An unreadable scope shows nothing.
        const std::optional<model::ReportScope> scope = data.Value<model::ReportScope>("scope");
        if (!PlayMode())
            Tell(Information(QStringLiteral("In modalità Lettore visualizza il resoconto del questionario")));
        else if (scope == model::ReportScope::Document)
            Tell(question.ShowReport(-1));
        else if (scope == model::ReportScope::Node)
            Tell(question.ShowReport(current));
    } else if (kind == model::ReportCommand::Save) {
        const std::optional<model::ReportFolder> folderKind = data.Value<model::ReportFolder>("saveIn");
        if (!PlayMode()) {
            Tell(Information(QStringLiteral("In modalità Lettore salva il resoconto del questionario")));
        } else if (folderKind == model::ReportFolder::Installation) {
            Tell(question.SaveReport(QString()));
        } else if (folderKind == model::ReportFolder::Named) {
            // A report goes only under the document's folder or the user's
            // own folder.
            const auto document = Ovd();
            const QString base = document ? document->Path() : QString();
            // Made absolute before the comparison, so a relative folder is judged by where it
            // leads from the document's folder. One that fits neither base is logged without a
            // notice, and nothing is saved.
            const QString folder = platform::AbsoluteSuitePath(data["folder"], base);
            if (FolderUnder(folder, base) || FolderUnder(folder, platform::SuitePath(QDir::homePath())))
                Tell(question.SaveReport(folder));
            else
                ReportInternal(QStringLiteral("classLinker.ExecuteLink: cartella del resoconto non ammessa: ") + folder,
                               true);
        }
    }
    // The clock restarts after each command, in seconds since midnight, so time spent on the
    // report or in a message is not counted towards what follows.
    question.setStartTime(float(platform::SecondsSinceMidnight()));
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoListProduct(model::classMxLink& link, Run&)
{
    const model::LinkData<ActListProduct> data(link);
    m_parts.notices->Tell(m_parts.productOrder->ShowProductDialog(data["company"], data["product"], data["subCode"]));
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoListOrder(model::classMxLink& link, Run&)
{
    // The first argument is true unless the link sets the window to On; the second is true outside
    // play mode.
    m_parts.notices->Tell(m_parts.productOrder->ShowOrderDialog(
        !model::LinkData<ActListOrder>(link).Is("window", model::OnTop::On), !PlayMode()));
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoListPrint(model::classMxLink&, Run&)
{
    m_parts.notices->Tell(m_parts.productOrder->ShowPrintDialog());
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoCorrectionKey(model::classMxLink& link, Run&)
{
    Questionnaire& question = *m_parts.questionnaire;
    const qint16 current = navigator().CurrNode();
    // As in DoQuestion, the current node is added first, so that the verification below works with
    // its latest state.
    if (PlayMode())
        Tell(question.AddNode(current, CurrentNode()));
    // The whole set of links is passed along with this link's data, since the links to run next
    // are picked by the questionnaire. It returns them together with a notice, which is shown
    // before they run.
    const auto [selected, told] =
        question.GetVerifyColl(m_links, PlayMode(), link.Data(), current, Asker());
    Tell(told);
    if (selected) {
        question.setStartTime(float(platform::SecondsSinceMidnight()));
        frmBuilder& stage = Builder();
        using platform::ScreenMetrics;
        // Starts a nested run with the middle of the stage as its mouse point: at 15 twips to the
        // pixel, a stage 800 pixels wide gives x 6000. Execute also replaces the links held, so
        // m_links is the selected set from here on.
        Execute(selected, QPoint(int(platform::RoundHalfEven(ScreenMetrics::PixelsToTwips(stage.width()) / 2.0)),
                                 int(platform::RoundHalfEven(ScreenMetrics::PixelsToTwips(stage.height()) / 2.0))));
    }
    // The rest of the outer list is dropped whether or not links were selected: the selection
    // takes its place.
    return Outcome::EndRun;
}

} // namespace runtime
