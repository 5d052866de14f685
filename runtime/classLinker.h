#pragma once

#include "runtime/LinkExecutor.h"
#include "runtime/LinkNote.h"

#include "common/Asker.h"
#include "common/Notices.h"
#include "model/LinkActions.h"
#include "model/classMxLink.h"

#include <QString>
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>
#include <optional>

namespace model {
class classMxNode;
class classOvdDocument;
} // namespace model

namespace common {
class EditorServices;
} // namespace common

namespace platform {
class Error;
} // namespace platform

namespace runtime {

class Navigator;
class PathPlayer;
class PlayerWindow;
class ProductOrder;
class Questionnaire;
class Speech;

// What the link executor works with, given when the runtime starts.
struct LinkerParts
{
    std::shared_ptr<Navigator> navigator;
    // Saves, opens documents, searches the node's text and inserts the
    // windows that links show.
    std::shared_ptr<common::EditorServices> editor;
    std::shared_ptr<PathPlayer> pathPlayer;
    std::shared_ptr<PlayerWindow> playerWindow;
    std::shared_ptr<Questionnaire> questionnaire;
    std::shared_ptr<ProductOrder> productOrder;
    std::shared_ptr<Speech> speech;
    // Where the actions tell what went wrong and ask their questions, at the
    // moment of the run they come to: the program's message boxes unless a
    // test puts another.
    std::shared_ptr<common::NoticePresenter> notices = common::MessageBoxes();
};

// The link executor of the running program: it runs the links of a button,
// a hypertext word, a database record or a node's start, one after the
// other, each doing the one action its Action code names with the values of
// its Data. The catalogue of link actions (model/LinkActions.h) names the
// codes, the fields of each code's Data and the values of its coded fields;
// the executor reads Data through it (model::LinkData) and owns what each
// action does.
//
// A run works on its own copy of the collection (nested runs replace Links),
// yields to the event loop once after each link and ends when the node or
// the document changed during that yield. Runs nest up to 128 deep. While
// links run the stage takes no input (LinkInAction).
//
// Ovd is the program's document; the navigator and the rest come with its
// parts.
class classLinker : public LinkExecutor
{
public:
    static constexpr int kMaxDepth = 128;

    // The action codes, named in the model's catalogue of link actions.
    using ActionCode = model::ActionCode;
    using enum model::ActionCode;

    explicit classLinker(LinkerParts parts);
    ~classLinker() override;
    classLinker(const classLinker&) = delete;
    classLinker& operator=(const classLinker&) = delete;

    std::shared_ptr<model::classOvdDocument> Ovd() const;
    Navigator& navigator() const;

    // Setting Links clears Modified.
    model::MxLinks Links() const override { return m_links; }
    void setLinks(const model::MxLinks& links) override;
    qint16 MouseX() const override { return m_MouseX; }
    void setMouseX(qint16 twips) override { m_MouseX = twips; }
    qint16 Mousey() const override { return m_Mousey; }
    void setMousey(qint16 twips) override { m_Mousey = twips; }
    bool Modified() const override { return m_Modified; }
    // The stage container's blocked state, read the other way round.
    bool LinkInAction() const;
    void setLinkInAction(bool inAction);
    // The runs in progress.
    int Depth() const { return m_depth; }

    // Whether the executor's table holds the code: an action of its own, or
    // one passed over; any other code is reported as unknown.
    static bool HasAction(qint32 code);

    void Execute(const model::MxLinks& links, QPoint point) override;
    QString LinkDescr() override;
    void ShowDialog(bool bIsStartLink) override;

    // The last sound file a sound link started; it lasts from run to run.
    const QString& LastSoundFile() const { return m_lastSoundFile; }
    void setLastSoundFile(const QString& file) { m_lastSoundFile = file; }

    // What shows the note of a text-note link; empty: the stage's own.
    void setNoteShower(LinkNoteShower shower) { m_noteShower = std::move(shower); }
    // Tells and asks through another presenter from now on.
    void setNotices(std::shared_ptr<common::NoticePresenter> notices) { m_parts.notices = std::move(notices); }

private:
    enum class Outcome {
        Next,   // the run goes on with the next link
        EndRun, // the remaining links are not run
    };

    // What one run keeps while it lasts; every run, nested ones too, starts
    // with its own.
    struct Run
    {
        // The Id of the last text window a show-window link of the run met,
        // 0 for none.
        qint16 textWindow = 0;
    };

    using Action = Outcome (classLinker::*)(model::classMxLink& link, Run& run);
    // Runs Links in order.
    void RunLinks();
    static const std::map<qint32, Action>& Actions();

    Outcome RunLink(model::classMxLink& link, Run& run);

    // ---- the actions that move between nodes and documents, start
    // programs, print, wait, search, open addresses, report, order and
    // correct answers (classLinker.cpp)
    Outcome DoNewNode(model::classMxLink& link, Run& run);
    Outcome DoJumpToNode(model::classMxLink& link, Run& run);
    Outcome DoOpenOvd(model::classMxLink& link, Run& run);
    Outcome DoPlayPath(model::classMxLink& link, Run& run);
    Outcome DoLanguage(model::classMxLink& link, Run& run);
    Outcome DoQuitProgram(model::classMxLink& link, Run& run);
    Outcome DoMemNode(model::classMxLink& link, Run& run);
    Outcome DoFindNode(model::classMxLink& link, Run& run);
    Outcome DoShellFile(model::classMxLink& link, Run& run);
    Outcome DoPrint(model::classMxLink& link, Run& run);
    Outcome DoDelay(model::classMxLink& link, Run& run);
    Outcome DoSearchText(model::classMxLink& link, Run& run);
    Outcome DoNothing(model::classMxLink& link, Run& run);
    Outcome DoLinkURL(model::classMxLink& link, Run& run);
    Outcome DoSendEMail(model::classMxLink& link, Run& run);
    Outcome DoQuestion(model::classMxLink& link, Run& run);
    Outcome DoListProduct(model::classMxLink& link, Run& run);
    Outcome DoListOrder(model::classMxLink& link, Run& run);
    Outcome DoListPrint(model::classMxLink& link, Run& run);
    Outcome DoCorrectionKey(model::classMxLink& link, Run& run);

    // ---- the actions on windows, notes, the image, video, text anchors,
    // sound, recording, speech and volume (classLinkerMediaActions.cpp)
    Outcome DoShowWindow(model::classMxLink& link, Run& run);
    Outcome DoTextNote(model::classMxLink& link, Run& run);
    Outcome DoZoomImage(model::classMxLink& link, Run& run);
    Outcome DoMoveImage(model::classMxLink& link, Run& run);
    Outcome DoPlayVideo(model::classMxLink& link, Run& run);
    Outcome DoAnchorText(model::classMxLink& link, Run& run);
    Outcome DoPlaySound(model::classMxLink& link, Run& run);
    Outcome DoRecSound(model::classMxLink& link, Run& run);
    Outcome DoSpeak(model::classMxLink& link, Run& run);
    Outcome DoSetVolume(model::classMxLink& link, Run& run);
    Outcome DoSwitchSound(model::classMxLink& link, Run& run);
    // Shows the sound engine's volume dialog near the click; false when
    // there is no engine.
    bool ShowVolumeDialog() const;
    // Shows the volume dialog where the link was clicked, when called (later
    // too, while the sound engine lasts); false without an engine.
    std::function<bool()> VolumeDialog() const;

    // ---- what the actions share
    // Shows the notice through the parts' presenter; nothing for an empty one.
    void Tell(const common::Notice& notice) const { m_parts.notices->Tell(notice); }
    // An internal error: logged, and told unless silent.
    void ReportInternal(const QString& report, bool silent, const platform::Error* pending = nullptr) const;
    // The presenter's questions as an asker, for the helpers that ask on
    // their way (a program's leave to start, the correction key's case).
    common::Asker Asker() const;
    // In the authoring program: the text and OLE windows' save questions,
    // then the document's; False when the user cancelled one.
    bool SavedBeforeLeaving() const;
    // The file a link's name stands for: a relative name is the document's
    // (Ovd.Path, "\" and the name); a name from the root or with a drive
    // stands for itself, and the folder rule then decides.
    QString DocumentFile(const QString& name) const;
    // Whether the file may be opened for the document (DocumentFiles); a
    // refusal is told.
    bool MayOpen(const QString& file) const;
    // The name is a path from the root or with a drive.
    static bool OfItsOwnPlace(const QString& name);
    // The document's file of that name when it may be opened: inside the
    // document's folder (runtime/DocumentFiles.h), else told and nothing;
    // "" stays "".
    std::optional<QString> OpenableFile(const QString& name) const;
    // The same for a name as written, which may be absolute: a relative one
    // is of the document's folder.
    std::optional<QString> OpenableFileAsWritten(const QString& name) const;
    // Waits the seconds while events run; False when the node or the
    // document changed meanwhile.
    bool WaitOnNode(double seconds) const;
    // The window a show-window link of the kind makes in the current node
    // for the file; its number (0 when none was made), nothing for no kind.
    std::optional<qint16> NewLinkWindow(std::optional<model::ShowKind> kind, const QString& file) const;

    LinkerParts m_parts;
    model::MxLinks m_links;
    qint16 m_MouseX = 0;
    qint16 m_Mousey = 0;
    bool m_Modified = false;
    int m_depth = 0;
    QString m_lastSoundFile;
    LinkNoteShower m_noteShower;
};

} // namespace runtime
