/*
 * Supplies two dialog services of the slide-show program: the preferences dialog and the opener of
 * the slide objects' property dialogs. The preferences dialog is filled from the settings, run
 * modally and, when confirmed with a change, written back to the settings and to the live control
 * mover, so the new grid applies without a restart.
 */
#include "show/dialogs/InstallShowDialogs.h"

#include "show/dialogs/ShowSlideDialogs.h"
#include "show/dialogs/frmPreferencies.h"

#include "common/AppContext.h"
#include "common/EditorServices.h"
#include "common/PreferencesDialog.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScreenPointer.h"

#include <QPointer>

namespace show::dialogs {

namespace {

class ShowPreferences : public common::PreferencesDialog
{
public:
    void Show(common::classAppEnvirom& settings) override
    {
        using platform::ScreenMetrics;
        // The guarded pointer turns null if the form is deleted while the modal loop or DoEvents
        // runs; the tests of form below depend on it.
        QPointer<frmPreferencies> form = new frmPreferencies;
        form->Fill(settings.GraphEditor(), settings.GridProp(), settings.DoBackup());
        platform::RunModal(form);
        platform::DoEvents();
        if (form && common::Utility::DialogOk(form) && form->Modified()) {
            settings.setGraphEditor(form->GraphEditorPath());
            const int gridX = form->GridX();
            const int gridY = form->GridY();
            const bool gridOn = form->GridOn();
            // Stored as step x, step y and a snap flag of 1 or 0, separated by commas; a step of 0
            // is stored as 0.
            settings.setGridProp(platform::Str(gridX) + QLatin1Char(',') + platform::Str(gridY) + QLatin1Char(',')
                                 + QString::number(gridOn ? 1 : 0));
            // The form gives pixels, the mover takes twips: with 15 twips to the pixel a step of
            // 10 becomes 150 and a step of 0 becomes 15.
            if (const auto& grid = common::App().Services().controlMoveGrid) {
                // A step of 0 moves by one pixel, as with the grid off.
                grid->setGridX(qint16(platform::RoundHalfEven(double(qMax(gridX, 1)) * ScreenMetrics::TwipsPerPixelX())));
                grid->setGridY(qint16(platform::RoundHalfEven(double(qMax(gridY, 1)) * ScreenMetrics::TwipsPerPixelY())));
                grid->setGridOn(gridOn);
            }
            settings.setDoBackup(form->DoBackupTicked());
        }
        platform::SetScreenPointer(platform::MousePointer::Hourglass);
        if (form)
            form->Unload();
        platform::SetScreenPointer(platform::MousePointer::Default);
    }
};

} // namespace

std::shared_ptr<common::PreferencesDialog> PreferencesDialog()
{
    return std::make_shared<ShowPreferences>();
}

std::shared_ptr<model::SlideDialogOpener> SlideDialogs()
{
    return std::make_shared<ShowSlideDialogs>();
}

} // namespace show::dialogs
