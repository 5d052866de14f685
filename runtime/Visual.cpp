#include "runtime/Visual.h"

#include "runtime/DatabaseForms.h"
#include "runtime/DocumentFiles.h"
#include "runtime/EngineViewerSound.h"
#include "runtime/FormDatabase.h"
#include "runtime/FormViewer.h"
#include "runtime/Global.h"
#include "runtime/MxWinImage.h"
#include "runtime/MxWinInternet.h"
#include "runtime/MxWinMovie.h"
#include "runtime/MxWinOle.h"
#include "runtime/MxSlide.h"
#include "runtime/MxWinText.h"
#include "runtime/NodeChange.h"
#include "runtime/NodeStart.h"
#include "runtime/PlayerWindow.h"
#include "runtime/RuntimeServices.h"
#include "runtime/TextNote.h"
#include "runtime/frmBuilder.h"
#include "runtime/frmInternet.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/Utility.h"
#include "common/WindowKinds.h"
#include "common/classCountry.h"
#include "model/ModelEditorServices.h"
#include "model/WindowKinds.h"
#include "model/SlideObject.h"
#include "model/classFrxDocument.h"
#include "model/classMxEffect.h"
#include "model/classMxNode.h"
#include "model/classMxObjBackg.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinBrowser.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinInternet.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinOle.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "model/classZoom.h"
#include "platform/core/Error.h"
#include "platform/core/FreedMemory.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/dao/Query.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/TwipsLayout.h"

#include <QPointer>

#include <type_traits>
#include <utility>

namespace runtime::Visual {

namespace {

using model::classMxWindow;

// The default size of a text, OLE or Internet window of size 0 x 0.
constexpr int kDefaultWidth = 4000;
constexpr int kDefaultHeight = 3000;

bool PlayMode()
{
    return common::App().PlayMode();
}

int Language()
{
    const auto country = common::App().Get<common::classCountry>();
    return country ? country->Current() : 0;
}

void Warning(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

// What a viewer of the set could not give: the old platform's error of an
// object that is not set, or the reason why the kind has no viewers here.
platform::Error NoViewer(const QString& reason = QString())
{
    if (!reason.isEmpty())
        return platform::Error(91, reason, QStringLiteral("Visual"));
    return platform::Error(91, QStringLiteral("Variabile oggetto o variabile del blocco With non impostata"),
                           QStringLiteral("Visual"));
}

// The viewer the window holds, else the fixed viewer of a primary window or
// a further one for a secondary window; the record keeps it.
template <class V>
V* TakeViewer(classMxWindow& window, platform::ControlArray<V>& set, qint32 winType)
{
    if (V* held = qobject_cast<V*>(window.Viewer()))
        return held;
    V* viewer = window.Primary() ? set.Item(0) : qobject_cast<V*>(Global::GetViewer(winType));
    if (!viewer)
        throw NoViewer();
    window.setViewer(viewer);
    return viewer;
}

// After a yield the procedure goes on only while the window still holds
// the same viewer (hiding it meanwhile unloads or keeps it, but the showing
// is over either way).
bool StillShowing(const QPointer<QWidget>& viewer, const classMxWindow& window)
{
    return viewer && window.Viewer() == viewer.data();
}

// Yields once; false when the showing is over meanwhile.
bool Yield(const QPointer<QWidget>& viewer, const classMxWindow& window)
{
    platform::DoEvents();
    return StillShowing(viewer, window);
}

// The file check of every kind: false, after the warning and with the window
// hidden, when the record's file is missing.
bool FileFound(const Window& window, const QString& file)
{
    // A file the document names outside its folder is not shown.
    if (!DocumentFiles::MayOpen(file)) {
        HideWin(window, false);
        return false;
    }
    if (common::Utility::FileExists(file))
        return true;
    Warning(QStringLiteral("Impossibile trovare il file ") + platform::ShownPath(file));
    HideWin(window, false);
    return false;
}

void DefaultSize(classMxWindow& window, int width, int height)
{
    if (window.Width() == 0 && window.Height() == 0) {
        window.setWidth(width);
        window.setHeight(height);
    }
}

void Place(QWidget* viewer, const classMxWindow& window)
{
    platform::PlaceTwips(viewer, window.Left(), window.top(), window.Width(), window.Height());
}

bool HasEntranceEffect(const classMxWindow& window)
{
    return window.MxEffect() && window.MxEffect()->Mode() != 0;
}

// The entrance effect, in play mode only; false when the showing is over.
bool EntranceEffect(const QPointer<QWidget>& viewer, const classMxWindow& window)
{
    if (PlayMode() && HasEntranceEffect(window))
        window.MxEffect()->PlayEffect(viewer);
    return StillShowing(viewer, window);
}

// The steps a text and an OLE window share once the file is in the viewer:
// the default size, the place, the frame and the colours.
template <class V>
void Present(V* viewer, classMxWindow& window)
{
    DefaultSize(window, kDefaultWidth, kDefaultHeight);
    Place(viewer, window);
    viewer->setFxBorder(*std::as_const(window).FxBorder());
    viewer->setPlayMode(PlayMode());
    viewer->setScrollBars(window.ScrollBars());
    viewer->setBackColor(window.BackColor());
    // A transparent background would show the stage through an entrance.
    viewer->setTranspBackg(PlayMode() && !HasEntranceEffect(window) ? window.TranspBackg() : false);
}

// To the front, a yield for the stage to paint, the entrance effect in play
// mode, and the viewer shown.
void Reveal(QWidget* viewer, const QPointer<QWidget>& held, const classMxWindow& window)
{
    viewer->raise();
    if (!Yield(held, window) || !EntranceEffect(held, window))
        return;
    viewer->setVisible(true);
}

// The error box of a kind's display, and the window hidden.
void DisplayFailed(const Window& window, const QString& description)
{
    const model::WindowKindInfo* kind = model::FindWindowKind(window->WinType());
    Warning(QStringLiteral("Errore nella visualizzazione della finestra ")
            + (kind ? model::KindText(kind->displayCaption) : QString()) + QStringLiteral(" (") + description
            + QLatin1Char(')'));
    HideWin(window, false);
}

// The player window's sound engine as the viewers see it, null when the
// program has none.
ViewerSound* PlayerSound()
{
    MxSound* engine = Services().playerWindow->MxsSound();
    if (!engine)
        return nullptr;
    auto& held = State().viewerSound;
    if (!held || held->Engine() != engine)
        held = std::make_unique<EngineViewerSound>(engine);
    return held.get();
}

// In edit mode the links of a text or database window whose tag or record
// is gone are dropped, with the secondary windows their show-window links
// created.
template <typename StillNamed>
void PruneLinks(classMxWindow& window, StillNamed stillNamed)
{
    if (!window.Lnk())
        return;
    const model::MxLinkCollection links = *window.Lnk();
    for (const auto& link : links) {
        if (!link || stillNamed(link->Id()))
            continue;
        if (model::ModelEditorServices* editor = model::ModelEditor())
            editor->DeleteNotPrimaryWindow(link);
        window.RemoveLink(link->Id());
    }
}

// Where a kind's viewers live: the set on the stage form, or the Internet
// form's set, which a load makes and the other uses find only once made
// (null before).
template <auto member>
auto* OnStageForm(bool)
{
    return &(Builder().*member);
}

platform::ControlArray<MxWinInternet>* OnInternetForm(bool load)
{
    if (load)
        return &Global::InternetForm().mxwInternet();
    frmInternet* form = Global::LoadedInternetForm();
    return form ? &form->mxwInternet() : nullptr;
}

// A further viewer takes its place in the stage container; an Internet
// viewer, loaded on its own form, is moved into it.
void Arrive(QWidget*) {}
void Arrive(MxWinInternet* viewer)
{
    viewer->Reparent(Builder().picContainer);
}

// A fixed viewer left loaded is hidden; a movie or Internet viewer hides its
// control too.
void HideFixed(QWidget* viewer)
{
    viewer->setVisible(false);
}
void HideFixed(MxWinMovie* viewer)
{
    viewer->setControlVisible(false);
}
void HideFixed(MxWinInternet* viewer)
{
    viewer->setControlVisible(false);
}

// The first free element of a set from 1 on, loaded; null when it cannot
// be loaded.
template <auto set>
QWidget* LoadFurther()
{
    auto* viewers = set(true);
    int index = 1;
    while (viewers->IsLoaded(index))
        ++index;
    try {
        auto* viewer = viewers->Load(index);
        if (viewer)
            Arrive(viewer);
        return viewer;
    } catch (const platform::Error&) {
        return nullptr;
    }
}

template <auto set>
void UnloadFurther(QWidget* viewer)
{
    if (auto* viewers = set(false)) {
        using Viewer = std::remove_pointer_t<decltype(viewers->Item(0))>;
        viewers->Unload(viewers->IndexOf(qobject_cast<Viewer*>(viewer)));
    }
}

// Unloads every further viewer of the set, each into the list, and hides the
// fixed one.
template <auto set>
void ClearViewers(QList<QWidget*>& unloaded)
{
    auto* viewers = set(false);
    if (!viewers)
        return;
    for (const int index : viewers->Indexes()) {
        auto* viewer = viewers->Item(index);
        if (auto* image = qobject_cast<MxWinImage*>(viewer))
            image->UnloadButtons();
        if (index > 0) {
            unloaded.append(viewer);
            viewers->Unload(index);
        } else {
            HideFixed(viewer);
        }
    }
}

// The stage's part of each kind of window: its display procedure and, for a
// kind whose secondary windows get viewers of their own, where a further
// viewer is loaded and unloaded and how the set is cleared. Kinds without
// further viewers (the background, the picture browser) have none of these.
// Then what the player asks of a kind beside showing it: whether the
// pictures of its windows in the nodes likely to come next are decoded ahead
// (the image), how its viewer plays or pauses on the navigator bar's play
// button (the movie), and how its viewer takes the scroll bars and the
// background colour the author chooses (the image, text and OLE viewers).
struct StageKind
{
    common::WinTypeCode code;
    void (*show)(const Window& window, bool loadFile);
    QWidget* (*load)() = nullptr;
    void (*unload)(QWidget* viewer) = nullptr;
    void (*clear)(QList<QWidget*>& unloaded) = nullptr;
    bool readAhead = false;
    void (*togglePlay)(QWidget* viewer) = nullptr;
    void (*setScrollBars)(QWidget* viewer, int code) = nullptr;
    void (*setBackColor)(QWidget* viewer, qint32 colour) = nullptr;
};

template <auto set>
constexpr StageKind WithViewers(common::WinTypeCode code, void (*show)(const Window& window, bool loadFile))
{
    return {code, show, &LoadFurther<set>, &UnloadFurther<set>, &ClearViewers<set>};
}

constexpr StageKind ReadAhead(StageKind kind)
{
    kind.readAhead = true;
    return kind;
}

constexpr StageKind Plays(StageKind kind, void (*togglePlay)(QWidget* viewer))
{
    kind.togglePlay = togglePlay;
    return kind;
}

template <typename Viewer>
void SetScrollBarsOf(QWidget* viewer, int code)
{
    if (auto* shown = qobject_cast<Viewer*>(viewer))
        shown->setScrollBars(code);
}

template <typename Viewer>
void SetBackColorOf(QWidget* viewer, qint32 colour)
{
    if (auto* shown = qobject_cast<Viewer*>(viewer))
        shown->setBackColor(colour);
}

template <typename Viewer>
constexpr StageKind Framed(StageKind kind)
{
    kind.setScrollBars = &SetScrollBarsOf<Viewer>;
    kind.setBackColor = &SetBackColorOf<Viewer>;
    return kind;
}

void ToggleMovie(QWidget* viewer)
{
    if (auto* movie = qobject_cast<MxWinMovie*>(viewer)) {
        if (movie->Playing())
            movie->PauseMovie();
        else
            movie->PlayMovie();
    }
}

constexpr StageKind kStageKinds[] = {
    {common::kWinTypeBackg, [](const Window& window, bool) { ShowBackground(window); }},
    {common::kWinTypeBrowser, &ShowBrowserWin},
    WithViewers<&OnStageForm<&frmBuilder::mxwDatabase>>(common::kWinTypeDatabase, &ShowDatabaseWin),
    Framed<MxWinImage>(
        ReadAhead(WithViewers<&OnStageForm<&frmBuilder::mxwImage>>(common::kWinTypeImage, &ShowImageWin))),
    WithViewers<&OnInternetForm>(common::kWinTypeInternet, &ShowInternetWin),
    Plays(WithViewers<&OnStageForm<&frmBuilder::mxwMovie>>(common::kWinTypeMovie, &ShowMovieWin), &ToggleMovie),
    // An OLE window always loads its file.
    Framed<MxWinOle>(WithViewers<&OnStageForm<&frmBuilder::mxwOle>>(
        common::kWinTypeOle, [](const Window& window, bool) { ShowOleWin(window, true); })),
    Framed<MxWinText>(WithViewers<&OnStageForm<&frmBuilder::mxwText>>(common::kWinTypeText, &ShowTextWin)),
};
static_assert(model::OneRowPerKind(kStageKinds), "the stage has one row a kind, by code");

const StageKind* StageKindOf(qint32 winType)
{
    return model::RowOfKind(kStageKinds, winType);
}

// Unloads a secondary window's viewer from its set.
void UnloadViewer(QWidget* viewer, qint32 winType)
{
    const StageKind* kind = StageKindOf(winType);
    if (!kind || !kind->unload)
        return;
    try {
        kind->unload(viewer);
    } catch (const platform::Error&) {
        // A fixed viewer shown for a secondary window stays loaded.
    }
}

} // namespace

bool ShowsKind(qint32 winType)
{
    const StageKind* kind = StageKindOf(winType);
    return kind && kind->show;
}

bool ReadsAhead(qint32 winType)
{
    const StageKind* kind = StageKindOf(winType);
    return kind && kind->readAhead;
}

bool TogglePlay(const Window& window)
{
    const StageKind* kind = window ? StageKindOf(window->WinType()) : nullptr;
    if (!kind || !kind->togglePlay)
        return false;
    kind->togglePlay(window->Viewer());
    return true;
}

void SetViewerScrollBars(const Window& window, int code)
{
    const StageKind* kind = window ? StageKindOf(window->WinType()) : nullptr;
    if (kind && kind->setScrollBars)
        kind->setScrollBars(window->Viewer(), code);
}

void SetViewerBackColor(const Window& window, qint32 colour)
{
    const StageKind* kind = window ? StageKindOf(window->WinType()) : nullptr;
    if (kind && kind->setBackColor)
        kind->setBackColor(window->Viewer(), colour);
}

QWidget* FurtherViewer(qint32 winType)
{
    const StageKind* kind = StageKindOf(winType);
    if (!kind || !kind->load)
        return nullptr;
    try {
        return kind->load();
    } catch (const platform::Error&) {
        return nullptr;
    }
}

void ShowWin(const std::shared_ptr<model::ModelObject>& object, bool loadFile)
{
    const Window window = std::dynamic_pointer_cast<classMxWindow>(object);
    if (!window) {
        common::Utility::ReportError(QStringLiteral("Orvanto.ShowWin: oggetto non valido"), false);
        return;
    }
    if (const StageKind* kind = StageKindOf(window->WinType()))
        kind->show(window, loadFile);
}

void ShowBrowserWin(const Window&, bool)
{
    // Picture browsers are not shown.
}

void ShowTextWin(const Window& window, bool loadFile)
{
    const QString file = window->FileName();
    if (file.isEmpty())
        return;
    try {
        MxWinText* viewer = TakeViewer(*window, Builder().mxwText, common::kWinTypeText);
        const QPointer<QWidget> held(viewer);
        if (!FileFound(window, file))
            return;
        bool loaded = false;
        if (loadFile) {
            viewer->setFileName(file);
            loaded = !viewer->LoadFailed() && viewer->FileName() == file;
        }
        // Links are dropped only when the whole file was just read: a text
        // that did not load, or one kept from earlier, says nothing of the
        // tags in the file.
        if (!PlayMode() && loaded)
            PruneLinks(*window, [viewer](int id) { return viewer->FindHTag(id); });
        Present(viewer, *window);
        viewer->setCountry(Language());
        Reveal(viewer, held, *window);
    } catch (const platform::Error& error) {
        DisplayFailed(window, error.description());
    }
}

void ShowOleWin(const Window& window, bool loadFile)
{
    const QString file = window->FileName();
    if (file.isEmpty())
        return;
    try {
        MxWinOle* viewer = TakeViewer(*window, Builder().mxwOle, common::kWinTypeOle);
        const QPointer<QWidget> held(viewer);
        if (!FileFound(window, file))
            return;
        if (loadFile)
            viewer->setFileName(file);
        Present(viewer, *window);
        Reveal(viewer, held, *window);
    } catch (const platform::Error& error) {
        DisplayFailed(window, error.description());
    }
}

void ShowInternetWin(const Window& window, bool loadFile)
{
    const QString file = window->FileName();
    if (file.isEmpty())
        return;
    frmInternet* form = nullptr;
    try {
        form = &Global::InternetForm();
    } catch (const platform::Error&) {
        if (PlayMode())
            platform::Prompts().Beep();
        else
            Warning(QStringLiteral("La finestra Internet non può essere caricata poichè su questo computer non "
                                   "è presente il motore di Internet Explorer"));
        return;
    }
    try {
        MxWinInternet* viewer = qobject_cast<MxWinInternet*>(window->Viewer());
        if (!viewer) {
            if (window->Primary()) {
                viewer = form->mxwInternet(0);
                if (viewer)
                    viewer->Reparent(Builder().picContainer);
            } else {
                viewer = qobject_cast<MxWinInternet*>(Global::GetViewer(common::kWinTypeInternet));
            }
            if (!viewer)
                throw NoViewer();
            window->setViewer(viewer);
        }
        const QPointer<QWidget> held(viewer);
        if (!FileFound(window, file))
            return;
        if (loadFile)
            viewer->setFileName(file);
        DefaultSize(*window, kDefaultWidth, kDefaultHeight);
        Place(viewer, *window);
        viewer->setFxBorder(*std::as_const(*window).FxBorder());
        viewer->setPlayMode(PlayMode());
        viewer->raise();
        if (!EntranceEffect(held, *window))
            return;
        viewer->setVisible(true);
    } catch (const platform::Error& error) {
        DisplayFailed(window, error.description());
    }
}

void ShowImageWin(const Window& window, bool loadFile)
{
    const QString file = window->FileName();
    if (file.isEmpty())
        return;
    try {
        MxWinImage* viewer = TakeViewer(*window, Builder().mxwImage, common::kWinTypeImage);
        const QPointer<QWidget> held(viewer);
        if (!FileFound(window, file))
            return;
        viewer->setImageMode(window->ImageMode());
        if (loadFile) {
            viewer->setFileName(file);
            if (viewer->FileName().isEmpty()) {
                // The viewer refused the file and said why.
                HideWin(window, false);
                return;
            }
        }
        const auto document = window->Doc();
        viewer->UpdateBackg(false);
        viewer->setCountry(Language());
        viewer->setButtons(window->Btn());
        viewer->setButtonSound(document ? document->Prop()->OnClickSound() : QString());
        viewer->setButtonPointer(document ? document->Prop()->ButtonPointer() : QString());
        using platform::ScreenMetrics;
        DefaultSize(*window, viewer->ImageWidth() * ScreenMetrics::TwipsPerPixelX(),
                    viewer->ImageHeight() * ScreenMetrics::TwipsPerPixelY());
        Place(viewer, *window);
        viewer->setFxBorder(*std::as_const(*window).FxBorder());
        viewer->setPlayMode(PlayMode());
        if (window->ImageMode() == 0) {
            const model::classZoom& zoom = *window->ZoomProp();
            viewer->setZoomActive(zoom.Active());
            viewer->setZoomFactor(zoom.Factor());
            viewer->setMoveMode(zoom.MoveMode());
            viewer->setZoomMode(zoom.ZoomMode());
            viewer->setActionMode(zoom.ActionMode());
            viewer->SetGlassesProp(zoom.GlassesHeight(), zoom.GlassesWidth(), zoom.GlassesFactor());
            viewer->setMoveStep(zoom.MoveStep());
        } else if (window->ImageMode() == 1 && PlayMode()) {
            viewer->setImSound(PlayerSound());
        }
        viewer->setBackColor(window->BackColor());
        viewer->setScrollBars(window->ScrollBars());
        viewer->raise();
        viewer->ShowButtons(PlayMode());
        viewer->UpdateBackg(true, true);
        if (PlayMode() && HasEntranceEffect(*window)) {
            if (!Yield(held, *window) || !EntranceEffect(held, *window))
                return;
        }
        viewer->setVisible(true);
        if (PlayMode()) {
            if (!Yield(held, *window))
                return;
            viewer->ShowAllRemanentButtons();
        }
    } catch (const platform::Error& error) {
        DisplayFailed(window, error.description());
    }
}

void ShowMovieWin(const Window& window, bool loadFile)
{
    const QString file = window->FileName();
    if (file.isEmpty())
        return;
    RuntimeState& state = State();
    try {
        frmBuilder& stage = Builder();
        MxWinMovie* viewer = qobject_cast<MxWinMovie*>(window->Viewer());
        if (!viewer) {
            if (window->Primary()) {
                viewer = stage.mxwMovie(0);
            } else {
                // The primary movie gives way: stopped with its device closed,
                // it loads its file again when it is next shown.
                MxWinMovie* primary = stage.mxwMovie.WaitsForFirstUse(0) ? nullptr : stage.mxwMovie(0);
                if (primary) {
                    primary->setVisible(false);
                    primary->StopMovie(true);
                }
                state.primaryMovieReload = true;
                viewer = qobject_cast<MxWinMovie*>(Global::GetViewer(common::kWinTypeMovie));
            }
            if (!viewer)
                throw NoViewer();
            window->setViewer(viewer);
        }
        const QPointer<QWidget> held(viewer);
        const bool refresh = common::Utility::GetExtension(viewer->FileName()).toLower() == QLatin1String("avi")
            || viewer->FileName() == file;
        if (!FileFound(window, file))
            return;
        if (loadFile || state.primaryMovieReload) {
            viewer->setFileName(file);
            if (window->Primary())
                state.primaryMovieReload = false;
        }
        if (window->Width() == 0 && window->Height() == 0) {
            viewer->SetOriginalSize();
            window->setWidth(viewer->MovieWidth());
            window->setHeight(viewer->MovieHeight());
        }
        if (PlayMode())
            viewer->setImSound(PlayerSound());
        Place(viewer, *window);
        viewer->setFxBorder(*std::as_const(*window).FxBorder());
        viewer->setPlayMode(PlayMode());
        viewer->setEnabled(window->Enabled());
        viewer->setOptLoop(window->OptLoop());
        viewer->setOptToolBar(window->OptToolBar());
        viewer->setSpeed(window->Speed());
        viewer->setStopSound(window->StopSound());
        viewer->raise();
        if (!Yield(held, *window) || !EntranceEffect(held, *window))
            return;
        viewer->setControlVisible(true);
        if (!Yield(held, *window))
            return;
        if (PlayMode()) {
            if (window->StopSound()) {
                if (MxSound* engine = Services().playerWindow->MxsSound())
                    engine->PauseDirectSound(true);
            }
            if (window->AutoPlay())
                viewer->PlayMovie();
            else if (refresh)
                viewer->Refresh();
        }
    } catch (const platform::Error& error) {
        DisplayFailed(window, error.description());
    }
}

void ShowDatabaseWin(const Window& window, bool loadFile)
{
    const QString file = window->FileName();
    if (file.isEmpty())
        return;
    DatabaseForms& forms = *Services().databaseForms;
    // A failure while the form is laid out leaves the records editable again.
    struct EditableAgain
    {
        DatabaseForms& forms;
        bool armed = false;
        ~EditableAgain()
        {
            if (armed)
                forms.setDbEditableQueries(true);
        }
    } editableAgain{forms};
    try {
        frmBuilder& stage = Builder();
        // Without the database forms the stage has no form viewers at all.
        if (!window->Viewer() && !stage.mxwDatabase(0))
            throw NoViewer(forms.Unavailable());
        FormViewer* viewer = TakeViewer(*window, stage.mxwDatabase, common::kWinTypeDatabase);
        const QPointer<QWidget> held(viewer);
        if (!FileFound(window, file))
            return;
        std::shared_ptr<model::classFrxDocument> form;
        if (loadFile) {
            form = model::classFrxDocument::Create();
            if (!form)
                throw NoViewer(forms.Unavailable());
            form->setFileName(file);
            if (!viewer->Database().Start(form))
                throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                                      QStringLiteral("Impossibile aprire il database del modulo"), file);
            forms.setDbEditableQueries(false);
            editableAgain.armed = true;
            viewer->ResetDatabase();
            if (!form->Load())
                throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                      QStringLiteral("Impossibile leggere il modulo"), file);
        }
        const bool listForm = common::Utility::GetExtension(file).toLower() == QLatin1String("frl");
        if (loadFile) {
            viewer->UpdateBackg(false);
            viewer->Clear(false);
            viewer->setCountry(Language());
            if (!form->Doc().empty()) {
                if (const auto first = std::dynamic_pointer_cast<model::SlideObject>(form->Doc().front()))
                    DefaultSize(*window, first->Width(), first->Height());
            }
        }
        Place(viewer, *window);
        bool queried = false;
        if (loadFile) {
            viewer->Show(form, 0, true, 1);
            if (!held)
                return;
            forms.setDbEditableQueries(true);
            editableAgain.armed = false;
            FormDatabase& database = viewer->Database();
            // The table's name comes from files: only a table the database
            // holds is queried, and the query layer quotes it.
            const QString table = listForm ? QStringLiteral("Table_1") : database.Table();
            if (!database.HasTable(table))
                throw platform::Error(3078,
                                      QStringLiteral("Impossibile trovare la tabella di input o la query '") + table
                                          + QStringLiteral("'."),
                                      file);
            if (listForm) {
                viewer->FRL_OpenTable(table, platform::dao::Query(table));
                queried = true;
            } else {
                database.setCurrTable(table);
                queried = database.ExecQuery(platform::dao::Query(table));
                viewer->FRT_MoveToRecord(-1);
            }
            viewer->Show(form, 1, false, 1);
            if (!StillShowing(held, *window))
                return;
        }
        viewer->raise();
        if (!EntranceEffect(held, *window))
            return;
        viewer->setVisible(true);
        // Links are dropped only when the records were just read.
        if (!PlayMode() && queried) {
            PruneLinks(*window, [viewer, listForm](int id) {
                return listForm ? viewer->FRL_FindLinkIndex(qint16(id)) : viewer->FRT_FindLinkIndex(qint16(id));
            });
        }
    } catch (const platform::Error& error) {
        DisplayFailed(window, error.description());
    }
}

std::shared_ptr<model::classPlyDocument> PictureSlide(const QString& file, int width, int height,
                                                     const std::shared_ptr<model::classFxEffect>& effect)
{
    auto background = std::make_shared<model::classMxObjBackg>();
    background->Initialize();
    background->setObjType(1);
    background->setAutosize(2);
    background->setFileName(file);
    background->setHeight(height);
    background->setWidth(width);
    if (effect)
        background->setFxEffect(effect);
    auto slide = std::make_shared<model::classPlyDocument>();
    slide->AddObj(background);
    return slide;
}

void ShowBackground(const Window& window)
{
    frmBuilder& stage = Builder();
    // Without a slide the stage shows the outline of the page.
    const auto withoutBackground = [&stage, &window](bool hide) {
        if (hide)
            HideBackground(window);
        else
            stage.mxwBackg->setVisible(false);
        stage.shpDocBorder->setVisible(true);
    };
    const QString file = window->FileName();
    if (file.isEmpty()) {
        Warning(QStringLiteral("Nessun file inserito nella finestra"));
        withoutBackground(false);
        return;
    }
    try {
        if (!window->Viewer())
            window->setViewer(stage.mxwBackg);
        auto* viewer = qobject_cast<MxSlide*>(window->Viewer());
        if (!viewer)
            throw NoViewer();
        const QPointer<QWidget> held(viewer);
        if (!DocumentFiles::MayOpen(file)) {
            withoutBackground(true);
            return;
        }
        if (!common::Utility::FileExists(file)) {
            Warning(QStringLiteral("Impossibile trovare il file ") + platform::ShownPath(file));
            withoutBackground(true);
            return;
        }
        if (viewer->Width() != window->Width() || viewer->Height() != window->Height())
            viewer->Move(0, 0, window->Width(), window->Height());
        const auto document = window->Doc();
        viewer->setCountry(Language());
        viewer->setButtons(window->Btn());
        viewer->setButtonSound(document ? document->Prop()->OnClickSound() : QString());
        viewer->setButtonPointer(document ? document->Prop()->ButtonPointer() : QString());
        viewer->setTextFields(window->Txf());
        // The slide's own names are found beside it: a slide from another
        // folder of the document's top folder is not copied, its pictures
        // stay with it.
        viewer->setFileFolder(common::Utility::GetPath(file));
        viewer->setMxSound(PlayMode() ? Services().playerWindow->MxsSound() : nullptr);
        viewer->Clear(false);
        if (document) {
            using platform::ScreenMetrics;
            window->setWidth(int(platform::RoundHalfEven(double(document->Prop()->DocResX())
                                                         * ScreenMetrics::TwipsPerPixelX())));
            window->setHeight(int(platform::RoundHalfEven(double(document->Prop()->DocResY())
                                                          * ScreenMetrics::TwipsPerPixelY())));
        }
        viewer->setVisible(true);
        viewer->UpdateBackg(PlayMode());

        std::shared_ptr<model::classPlyDocument> slide;
        if (common::Utility::GetExtension(file).toLower() != QLatin1String("ply")) {
            slide = PictureSlide(file, window->Width(), window->Height(), window->FxEffect());
        } else {
            slide = std::make_shared<model::classPlyDocument>();
            slide->setFileName(file);
            if (!slide->Load())
                throw platform::Error(platform::ErrorNumber::BadFileFormat,
                                      QStringLiteral("Formato di file non valido"), file);
        }
        if (!StillShowing(held, *window))
            return;
        viewer->Show(slide, PlayMode(), PlayMode(), 1);
    } catch (const platform::Error& error) {
        Warning(QStringLiteral("Errore nella visualizzazione dello Sfondo (") + error.description()
                + QLatin1Char(')'));
        withoutBackground(true);
    }
}

void HideWin(const Window& window, bool keepLoaded)
{
    if (!window)
        return;
    QWidget* viewer = window->Viewer();
    if (!viewer)
        return;
    viewer->setVisible(false);
    const qint32 kind = window->WinType();
    if (!keepLoaded) {
        if (auto* internet = qobject_cast<MxWinInternet*>(viewer))
            internet->setControlVisible(false);
        else if (auto* movie = qobject_cast<MxWinMovie*>(viewer))
            movie->setControlVisible(false);
    }
    if (auto* movie = qobject_cast<MxWinMovie*>(viewer))
        movie->StopMovie(false);
    else if (auto* image = qobject_cast<MxWinImage*>(viewer))
        image->UnloadButtons();
    if (!window->Primary()) {
        UnloadViewer(viewer, kind);
        window->setViewer(nullptr);
    }
}

void HideBackground(const Window& window)
{
    if (window && window->Viewer())
        window->Viewer()->setVisible(false);
}

void ShowNode(bool loadFile)
{
    ShowNode(CurrentNode(), loadFile);
}

void ShowNode(const std::shared_ptr<model::classMxNode>& node, bool loadFile)
{
    frmBuilder& stage = Builder();
    stage.txnTextNote->Hide();
    common::ControlMove().ShowHandles(false);
    Services().nodeStart->PlayNodeSound(node, false);
    if (!node)
        return;
    const bool background = !node->Win().empty() && node->Win().front()->WinType() == model::classMxWinBackg::kWinType;
    stage.shpDocBorder->setVisible(!background);
    if (!background)
        stage.mxwBackg->setVisible(false);
    // The windows are read again at each step: showing one may change them.
    for (size_t i = 0; i < node->Win().size(); ++i) {
        const Window window = node->Win()[i];
        if (window && window->Primary())
            ShowWin(window, loadFile);
    }
}

void HideNodeWindows(bool withBackground, bool keepLoaded)
{
    const auto document = Document();
    if (!document || document->Nodes().empty())
        return;
    HideNodeWindows(CurrentNode(), withBackground, keepLoaded);
}

void HideNodeWindows(const std::shared_ptr<model::classMxNode>& node, bool withBackground, bool keepLoaded)
{
    if (!node)
        return;
    const model::classMxNode::WindowList windows = node->Win();
    for (const auto& window : windows)
        if (window && window->WinType() != model::classMxWinBackg::kWinType && model::FindWindowKind(window->WinType()))
            HideWin(window, keepLoaded);
    if (withBackground && !windows.empty() && windows.front()->WinType() == model::classMxWinBackg::kWinType)
        HideBackground(windows.front());
}

void UnloadViewers()
{
    QList<QWidget*> unloaded;
    for (const StageKind& kind : kStageKinds)
        if (kind.clear)
            kind.clear(unloaded);

    // Records that held an unloaded viewer hold none from now on.
    if (unloaded.isEmpty())
        return;
    if (const auto document = Document()) {
        for (const auto& node : document->Nodes()) {
            if (!node)
                continue;
            for (const auto& window : node->Win())
                if (window && unloaded.contains(window->Viewer()))
                    window->setViewer(nullptr);
        }
    }
}

} // namespace runtime::Visual

namespace runtime {

// The stage's part of a node change is the display procedures' own: the
// navigator hands the change straight to the code that shows it.

void FormStage::LeaveNode(const NodeChange& change)
{
    if (frmBuilder* stage = State().builder.get()) {
        stage->ForgetWindowsCoveringTheirLinks();
        stage->mxwBackg->UpdateBackg(false);
        stage->mxwBackg->Clear(false);
        stage->mxwBackg->StopAll();
    }
    if (change.changeNode)
        Visual::UnloadViewers();
    else
        Visual::HideNodeWindows(change.leftNode, false, false);
}

void FormStage::ShowNode(const NodeChange& change)
{
    Visual::ShowNode(change.enteredNode, true);
    Global::EnableNodeWindows(change.enteredNode, true);
    // What the node's show composed on the way and then dropped need not
    // stay with a player that waits on the node.
    platform::ReturnFreedMemoryWhenIdle();
}

} // namespace runtime
