/*
 * Switches between editing and playing the document by moving the stage's container, with its
 * viewers, to the player window and back. EnterPlayMode saves open edits and may back out, then
 * hands the container over, starts the sound and shows the current node. EnterEditMode silences
 * the player, takes the container back, unloads the player window and shows the node again. Both
 * set the play mode flag first, and both let events run midway, after which they check that the
 * stage still exists.
 */
#include "editor/shell/PlayMode.h"

#include "editor/shell/Global.h"
#include "editor/shell/MainMenus.h"
#include "editor/shell/AuthoringShell.h"
#include "editor/shell/frmMain.h"

#include "runtime/Global.h"
#include "runtime/GlobalPlayer.h"
#include "runtime/MxSlide.h"
#include "runtime/MxSound.h"
#include "runtime/NodeStart.h"
#include "runtime/PlayerWindow.h"
#include "runtime/ProductOrder.h"
#include "runtime/Questionnaire.h"
#include "runtime/RuntimeServices.h"
#include "runtime/Speech.h"
#include "runtime/TextNote.h"
#include "runtime/Visual.h"
#include "runtime/frmBuilder.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/classCountry.h"
#include "model/EditorSelection.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/sound/FxSound.h"
#include "platform/ui/BgrColor.h"
#include "platform/ui/Events.h"

#include <QPointer>
#include <QTime>
#include <QWidget>

namespace editor::Global {

using platform::ScreenMetrics;

namespace {

// The application workspace colour around the stage while editing.
const QColor kWorkspace(0xAB, 0xAB, 0xAB);

void ClearSelection()
{
    model::EditorSelection& selection = model::Selection();
    selection.SelectedWindow.reset();
    selection.SelectedButton.reset();
    selection.SelectedTextField.reset();
    SelectWindow(nullptr);
}

void SetBackColour(QWidget* widget, const QColor& colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // A child widget does not paint its own Window colour unless this is on.
    widget->setAutoFillBackground(true);
}

void StopPreview()
{
    if (frmMain* main = LoadedMainForm()) {
        main->fxdPreview->setWaveCommand(platform::sound::FxSound::StopAll);
        main->fxdPreview->setCommand(platform::sound::FxSound::MidiStop);
    }
}

int Language()
{
    const auto country = common::App().Get<common::classCountry>();
    // Without a registered country object the language is 0.
    return country ? country->Current() : 0;
}

} // namespace

// Centres the container on the screen, reckoning in twips and converting the position back to
// pixels. At 15 twips per pixel, an 800 by 600 document on a 1920 by 1080 screen gets left (28800
// - 12000) / 2 = 8400 twips, or 560 pixels, and top 3600 twips, or 240 pixels. A document larger
// than the screen gets negative offsets and overhangs equally on both sides.
void PlaceContainerOnScreen()
{
    runtime::frmBuilder& stage = runtime::Builder();
    const auto document = runtime::Document();
    if (!document)
        return;
    const int width = document->Prop()->DocResX() * ScreenMetrics::TwipsPerPixelX();
    const int height = document->Prop()->DocResY() * ScreenMetrics::TwipsPerPixelY();
    const int left = (ScreenMetrics::Width() - width) / 2;
    const int top = (ScreenMetrics::Height() - height) / 2;
    stage.picContainer->setGeometry(ScreenMetrics::TwipsToPixels(left), ScreenMetrics::TwipsToPixels(top),
                                    document->Prop()->DocResX(), document->Prop()->DocResY());
    stage.picContainer->lower();
    stage.picContainer->show();
}

void EnterPlayMode()
{
    common::AppContext& app = common::App();
    app.setPlayMode(true);
    ClearSelection();
    const bool texts = SaveTextWindows();
    const bool objects = SaveOleWindows();
    // Both saves have run by now, so a failure with the texts does not keep the objects from being
    // saved. Either failure goes back to editing before the stage is touched.
    if (!texts || !objects) {
        app.setPlayMode(false);
        ClearSelection();
        return;
    }
    const runtime::RuntimeServices& services = runtime::Services();
    runtime::frmBuilder& stage = runtime::Builder();
    // Events handled in DoEvents may destroy the stage. The QPointer then becomes null, while the
    // plain reference would dangle.
    const QPointer<runtime::frmBuilder> stageAlive(&stage);
    stage.txnTextNote->hide();
    runtime::Global::EnableNodeWindows(true);
    common::ControlMove().ShowHandles(false);
    if (AuthoringShell* shell = LoadedAuthoring(); shell && shell->menus)
        shell->menus->HideToolWindows();
    services.productOrder->HideOrder();
    runtime::Visual::HideNodeWindows(true, false);

    // The container goes over to the player window as it stands, with every
    // viewer in it.
    services.playerWindow->TakeStage();
    platform::DoEvents();
    if (!stageAlive)
        return;
    PlaceContainerOnScreen();
    stage.mxwBackg->setEnableDragObject(true);
    if (QWidget* player = services.playerWindow->Window()) {
        const QColor back = player->palette().color(QPalette::Window);
        SetBackColour(stage.picContainer, back);
    }
    runtime::MxSound* engine = services.playerWindow->MxsSound();
    // The player may have no sound engine; the document then plays on without these steps.
    if (engine) {
        engine->setCountry(Language());
        stage.mxwBackg->setMxSound(engine);
    }
    if (frmMain* main = LoadedMainForm())
        main->hide();
    runtime::Global::SetDocumentPointer();
    // The editor's preview sound has to end before the sound track starts, or the two would be
    // heard together.
    StopPreview();
    if (engine) {
        engine->Inizialize();
        if (const auto document = runtime::Document())
            engine->setSoundTrack(document->Prop()->SoundTrack());
        engine->PlaySoundTrack();
    }
    runtime::Visual::ShowNode(true);
    services.nodeStart->RunStartLinks(runtime::CurrentNode());
    services.questionnaire->Inizialize();
    // The start time is in seconds since local midnight: 09:30:00 gives 34200.
    services.questionnaire->setStartTime(float(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f);
    services.speech->Reset();
}

void EnterEditMode()
{
    common::AppContext& app = common::App();
    app.setPlayMode(false);
    ClearSelection();
    const runtime::RuntimeServices& services = runtime::Services();
    runtime::frmBuilder& stage = runtime::Builder();
    const QPointer<runtime::frmBuilder> stageAlive(&stage);
    stage.txnTextNote->hide();
    services.productOrder->HideOrder();
    runtime::Global::EnableNodeWindows(true);
    StopPreview();
    // Sound, viewer and idle timer are stopped while the player window still holds the container,
    // before it is given back.
    if (runtime::MxSound* engine = services.playerWindow->MxsSound()) {
        engine->StopSound(-1);
        engine->CloseDirectSound();
    }
    stage.mxwBackg->StopAll();
    services.playerWindow->StopIdleTimer();
    stage.mxwBackg->UpdateBackg(false);
    stage.mxwBackg->Clear(false);
    runtime::Visual::HideNodeWindows(true, false);

    services.playerWindow->GiveBackStage();
    platform::DoEvents();
    if (!stageAlive)
        return;
    stage.TakeContainerBack();
    // Undoes the centring that PlaceContainerOnScreen did for playing.
    stage.picContainer->move(0, 0);
    SetBackColour(stage.picContainer, kWorkspace);
    stage.mxwBackg->setEnableDragObject(false);
    frmMain& main = MainForm();
    main.show();
    // The engine is asked for again because events have run since the first call, and it must be
    // done before Unload.
    if (runtime::MxSound* engine = services.playerWindow->MxsSound())
        engine->StopSound(-3);
    services.playerWindow->Unload();
    if (AuthoringShell* shell = LoadedAuthoring(); shell && shell->menus)
        shell->menus->ShowToolWindows();

    // While the stage is disabled, clicks and keys still queued from playing are dropped by its
    // widgets instead of acting on the document being edited. It is enabled again before the start
    // links run.
    stage.setEnabled(false);
    platform::DoEvents();
    if (!stageAlive)
        return;
    runtime::Visual::ShowNode(true);
    stage.setEnabled(true);
    services.nodeStart->RunStartLinks(runtime::CurrentNode());
    main.activateWindow();
    main.setFocus();
}

} // namespace editor::Global
