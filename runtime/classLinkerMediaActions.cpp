// The link actions on windows, text notes, the node's image and movie, text
// anchors, sound, recording, speech and volume.
#include "runtime/classLinker.h"

#include "runtime/CdAudio.h"
#include "runtime/Global.h"
#include "runtime/LinkerSupport.h"
#include "runtime/MxSound.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinMovie.h"
#include "runtime/MxWinText.h"
#include "runtime/PlayerWindow.h"
#include "runtime/Recordings.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Speech.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmRecSound.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/WindowKinds.h"
#include "common/classCountry.h"
#include "model/classMxNode.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinBrowser.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/WindowKinds.h"
#include "model/classOvdDocument.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/shell/Opener.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <QStringList>
#include <algorithm>
#include <functional>

namespace runtime {

namespace {

using namespace LinkerSupport;

// The desktop's mixer programs, in the order they are looked for.
const QStringList kMixerPrograms = {QStringLiteral("pavucontrol"), QStringLiteral("pavucontrol-qt"),
                                    QStringLiteral("pwvucontrol")};

// Gives null when there is no player window or the player has no engine. Callers test the result
// before they play or stop anything through it.
MxSound* Engine(PlayerWindow* player)
{
    return player ? player->MxsSound() : nullptr;
}

// How a wait for a shown window ended.
enum class WaitEnd {
    Done,       // what was waited for is over
    ViewerGone, // the window lost its viewer meanwhile
    Ended,      // play mode ended, or another node is shown
};

// Lets events run while more() holds, the window keeps the viewer it has
// now, play mode lasts and the node is still shown.
WaitEnd YieldWhile(const Visual::Window& window, const std::function<bool()>& more)
{
    // The stamp and the viewer are taken before the first wait, so later checks compare against
    // the state at the moment of showing. The QPointer turns null if the widget is destroyed, and
    // the comparison with Viewer() also catches a window that was given another viewer meanwhile.
    const NodeStamp stamp;
    const QPointer<QWidget> viewer = window->Viewer();
    const auto held = [&] { return viewer && window->Viewer() == viewer.data(); };
    // more() comes last, so it is asked only while the viewer, play mode and the node still hold.
    // Events run in each 10 ms wait and may change any of these, which is why all are tested again
    // on every turn.
    while (held() && PlayMode() && stamp.StillShown() && more())
        platform::WaitMilliseconds(10);
    // Ended is decided before the viewer is looked at: a change of node may take the viewer away
    // too, and the caller must then end the run instead of tidying up a showing.
    if (!PlayMode() || !stamp.StillShown())
        return WaitEnd::Ended;
    return held() ? WaitEnd::Done : WaitEnd::ViewerGone;
}

// The end of a timed or sound-bound showing: the window goes, its sound
// stops and the node's windows take clicks again.
void EndShowing(const Visual::Window& window, bool hide, MxSound* engine)
{
    // 23 is the number DoShowWindow gives PlaySound for a window's sound; DoPlaySound works with
    // 22.
    if (engine)
        engine->StopSound(23);
    if (hide)
        Visual::HideWin(window, false);
    // The counterpart of EnableNodeWindows(false) in DoShowWindow. It runs also when the window is
    // not hidden here, or the node's windows would stay without clicks.
    Global::EnableNodeWindows(true);
}

QString RecordedSoundMissing(const QString& file)
{
    return QStringLiteral("Il suono ") + platform::ShownPath(file) + QStringLiteral(" non esiste.") + QChar(10)
           + QStringLiteral("Per registrarlo è necessario utilizzare il comando \"Registra suono\"");
}

} // namespace

// Two results mean that no window was made, and DoShowWindow treats them differently: nothing
// stands for an unknown kind and ends the run, while 0 lets the run go on to look for a window of
// that number.
std::optional<qint16> classLinker::NewLinkWindow(std::optional<model::ShowKind> kind, const QString& file) const
{
    // A kind that is absent and a kind the table lacks both end up as null here.
    const model::WindowKindInfo* made = kind ? model::FindWindowKind(*kind) : nullptr;
    if (!made)
        return std::nullopt;
    if (common::App().variant().editsDocuments)
        return qint16(m_parts.editor->InsertWindow(made->code, file, false));
    // The player has no editor: the window is made for this showing only
    // (the player never saves the document), and a kind the stage does not
    // show (the picture browser) is never made.
    const auto node = CurrentNode();
    if (!node || !made->shown)
        return qint16(0);
    const auto window = model::classMxWindow::NewOfKind(made->code);
    // The file name is set and the Id read only once the node has accepted the window; a refused
    // window is dropped when the pointer goes out of scope.
    window->Initialize();
    if (!node->AddWindow(window, false))
        return qint16(0);
    window->setFileName(file);
    return window->Id();
}

// Works in four steps: settle the window's number, start the sound, show or hide the window, then
// wait if the hiding mode asks for it. The steps share the mode read once in play, while
// YieldWhile asks PlayMode() afresh during the wait.
classLinker::Outcome classLinker::DoShowWindow(model::classMxLink& link, Run& run)
{
    const model::LinkData<ActShowWindow> data(link);
    qint16 number = 0;
    // A number already in the Data wins, and the kind and file are then not used to make a window.
    // Otherwise a window is made from them; an empty file name passes this test too, because
    // OpenableFile hands back "" for it and not nothing.
    if (!data["window"].isEmpty()) {
        number = data.Whole16("window");
    } else if (OpenableFile(data["file"])) {
        // A file outside the document's folder is refused, and gets no
        // window in the node.
        const std::optional<qint16> made =
            NewLinkWindow(data.Value<model::ShowKind>("kind"), DocumentFile(data["file"]));
        if (!made) {
            ReportInternal(QStringLiteral("classLinker.ExecuteLink: collegamento con finestra di tipo sconosciuto"),
                           false);
            return Outcome::EndRun;
        }
        number = *made;
        // The link keeps the window it made, with every other field as it
        // was.
        model::LinkData<ActShowWindow> kept;
        // The fields are carried over one by one by name, so a field added to this action's Data
        // has to be added here as well, or it is not copied.
        kept.Set("kind", data["kind"])
            .Set("window", QString::number(number))
            .Set("file", data["file"])
            .Set("sound", data["sound"])
            .Set("hiding", data["hiding"])
            .Set("seconds", data["seconds"])
            .Set("hideOthers", data["hideOthers"])
            .Set("kept", data["kept"]);
        link.setData(kept.Data());
    }

    const bool play = PlayMode();
    // A sound outside the document's folder is refused; the window shows.
    const QString sound = OpenableFile(data["sound"]).value_or(QString());
    MxSound* engine = Engine(m_parts.playerWindow.get());
    // The sound has to be started before the wait further down: with AtSoundEnd that wait lasts
    // only while Playing(sound, 23) holds.
    if (!sound.isEmpty() && play && engine)
        engine->PlaySound(sound, 23);

    const auto node = CurrentNode();
    const Visual::Window window = node ? node->FindWinById(number) : nullptr;
    if (!window)
        return Outcome::Next;
    // Noted for a later text-anchor link of the same run, which searches this window in place of
    // the node's own text. It is noted even if this link goes on to hide the window.
    if (window->WinType() == model::classMxWinText::kWinType)
        run.textWindow = number;

    // An absent value differs from OnLinkClick, so in play mode it takes the first branch below:
    // the window is shown as a link window and no wait follows.
    const std::optional<model::HideMode> hiding = data.Value<model::HideMode>("hiding");
    const bool hidesOthers = data.On("hideOthers");
    frmBuilder& stage = Builder();
    if (play && hiding != model::HideMode::OnLinkClick) {
        // Only the first link window turns the node's windows off, so the list must be tested
        // before AddLinkWindow puts this one in it.
        if (stage.LinkWindowList().isEmpty())
            Global::EnableNodeWindows(false);
        if (hidesOthers)
            Global::HideSecondaryWindows();
        Visual::ShowWin(window, true);
        stage.AddLinkWindow(number);
    } else {
        // Reached in the authoring program and for windows that hide on their link's click. Here
        // the link is a switch: a visible window is hidden and the action is over, a hidden one or
        // one without a viewer is shown.
        QWidget* viewer = window->Viewer();
        if (viewer && !viewer->isHidden()) {
            if (!play) {
                common::EditorServices& editor = *m_parts.editor;
                // Both saves are called before either result is tested, so the OLE windows get
                // their turn even when saving the text windows did not succeed. Either failure
                // leaves the window visible and ends the run.
                const bool texts = editor.SaveTextWindows();
                const bool oles = editor.SaveOleWindows();
                if (!texts || !oles)
                    return Outcome::EndRun;
            }
            Visual::HideWin(window, false);
            if (play && engine)
                engine->StopSound(23);
            return Outcome::Next;
        }
        if (hidesOthers && play)
            Global::HideSecondaryWindows();
        Visual::ShowWin(window, true);
        if (play)
            stage.ShownUntilItsLinkIsClicked(window);
    }
    if (!play)
        return Outcome::Next;

    WaitEnd end = WaitEnd::Done;
    if (hiding == model::HideMode::Timed) {
        // For a movie the showing lasts as long as the film plays and the seconds are not read.
        // The viewer is held by QPointer because it can be destroyed while events run; if it is
        // gone or no MxWinMovie, the condition is false at once.
        if (window->WinType() == model::classMxWinMovie::kWinType) {
            const QPointer<MxWinMovie> movie = qobject_cast<MxWinMovie*>(window->Viewer());
            end = YieldWhile(window, [&] { return movie && movie->Playing(); });
        } else {
            // The clock is read after the window is shown, so the time taken to show it does not
            // count. With 2.5 seconds the condition is asked about every 10 ms until 2.5 seconds
            // have passed since start.
            const double seconds = data.Number("seconds");
            const double start = common::Utility::WaitClock();
            end = YieldWhile(window, [&] { return !common::Utility::WaitSeconds(seconds, start); });
        }
    } else if (hiding == model::HideMode::AtSoundEnd && !sound.isEmpty()) {
        // Without a sound of its own the window stays until a click on the
        // stage, as when it hides on a click.
        end = YieldWhile(window, [&] { return engine && engine->Playing(sound, 23); });
    } else {
        return Outcome::Next;
    }
    // Returns without EndShowing, since the stage may now show another node whose windows and
    // sounds this showing must not touch.
    if (end == WaitEnd::Ended)
        return Outcome::EndRun;
    // The window is hidden only after a wait that ran its course. When its viewer has gone there
    // is nothing left to hide, but the sound and the clicks are still put right.
    EndShowing(window, end == WaitEnd::Done, Engine(m_parts.playerWindow.get()));
    return Outcome::Next;
}

// Shows the text of a file either as a message box or as a note at the click. A refused file and a
// text of nothing but white space show no note, and the run goes on in each case.
classLinker::Outcome classLinker::DoTextNote(model::classMxLink& link, Run&)
{
    const model::LinkData<ActTextNote> data(link);
    const std::optional<QString> file = OpenableFile(data["file"]);
    if (!file)
        return Outcome::Next;
    const QString text = common::Utility::ReadTextFile(*file);
    if (text.trimmed().isEmpty())
        return Outcome::Next;
    // Whatever is not No goes to the message box, which takes neither font nor colours; those
    // fields are read only for the note.
    if (!data.Is("messageBox", model::LinkFlag::No)) {
        Tell({text, platform::MsgIcon::Information, QStringLiteral("Informazione")});
        return Outcome::Next;
    }
    LinkNote note;
    note.font.setFamily(data["font"]);
    // Qt accepts only point sizes above zero, so a size of 0 or less becomes 1.
    note.font.setPointSizeF(std::max(1.0, data.Number("size")));
    note.font.setBold(common::Utility::IntToBool(data.Whole16("bold")));
    note.font.setItalic(common::Utility::IntToBool(data.Whole16("italic")));
    note.font.setStrikeOut(common::Utility::IntToBool(data.Whole16("strikethrough")));
    note.font.setUnderline(common::Utility::IntToBool(data.Whole16("underline")));
    // Colours are read as a number and then narrowed to 32 bits, because a value such as 16777215
    // does not fit the 16 bits of Whole16.
    note.foreColor = qint32(data.Number("textColour"));
    note.backColor = qint32(data.Number("backColour"));
    const auto country = common::App().Get<common::classCountry>();
    // Without a country object the text is filtered for country 0.
    note.caption = common::classCountry::FilterText(text, country ? country->Current() : 0);
    note.x = m_MouseX;
    note.y = m_Mousey;
    // The node's windows stop taking clicks before the note appears, whichever shower puts it up.
    // This method does not turn them on again.
    Global::EnableNodeWindows(false);
    if (m_noteShower)
        m_noteShower(note);
    else
        ShowStageNote(note);
    return Outcome::Next;
}

// Three conditions are tested in turn, each with its own notice: the node's image is visible, its
// mode is 0, and a zoom is already active. The zoom changes only when all three hold, and a failed
// one does not stop the run.
classLinker::Outcome classLinker::DoZoomImage(model::classMxLink& link, Run&)
{
    MxWinImage* image = Builder().mxwImage(0);
    if (!image || image->isHidden()) {
        Tell(Information(
            QStringLiteral("L'ingrandimento può essere effettuato solo sulla finestra Immagine del nodo")));
    } else if (image->ImageMode() != 0) {
        Tell(Information(QStringLiteral("L'ingrandimento può essere effettuato solo nella modalità \"Zoom\"")));
    } else if (!image->ZoomActive()) {
        Tell(Warning(QStringLiteral("Per attivare lo zoom è necessario impostare uno zoom iniziale")));
    } else {
        const model::LinkData<ActZoomImage> data(link);
        const int factor = qint16(image->ZoomFactor());
        const int step = data.Whole16("step");
        // With a factor of 100 and a step of 25, In gives 125 and anything else gives 75. No limit
        // is applied here.
        image->setZoomFactor(data.Is("direction", model::ZoomDirection::In) ? factor + step : factor - step);
    }
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoMoveImage(model::classMxLink& link, Run&)
{
    MxWinImage* image = Builder().mxwImage(0);
    if (!image || image->isHidden()) {
        Tell(Information(
            QStringLiteral("Lo spostamento può essere effettuato solo sulla finestra Immagine del nodo")));
        return Outcome::Next;
    }
    // An active zoom is required only in mode 0; in other modes the image may be moved without
    // one.
    if (image->ImageMode() == 0 && !image->ZoomActive()) {
        Tell(Warning(QStringLiteral("Per attivare lo spostamento è necessario impostare uno zoom iniziale")));
        return Outcome::Next;
    }
    const double width = platform::ScreenMetrics::PixelsToTwips(image->width());
    const double height = platform::ScreenMetrics::PixelsToTwips(image->height());
    const model::LinkData<ActMoveImage> data(link);
    // The step counts in five-hundredths of the image window's size: a step of 50 gives 0.1, which
    // on a height of 3000 twips moves 300. Halves round to the even number.
    const double amount = data.Number("step") / 500;
    const auto step = [&](double size) { return int(platform::RoundHalfEven(size * amount)); };
    // An absent direction becomes -1, which matches no case, so nothing moves. Each case passes
    // the middle of the edge on its side, with the step taken from the height for up and down and
    // from the width for left and right.
    switch (data.Value<model::MoveDirection>("direction").value_or(model::MoveDirection(-1))) {
    case model::MoveDirection::Up: image->MoveImage(width / 2, 0, step(height), false); break;
    case model::MoveDirection::Down: image->MoveImage(width / 2, height, step(height), false); break;
    case model::MoveDirection::Left: image->MoveImage(0, height / 2, step(width), false); break;
    case model::MoveDirection::Right: image->MoveImage(width, height / 2, step(width), false); break;
    }
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoPlayVideo(model::classMxLink& link, Run&)
{
    MxWinMovie* movie = Builder().mxwMovie(0);
    // A missing or hidden movie is passed over without a notice, unlike the image in the zoom and
    // move actions.
    if (!movie || movie->isHidden())
        return Outcome::Next;
    switch (model::LinkData<ActPlayVideo>(link).Value<model::VideoCommand>("command").value_or(
        model::VideoCommand(-1))) {
    case model::VideoCommand::PlayPause:
        if (movie->Playing())
            movie->PauseMovie();
        else
            movie->PlayMovie();
        break;
    case model::VideoCommand::Stop:
        movie->StopMovie(false);
        break;
    }
    return Outcome::Next;
}

// Looks for the tag in one text window only: the one the run last met through a show-window link,
// or else the node's first text window, which must be visible.
classLinker::Outcome classLinker::DoAnchorText(model::classMxLink& link, Run& run)
{
    const qint16 tag = model::LinkData<ActAnchorText>(link).Whole16("tag");
    const auto find = [&](MxWinText& viewer) {
        if (!viewer.FindNTag(tag))
            Tell(Warning(QStringLiteral("Riferimento all'interno del testo non trovato")));
    };
    const QString noText = QStringLiteral("Nessuna finestra testo presente nel nodo");
    if (run.textWindow != 0) {
        // After a jump the window is looked for in the node now shown.
        const auto node = CurrentNode();
        const auto window = node ? node->FindWinById(run.textWindow) : nullptr;
        if (!window || window->WinType() != model::classMxWinText::kWinType)
            Tell(Warning(noText));
        else if (auto* viewer = qobject_cast<MxWinText*>(window->Viewer()))
            find(*viewer);
        return Outcome::Next;
    }
    MxWinText* primary = Builder().mxwText(0);
    if (primary && !primary->isHidden())
        find(*primary);
    else
        Tell(Warning(noText));
    return Outcome::Next;
}

// The source decides how the "sound" field is read: as a number for a CD track, as a recording's
// name, or as a document file. In play mode the last two are switches, where running the link
// again during playback stops the sound.
classLinker::Outcome classLinker::DoPlaySound(model::classMxLink& link, Run&)
{
    const model::LinkData<ActPlaySound> data(link);
    const std::optional<model::SoundSource> kind = data.Value<model::SoundSource>("source");
    const bool play = PlayMode();
    MxSound* engine = Engine(m_parts.playerWindow.get());
    common::EditorServices& editor = *m_parts.editor;
    if (kind == model::SoundSource::CdTrack) {
        m_parts.notices->Tell(Global::CdAudio(data.Whole16("sound")));
    } else if (kind == model::SoundSource::Recording) {
        const std::optional<QString> file = Recordings::PathOf(data["sound"]);
        if (!file) {
            Tell(Recordings::NameRefusal(data["sound"]));
            return Outcome::Next;
        }
        if (!common::Utility::FileExists(*file)) {
            Tell(Warning(RecordedSoundMissing(*file)));
            return Outcome::Next;
        }
        // The authoring program plays through the editor and has no switch. Recordings leave
        // m_lastSoundFile alone; the engine itself is asked whether this one is playing.
        if (!play)
            editor.PlaySound(*file);
        else if (engine && engine->Playing(*file, 22))
            engine->StopSound(22);
        else if (engine)
            engine->PlaySound(*file, 22);
    } else if (kind == model::SoundSource::File) {
        const std::optional<QString> found = OpenableFile(data["sound"]);
        if (!found)
            return Outcome::Next;
        const QString& file = *found;
        if (!play) {
            editor.PlaySound(file);
        } else if (data.On("forceListening")) {
            // The engine is paused first so that the editor's playback is heard alone; nothing
            // here resumes it. This path does not set m_lastSoundFile either.
            if (engine)
                engine->PauseDirectSound(true);
            editor.PlaySound(file);
        } else if (engine) {
            // Links for A, A, B and A, run while each sound still plays, start A, stop it, start B
            // and start A again. A file that differs from the last one starts without asking the
            // engine, and letter case makes no difference.
            if (file.compare(m_lastSoundFile, Qt::CaseInsensitive) != 0) {
                engine->PlaySound(file, 22);
                m_lastSoundFile = file;
            } else if (engine->Playing(file, 22)) {
                engine->StopSound(22);
            } else {
                engine->PlaySound(file, 22);
            }
        }
    }
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoRecSound(model::classMxLink& link, Run&)
{
    const QString recording = model::LinkData<ActRecSound>(link)["recording"];
    const std::optional<QString> file = Recordings::PathOf(recording);
    if (!file) {
        Tell(Recordings::NameRefusal(recording));
        return Outcome::Next;
    }
    // show() does not wait for the user, so the run goes on with the next link while the recorder
    // is open. Its sound engine, mode and file are set before it appears.
    auto* recorder = new frmRecSound(&Builder());
    if (PlayMode())
        recorder->setMxSound(Engine(m_parts.playerWindow.get()));
    recorder->setPlayMode(PlayMode());
    recorder->setFileName(*file);
    recorder->show();
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoSpeak(model::classMxLink& link, Run&)
{
    const model::LinkData<ActSpeak> data(link);
    const std::optional<model::SpeakSource> kind = data.Value<model::SpeakSource>("source");
    // The name is the document's file as written: relative names are of the
    // document's folder, whatever the process's folder is. A file elsewhere
    // is refused before the speech program starts.
    std::optional<QString> file;
    // The assignment runs only for a File source. Past this line file holds a value whenever the
    // source is File, which the dereference near the end relies on.
    if (kind == model::SpeakSource::File && !(file = OpenableFileAsWritten(data["file"])))
        return Outcome::Next;
    Speech& speech = *m_parts.speech;
    speech.setPit(data.Whole16("pitch"));
    speech.setRate(data.Whole16("rate"));
    // The notice is passed on whether or not speech was reached, and an unreached one ends only
    // this action.
    const ServiceResult reached = speech.OpenSpeak();
    m_parts.notices->Tell(reached.notice);
    if (!reached)
        return Outcome::Next;
    // The engine is paused only after speech has been reached, so a failed start leaves the
    // playing sounds as they were.
    if (PlayMode())
        if (MxSound* engine = Engine(m_parts.playerWindow.get()))
            engine->PauseDirectSound(true);
    if (kind == model::SpeakSource::TextField) {
        // The stage window is the node's background, which the node keeps
        // first.
        const auto node = CurrentNode();
        // The first window is checked for presence and kind before its fields are used. Where it
        // is no background, speech is given an empty set of fields and its own notice is told.
        if (node && !node->Win().empty() && node->Win().front()
            && node->Win().front()->WinType() == model::classMxWinBackg::kWinType)
            m_parts.notices->Tell(speech.PlayFromTextField(node->Win().front()->Txf()));
        else
            m_parts.notices->Tell(speech.PlayFromTextField(model::MxTextFields()));
    } else if (kind == model::SpeakSource::File) {
        const QString normal = common::Utility::NormalizePath(*file);
        // Falls back to the path as it stands when normalizing yields nothing.
        m_parts.notices->Tell(speech.PlayFromFile(normal.isEmpty() ? *file : normal));
    }
    return Outcome::Next;
}

// The place is worked out now, but the engine is looked at only when the returned function is
// called. A later call therefore still opens the dialog where this link was clicked, even if the
// mouse values have changed since.
std::function<bool()> classLinker::VolumeDialog() const
{
    // The dialog takes a point of the screen: the container's corner there,
    // and the click.
    const QPoint corner = Builder().picContainer->mapToGlobal(QPoint(0, 0));
    // The click is already in twips and only the corner needs converting: at 15 twips to the
    // pixel, a corner at 100 and a click at 300 give 1500 + 300 = 1800.
    const QPoint place(platform::ScreenMetrics::PixelsToTwips(corner.x()) + m_MouseX,
                       platform::ScreenMetrics::PixelsToTwips(corner.y()) + m_Mousey);
    // Captures no this, so the function may outlive the linker; the QPointer makes it return false
    // once the engine is destroyed.
    return [engine = QPointer<MxSound>(Engine(m_parts.playerWindow.get())), place] {
        if (!engine)
            return false;
        engine->ShowVolumeDialog(place.x(), place.y());
        return true;
    };
}

bool classLinker::ShowVolumeDialog() const
{
    return VolumeDialog()();
}

classLinker::Outcome classLinker::DoSetVolume(model::classMxLink& link, Run&)
{
    const std::optional<model::VolumeControl> control =
        model::LinkData<ActSetVolume>(link).Value<model::VolumeControl>("control");
    if (control == model::VolumeControl::Mixer) {
        // Where the desktop has no mixer that starts, the suite's own volume
        // dialog stands in for it: also where the mixer ends at once with an
        // error (one that finds no session bus or sound server dies so),
        // when it shows a moment later.
        const std::function<bool()> dialog = VolumeDialog();
        // Holds its own copies of the dialog function and the presenter, because the watched
        // program may fail after this action has returned.
        const std::function<void()> instead = [dialog, notices = m_parts.notices] {
            if (!dialog())
                notices->Tell(Warning(QStringLiteral("Errore nella visualizzazione del file SNDVOL32.EXE")));
        };
        bool started = false;
        try {
            const auto program = std::find_if(kMixerPrograms.begin(), kMixerPrograms.end(), [](const QString& name) {
                return !platform::shell::FindProgram(name).isEmpty();
            });
            // The first program found in list order is started. No program found, a start that
            // returns false and a thrown platform::Error all leave started false, and the
            // replacement then runs at once.
            started = program != kMixerPrograms.end()
                      && platform::shell::Desktop().StartWatched(*program, {}, instead);
        } catch (const platform::Error&) {
            started = false;
        }
        if (!started)
            instead();
    } else if (control == model::VolumeControl::LinkSounds) {
        // In the authoring program the link only explains what it does in the player.
        if (!PlayMode())
            Tell(Information(QStringLiteral("In modalità Lettore visualizza la finestra per la regolazione del "
                                            "suono wave riprodotto tramite il collegamento con suono")));
        else
            ShowVolumeDialog();
    }
    return Outcome::Next;
}

classLinker::Outcome classLinker::DoSwitchSound(model::classMxLink& link, Run&)
{
    if (!PlayMode()) {
        Tell(Information(
            QStringLiteral("In Lettore attiva o disattiva i suoni relativi al nodo o alla colonna sonora.")));
        return Outcome::Next;
    }
    MxSound* engine = Engine(m_parts.playerWindow.get());
    if (!engine)
        return Outcome::Next;
    const model::LinkData<ActSwitchSound> data(link);
    // The three switches are independent, and each one set in the Data flips the engine's present
    // state. Running the same link twice brings the sounds back to where they were; a switch not
    // set leaves its sounds alone.
    if (data.On("nodeSounds"))
        engine->setNodeSoundActive(!engine->NodeSoundActive());
    if (data.On("slideSounds"))
        engine->setSlideSoundActive(!engine->SlideSoundActive());
    if (data.On("soundTrack"))
        engine->setSoundTrackActive(!engine->SoundTrackActive());
    return Outcome::Next;
}

} // namespace runtime
