// The presentation commands: the slide list of the presentation window,
// adding, removing and moving slides, the preview, editing a slide of the
// presentation, its language and its settings.
#include "show/Global.h"
#include "show/Hourglass.h"

#include "show/Presentations.h"
#include "show/ShowProgram.h"
#include "show/frmMain.h"
#include "show/frmPresent.h"

#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/classCountry.h"
#include "model/SlideObject.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/MxSlide.h"

#include <QAction>
#include <QCheckBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <cmath>

namespace show::Global {

namespace {

// Widget geometry is in pixels, while the row constants and the slide sizes are in twips. Multiply
// by kTpp to reach twips, divide to come back.
constexpr int kTpp = platform::ScreenMetrics::kTwipsPerPixel;
constexpr int kRowPitch = frmPresent::kRowHeight + frmPresent::kRowGap;
// The list buttons of the presentation tool bar.
constexpr int kModifyButton = 7;
// ShowSlideDelay switches off this whole set when no valid row is selected.
constexpr int kListButtons[] = {7, 9, 10, 11, 12};

// Null when the presentation window is absent or is not a frmPresent, so callers test the result
// before they use it.
frmPresent* Window()
{
    return qobject_cast<frmPresent*>(Program().Presentation().Window());
}

// A borrowed pointer: CurrentPresentation stays the owner, and the result is null while no
// presentation is open.
model::classShwDocument* Presentation()
{
    return Program().CurrentPresentation.get();
}

void EnableButton(int button, bool enabled)
{
    frmMain* main = Program().MainWindow();
    if (main && button < int(main->PresentButtons.size()) && main->PresentButtons[size_t(button)])
        main->PresentButtons[size_t(button)]->setEnabled(enabled);
}

} // namespace

// With length 25, "/home/user/slides/talks/intro.ply" (33 characters) becomes
// "/…/user/slides/talks/intro.ply" (30) and then "/…/slides/talks/intro.ply" (25), where the loop
// stops.
QString ShownSlidePath(const QString& path, int length)
{
    const QString shown = platform::ShownPath(common::Utility::TrimBlanks(path));
    // A drive the host does not map stays in the suite's form.
    if (!shown.startsWith(QLatin1Char('/')))
        return common::Utility::ShortenPath(path, length);
    // Each pass puts "…" in place of one more leading folder; the last folder
    // and the name always stay.
    const QString more = QStringLiteral("/\u2026");
    QString result = shown;
    while (result.size() > length) {
        // After the first pass the search must start behind the slash that follows "…". Otherwise
        // it would find that same slash, rebuild the same text and never end.
        const qsizetype from = result.startsWith(more) ? more.size() : 0;
        const qsizetype next = result.indexOf(QLatin1Char('/'), from + 1);
        // The next slash is already the one before the name, so nothing more can go. The result
        // may then stay longer than length.
        if (next < 0 || next >= result.lastIndexOf(QLatin1Char('/')))
            break;
        result = more + result.mid(next);
    }
    return result;
}

// True means the name was refused and the user has been told, so the caller only has to stop.
bool RefusePresentationName(const QString& path)
{
    const QString name = common::Utility::StripPath(path);
    if (!name.contains(QLatin1Char(',')))
        return false;
    platform::MsgBox(QStringLiteral("Il nome del file ") + name
                         + QStringLiteral(" contiene una virgola, che la presentazione non può memorizzare.")
                         + QChar(10) + QStringLiteral("Rinominare il file e sceglierlo di nuovo."),
                     platform::MsgIcon::Exclamation);
    return true;
}

// Rebuilds every row from the presentation, whose items count from 1. A select outside 1 to Count,
// such as -1, leaves the list without a selection.
void UpdateSlideList(int select)
{
    frmPresent* window = Window();
    if (!window)
        return;
    // Row 1 is never unloaded, because its position is the base for all the others. It is cleared
    // and hidden instead, which is how an empty list looks.
    for (int index : window->lblListItem.Indexes())
        if (index >= 2)
            window->lblListItem.Unload(index);
    window->SetRowSelected(1, false);
    window->lblListItem(1)->hide();

    const model::classShwDocument* presentation = Presentation();
    const int count = presentation ? presentation->Count() : 0;
    const int firstTop = window->lblListItem(1)->y();
    for (int n = 1; n <= count; ++n) {
        QLabel* row = window->lblListItem.Load(n);
        const QString path = presentation->ItemSlideName(n);
        row->setText(QString::number(n) + QStringLiteral(" - ") + ShownSlidePath(path, 25));
        // The label shows a shortened path, so the full one is kept in Tag and in the tooltip.
        row->setProperty("Tag", common::Utility::TrimBlanks(path));
        row->setToolTip(platform::ShownPath(common::Utility::TrimBlanks(path)));
        // Each top is reckoned from row 1, not from the row before, so rounding to pixels does not
        // add up down the list.
        row->move(row->x(), firstTop + qRound(kRowPitch * (n - 1) / double(kTpp)));
        window->SetRowSelected(n, false);
        row->show();
    }

    // The strip needs its new height before the comparison below, which decides whether the bar is
    // needed.
    window->picScroll->resize(window->picScroll->width(), qRound(count * kRowPitch / double(kTpp)));
    platform::ScrollBar* bar = window->vsbScrollBar;
    if (window->picScroll->height() > window->picScrollContainer->height()) {
        bar->setMax(window->ScrollMaximum(count));
        bar->show();
    } else {
        bar->hide();
        // A hidden bar goes back to its minimum, so that a list which has become short is not left
        // scrolled.
        bar->setValue(bar->Min());
    }
    // Called directly, so it runs whether or not the bar's value changed above.
    window->vsbScrollBar_Change();
    ShowSlideDelay(select);
}

// Makes row the selected one and loads its delay into the controls. It switches on this row's
// highlight but clears no other; UpdateSlideList has done that before it calls here.
void ShowSlideDelay(int row)
{
    frmPresent* window = Window();
    ShowProgram& program = Program();
    const model::classShwDocument* presentation = Presentation();
    if (!window || !presentation || row < 1 || row > presentation->Count()) {
        for (int button : kListButtons)
            EnableButton(button, false);
        if (window)
            window->fmeProperties->setEnabled(false);
        // The commands take any row below 1 as no selection.
        program.SelectedSlideRow = -1;
        return;
    }
    window->SetRowSelected(row, true);
    EnableButton(kModifyButton, true);
    // Buttons 9 and 10 are off on the first row, 11 and 12 on the last. With a single slide all
    // four are off.
    EnableButton(9, row != 1);
    EnableButton(10, row != 1);
    EnableButton(11, row != presentation->Count());
    EnableButton(12, row != presentation->Count());

    // The flag is down while the code itself fills the delay controls and goes up again
    // afterwards. A return in between would leave it down.
    program.SlideDelayLive = false;
    const qint16 wait = presentation->ItemDelayMode(row);
    // A negative delay selects option 1 and leaves the text as it was; zero or more selects option
    // 0 and shows the number.
    if (wait < 0) {
        window->optDelayMode(1)->setChecked(true);
    } else {
        window->optDelayMode(0)->setChecked(true);
        window->txtDelay->setText(QString::number(wait));
    }
    program.SlideDelayLive = true;
    window->fmeProperties->setEnabled(true);
    program.SelectedSlideRow = row;
}

// Scrolls the list without changing the selection. Mode 0 goes to the top and 3 to the end; other
// values scroll only if the selected row is out of view. With the bar hidden there is nothing to
// scroll.
void SelectSlideListItem(int mode)
{
    frmPresent* window = Window();
    if (!window)
        return;
    platform::ScrollBar* bar = window->vsbScrollBar;
    if (bar->isHidden())
        return;
    switch (mode) {
    case 0:
        bar->setValue(bar->Min());
        return;
    case 3:
        bar->setValue(bar->Max());
        return;
    default:
        break;
    }
    const int row = Program().SelectedSlideRow;
    const QLabel* label = window->lblListItem(row);
    if (!label)
        return;
    const int rowHeight = frmPresent::kRowHeight + 2;
    const int rowTop = label->y() * kTpp;
    const int listTop = window->picScroll->y() * kTpp;
    const int container = window->picScrollContainer->height() * kTpp;
    // The row ends below the visible part. fit is the number of rows from the strip's top to the
    // container's lower edge. With a row height of 300, a container of 3000 and the strip at 0,
    // fit is 10; row 11 then takes the bar from 1 to 1 + 1 + 2 = 4, two rows further than needed,
    // or to Max if that is less.
    if (rowTop + rowHeight + listTop > container) {
        const int fit = (container - listTop) / rowHeight;
        bar->setValue(qMin(bar->Value() + (row - fit) + 2, bar->Max()));
    }
    // The strip's position is read afresh, as setting the bar above may have moved it. With six
    // rows scrolled off and row 4 selected, a bar at 7 goes to 7 - (2 + 2) = 3, but not below Min.
    if (rowTop + window->picScroll->y() * kTpp < 0) {
        const int above = (-window->picScroll->y() * kTpp) / rowHeight;
        bar->setValue(qMax(bar->Value() - ((above - row) + 2), bar->Min()));
    }
}

// Appends the chosen slide, then loads it to compare its size and preview it. The item stays in
// the list even if the slide cannot be loaded or its size differs.
void AddSlideToPresentation()
{
    frmPresent* window = Window();
    model::classShwDocument* presentation = Presentation();
    if (!window || !presentation)
        return;
    Hourglass busy;
    const QString file = common::FileQuestion{.title = QStringLiteral("Scegli la diapositiva da aggiungere alla lista"),
                                              .types = {QStringLiteral("Diapositiva Show (*.ply)|*.ply|")},
                                              .preview = 1,
                                              .docPath = presentation->Path() + QLatin1Char('\\'),
                                              .collectTicked = false}
                             .Ask();
    // The empty answer is tested first, so that it ends the command without a message.
    if (file.isEmpty() || RefusePresentationName(file))
        return;
    // The new slide takes the delay now set in the window, or the click wait unless option 0 is
    // checked.
    const qint16 wait = window->optDelayMode(0)->isChecked() ? qint16(window->vsbDelay->Value())
                                                               : model::classShwDocument::kClickWait;
    presentation->AddItem(file, wait);
    // This also selects the new last row, which PreviewSlide relies on below.
    UpdateSlideList(presentation->Count());
    SelectSlideListItem(3);

    model::classPlyDocument slide;
    slide.setFileName(file);
    if (LoadSlide(slide)) {
        if (slide.Count() >= 1) {
            // The first item gives the slide its size, in twips. The presentation's size is in
            // pixels, hence the factor here and the division in the message.
            const auto background = slide.Item(1);
            if (background->Width() != presentation->DocWidth() * kTpp
                || background->Height() != presentation->DocHeight() * kTpp)
                platform::MsgBox(
                    QStringLiteral("Le dimensioni della diapositiva inserita sono diverse da quelle scelte per la "
                                   "presenzazione:")
                        + QChar(10) + QStringLiteral("Risoluzione presentazione: ") + QString::number(presentation->DocWidth())
                        + QStringLiteral(" x ") + QString::number(presentation->DocHeight()) + QChar(10)
                        + QStringLiteral("Risoluzione diapositiva: ") + QString::number(background->Width() / kTpp)
                        + QStringLiteral(" x ") + QString::number(background->Height() / kTpp),
                    platform::MsgIcon::Information);
        }
        PreviewSlide();
    }
    presentation->setModified(true);
}

void RemoveSlideFromPresentation()
{
    frmPresent* window = Window();
    model::classShwDocument* presentation = Presentation();
    const int row = Program().SelectedSlideRow;
    if (!window || !presentation || row < 1 || row > presentation->Count())
        return;
    Hourglass busy;
    presentation->RemoveItem(row);
    // Nothing is selected after a removal, so the preview has no slide to show and is hidden
    // below.
    UpdateSlideList(-1);
    if (window->chkPreview->isChecked())
        window->mxsPreview->hide();
    presentation->setModified(true);
}

// Moves the selected slide: 0 to the top, 1 up one, 2 down one, 3 to the end. A copy with the same
// delay goes in first and the original is removed after, so its index depends on where the copy
// went.
void MoveSlideInPresentation(int mode)
{
    model::classShwDocument* presentation = Presentation();
    const int row = Program().SelectedSlideRow;
    if (!presentation || row < 1 || row > presentation->Count())
        return;
    const int count = presentation->Count();
    const QString slide = presentation->ItemSlideName(row);
    const qint16 wait = presentation->ItemDelayMode(row);
    int selected = row;
    switch (mode) {
    case 0:
        presentation->InsertItem(slide, wait, 1);
        // The copy now stands before the original and has pushed it down to row + 1.
        presentation->RemoveItem(row + 1);
        selected = 1;
        break;
    case 1:
        if (row == 1)
            return;
        presentation->InsertItem(slide, wait, row - 1);
        presentation->RemoveItem(row + 1);
        selected = row - 1;
        break;
    case 2:
        if (row == count)
            return;
        // The copy goes in front of the item after the next one. For A B C D with row 2, inserting
        // at 4 gives A B C B D, and removing 2 gives A C B D with the slide at 3. From the last
        // row but one there is no such item, so the copy is appended.
        if (row == count - 1)
            presentation->AddItem(slide, wait);
        else
            presentation->InsertItem(slide, wait, row + 2);
        presentation->RemoveItem(row);
        selected = row + 1;
        break;
    case 3:
        presentation->AddItem(slide, wait);
        presentation->RemoveItem(row);
        selected = presentation->Count();
        break;
    default:
        return;
    }
    UpdateSlideList(selected);
    // Must follow UpdateSlideList, which sets the selected row and the bar's range that are read
    // here.
    SelectSlideListItem(mode);
    presentation->setModified(true);
}

// Empties the stage first, so with the preview unchecked, no row selected or an unreadable file it
// stays blank. Otherwise the selected slide is loaded, scaled to the frame and shown.
void PreviewSlide()
{
    // DoEvents below may let the window be closed; the QPointer then turns null instead of
    // dangling.
    QPointer<frmPresent> window = Window();
    ShowProgram& program = Program();
    model::classShwDocument* presentation = Presentation();
    if (!window)
        return;
    runtime::MxSlide* stage = window->mxsPreview;
    stage->hide();
    window->fmePreview->repaint();
    stage->Clear(true);
    platform::DoEvents();
    // Events may have changed the window, the check box or the selection, so all are tested after
    // DoEvents and not before.
    if (!window || !window->chkPreview->isChecked() || !presentation || program.SelectedSlideRow < 1
        || program.SelectedSlideRow > presentation->Count())
        return;
    const QString path = presentation->ItemSlideName(program.SelectedSlideRow);
    if (!CanRead(path)) {
        platform::MsgBox(common::Utility::NotOpenedMessage(path, QStringLiteral("Non è possibile individuare la "
                                                                                "diapositiva ")
                                                                     + platform::ShownPath(path) + QLatin1Char('.')),
                         platform::MsgIcon::Exclamation);
        return;
    }

    QPointer<frmMain> main = program.MainWindow();
    // The main window takes no input while the slide loads. From here on the code must reach the
    // end of the function, where window, folder and pointer are restored.
    if (main)
        main->setEnabled(false);
    const platform::MousePointer kept = platform::ScreenPointer();
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    const QString folder = platform::CurrentFolder();
    try {
        auto slide = std::make_shared<model::classPlyDocument>();
        slide->setFileName(path);
        platform::SetCurrentFolder(common::Utility::GetPath(path));
        // The current slide is replaced only once the new one has loaded and has at least one
        // item; a failed load leaves the old one in place.
        if (LoadSlide(*slide) && slide->Count() >= 1 && window) {
            program.CurrentSlide = slide;
            ForgetUndo();
            const auto background = slide->Item(1);
            const int frameWidth = window->fmePreview->width() * kTpp;
            const int frameHeight = window->fmePreview->height() * kTpp;
            // At least 1, so that an empty size cannot cause a division by zero.
            const double width = qMax(1, int(background->Width()));
            const double height = qMax(1, int(background->Height()));
            // The smaller ratio keeps the whole slide in view and its proportions intact, with 500
            // twips to spare. A frame of 6500 x 5000 and a slide of 12000 x 6750 give 0.5 and
            // 0.667, so 0.5: the stage is 6000 x 3375 at left 250 and top 812.5 + 75, rounded to
            // 888.
            const double scale = std::min((frameWidth - 500) / width, (frameHeight - 500) / height);
            stage->Move(int(std::lround((frameWidth - scale * width) / 2)),
                        int(std::lround((frameHeight - scale * height) / 2 + 75)), int(std::lround(scale * width)),
                        int(std::lround(scale * height)));
            stage->setFileFolder(slide->Path());
            const bool withoutEffects = main && main->mnuSHWPresNoeffect->isChecked();
            if (withoutEffects) {
                stage->Show(slide, false, false, float(scale));
                stage->show();
            } else {
                // With effects the stage is made visible before the slide is shown; without them
                // it is filled first and then appears.
                stage->show();
                stage->Show(slide, true, false, float(scale));
            }
        }
    } catch (const platform::Error& error) {
        common::Utility::ReportError(error.description(), true, &error);
    }
    platform::SetCurrentFolder(folder);
    if (main)
        main->setEnabled(true);
    platform::SetScreenPointer(kept);
}

// Opens the selected slide for editing and notes the presentation's file in ReturnPresentation
// before the slide is opened.
void ModifyPresentationSlide()
{
    ShowProgram& program = Program();
    model::classShwDocument* presentation = Presentation();
    if (!presentation || program.SelectedSlideRow < 1 || program.SelectedSlideRow > presentation->Count()) {
        platform::MsgBox(QStringLiteral("Nessuna diapositiva selezionata."), platform::MsgIcon::Exclamation);
        return;
    }
    Hourglass busy;
    // The question comes up only for a changed presentation. Any answer but -1 gives up the
    // command.
    if (presentation->Modified() && AskSavePresentation() != -1)
        return;
    const QString slide = presentation->ItemSlideName(program.SelectedSlideRow);
    program.ReturnPresentation = presentation->FileName();
    OpenShowDocument(slide);
}

// The choice starts from the country of the preview stage and is stored there. The preview is
// drawn again only if the dialog returns true.
void PresentationLanguage()
{
    frmPresent* window = Window();
    if (!window)
        return;
    Hourglass busy;
    common::classCountry country;
    country.setCurrent(window->mxsPreview->Country());
    if (country.ShowDialog(false)) {
        window->mxsPreview->setCountry(country.Current());
        PreviewSlide();
    }
}

void PresentationSettings()
{
    frmPresent* window = Window();
    model::classShwDocument* presentation = Presentation();
    if (!window || !presentation)
        return;
    presentation->ShowDialog();
    // The delay controls of single slides are usable only while the presentation works with item
    // delays, so they are set again after each visit to the dialog.
    const bool ownWaits = presentation->PresDelayMode() == model::classShwDocument::kItemDelays;
    for (int option = 0; option < 2; ++option)
        window->optDelayMode(option)->setEnabled(ownWaits);
    window->txtDelay->setEnabled(ownWaits);
    window->vsbDelay->setEnabled(ownWaits);
}

} // namespace show::Global
