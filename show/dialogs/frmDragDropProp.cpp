/*
 * Builds the dialog for a slide's drag settings and moves the values between its controls and a
 * classDragDropProp. ShowDragDropProp fills a new form, calls FillDone, then hands RunAndCopyBack
 * the closure that writes the controls back. Sounds travel in the Tag property of read-only boxes,
 * put in by SetSound and read by SoundTag. The magnet's size is shown in pixels but stored in
 * twips. Changes reach MarkModified through the handlers that the constructor and AddSoundBox
 * connect.
 */
#include "show/dialogs/frmDragDropProp.h"

#include "show/dialogs/ShowSlideDialogs.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/SlideDialogOpener.h"
#include "model/classDragDropProp.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace show::dialogs {

namespace {

const QString kRightTitle = QStringLiteral("Scegli il suono se la posizione è corretta");
const QString kWrongTitle = QStringLiteral("Scegli il suono se la posizione non è corretta");

} // namespace

frmDragDropProp::frmDragDropProp(QWidget* parent)
    : ObjectDialog(parent)
{
    setObjectName(QStringLiteral("frmDragDropProp"));
    setWindowTitle(QStringLiteral("Impostazioni trascinamento"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    SetSizeTwips(6135, 5130);
    const auto modified = [this](int) { MarkModified(); };

    tabProp = AddPages(QStringLiteral("tabProp"), {QStringLiteral("Generale"), QStringLiteral("Eventi")}, 120, 120,
                       5895, 4395);
    QWidget* general = Page(tabProp, 0);
    auto* fraDelta = Add<QGroupBox>(QStringLiteral("fraDelta"), QStringLiteral("Calamita"), 120, 120, 5535, 975,
                                    general);
    chkDelta = Add<QCheckBox>(QStringLiteral("chkDelta"), QStringLiteral("Posiziona gli oggetti in base alla calamita"),
                              150, 300, 5235, 255, fraDelta);
    Add<QLabel>(QString(), QStringLiteral("Dimensione in pixel:"), 150, 660, 2055, 255, fraDelta);
    txtDelta = AddNumberPair(QStringLiteral("Delta"), vsbDelta, 2250, 615, 0, 100, 3, fraDelta, modified);
    connect(chkDelta, &QCheckBox::toggled, this, [this] { MarkModified(); });
    // The magnet's box is checked at every change.
    connect(txtDelta, &QLineEdit::textEdited, this, [this] { editor::CheckNumberBox(txtDelta, vsbDelta); });

    auto* fraComplete = Add<QGroupBox>(QStringLiteral("fraComplete"), QStringLiteral("Composizione completata"), 120,
                                       1200, 5535, 795, general);
    Add<QLabel>(QString(), QStringLiteral("Riproduci il file sonoro:"), 150, 345, 2055, 255, fraComplete);
    txtSndComplete = AddSoundBox(QStringLiteral("txtSndComplete"), cmbSndComplete, QStringLiteral("cmbSndComplete"),
                                 2250, 300, 1950, fraComplete, kRightTitle);

    auto* fraQuestion = Add<QGroupBox>(QStringLiteral("fraQuestion"), QStringLiteral("Quesionario"), 120, 2100, 5535,
                                       1800, general);
    chkQuestion = Add<QCheckBox>(QStringLiteral("chkQuestion"), QStringLiteral("Valuta all'interno del questionario"),
                                 150, 300, 5235, 255, fraQuestion);
    Add<QLabel>(QString(), QStringLiteral("Descrizione:"), 150, 705, 1275, 255, fraQuestion);
    txtQuestion = Add<QLineEdit>(QStringLiteral("txtQuestion"), QString(), 1500, 660, 3885, 315, fraQuestion);
    txtQuestion->setMaxLength(64);
    connect(txtQuestion, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    Add<QLabel>(QString(), QStringLiteral("Punteggio composizione corretta:"), 150, 1080, 3015, 255, fraQuestion);
    txtTxfPointTrue = AddNumberPair(QStringLiteral("TxfPointTrue"), vsbTxfPointTrue, 3300, 1035, -100, 100, 4,
                                    fraQuestion, modified);
    Add<QLabel>(QString(), QStringLiteral("Punteggio composizione errata:"), 150, 1455, 3015, 255, fraQuestion);
    txtTxfPointFalse = AddNumberPair(QStringLiteral("TxfPointFalse"), vsbTxfPointFalse, 3300, 1410, -100, 100, 4,
                                     fraQuestion, modified);
    connect(chkQuestion, &QCheckBox::toggled, this, [this] {
        QuestionSwitched();
        MarkModified();
    });
    // A new check box is off and has fired no toggled signal yet, so the question's controls are
    // first disabled by hand. All five must exist by now, hence the call's place after them.
    QuestionSwitched();

    QWidget* events = Page(tabProp, 1);
    // Both frames share one layout: right drops at top 120, wrong ones at 2000. Rows stand 360
    // apart, which puts the boxes at 645, 1005 and 1365.
    for (const bool right : {true, false}) {
        auto* frame = Add<QGroupBox>(right ? QStringLiteral("fraCorrect") : QStringLiteral("fraNotCorrect"),
                                     right ? QStringLiteral("Se la posizione dell'oggetto è corretta")
                                           : QStringLiteral("Se la posizione dell'oggetto non è corretta"),
                                     120, right ? 120 : 2000, 5535, 1755, events);
        Add<QLabel>(QString(), QStringLiteral("Suona in ordine uno di questi file:"), 150, 300, 5235, 255, frame);
        for (int i = 0; i < 3; ++i) {
            Add<QLabel>(QString(), QStringLiteral("%1)").arg(i + 1), 150, 690 + i * 360, 375, 255, frame);
            // Object names count from 0 but the labels from 1: the row marked "1)" holds
            // txtSndCorrect(0).
            const QString suffix = QStringLiteral("(%1)").arg(i);
            if (right)
                txtSndCorrect[size_t(i)] = AddSoundBox(QStringLiteral("txtSndCorrect") + suffix,
                                                       cmbSndCorrect[size_t(i)],
                                                       QStringLiteral("cmbSndCorrect") + suffix, 600, 645 + i * 360,
                                                       3600, frame, kRightTitle);
            else
                txtSndNotCorrect[size_t(i)] = AddSoundBox(QStringLiteral("txtSndNotCorrect") + suffix,
                                                          cmbSndNotCorrect[size_t(i)],
                                                          QStringLiteral("cmbSndNotCorrect") + suffix, 600,
                                                          645 + i * 360, 3600, frame, kWrongTitle);
        }
    }

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 3555, 4650, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 4875, 4650, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel, [this] { return CanClose(); });
    common::Utility::CenterForm(this);
}

// Makes one sound row: a read-only box, which is returned, and its chooser button, which comes
// back through the reference. The button starts 90 twips right of the box: 2250 + 1950 + 90 and
// 600 + 3600 + 90 both give 4290, so the buttons of both pages line up. Changing one width alone
// would break that.
QLineEdit* frmDragDropProp::AddSoundBox(const QString& name, QPushButton*& button, const QString& buttonName,
                                        int left, int top, int width, QWidget* frame, const QString& title)
{
    auto* box = Add<QLineEdit>(name, QString(), left, top, width, 315, frame);
    box->setReadOnly(true);
    AddClearKeys(box, [this, box] {
        SetSound(box, QString());
        MarkModified();
    });
    button = Add<QPushButton>(buttonName, QStringLiteral("Scegli..."), left + width + 90, top - 15, 1095, 345, frame);
    // The click comes after this method has returned, so box and title are captured by value; the
    // reference parameter button must not be captured.
    connect(button, &QPushButton::clicked, this, [this, box, title] {
        const QString file = designer::ChooseSoundFile(title);
        // No choice leaves the former sound and the modified state as they were.
        if (file.isEmpty())
            return;
        SetSound(box, file);
        MarkModified();
    });
    return box;
}

// Does not mark the dialog as modified, because ShowDragDropProp also fills the boxes with it; the
// handlers that act for the user call MarkModified themselves.
void frmDragDropProp::SetSound(QLineEdit* box, const QString& sound)
{
    box->setText(common::Utility::StripPath(sound));
    box->setProperty("Tag", sound);
}

// A box that was never given a sound has no Tag; the invalid QVariant then reads as an empty
// string.
QString frmDragDropProp::SoundTag(const QLineEdit* box)
{
    return box->property("Tag").toString();
}

// ShowDragDropProp calls this after filling as well, because setChecked fires no signal when the
// state stays the same. Disabled controls keep their values.
void frmDragDropProp::QuestionSwitched()
{
    const bool on = chkQuestion->isChecked();
    for (QWidget* control : std::initializer_list<QWidget*>{txtQuestion, txtTxfPointTrue, vsbTxfPointTrue,
                                                             txtTxfPointFalse, vsbTxfPointFalse})
        control->setEnabled(on);
}

// A description of blanks only counts as missing. With the question switched off the text is not
// looked at, so an empty one passes.
bool frmDragDropProp::CanClose()
{
    if (chkQuestion->isChecked() && common::Utility::TrimBlanks(txtQuestion->text()).isEmpty()) {
        platform::MsgBox(QStringLiteral("E' necessario specificare una descrizione se si vuole valutare la "
                                        "composizione all'interno del questionario"),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    return true;
}

bool ShowSlideDialogs::ShowDragDropProp(model::classDragDropProp& settings)
{
    using platform::ScreenMetrics;
    QPointer<frmDragDropProp> form = new frmDragDropProp;
    // The stored size is in twips and 0 means no magnet. At 15 twips per pixel a stored 150 shows
    // as 10 pixels. With the magnet off the size is set to 10, ready for when the user switches it
    // on.
    if (settings.DELTA() != 0) {
        form->chkDelta->setChecked(true);
        form->vsbDelta->setValue(int(platform::RoundHalfEven(double(settings.DELTA()) / ScreenMetrics::TwipsPerPixelX())));
    } else {
        form->chkDelta->setChecked(false);
        form->vsbDelta->setValue(10);
    }
    frmDragDropProp::SetSound(form->txtSndComplete, settings.CoposeCompleteSound());
    form->chkQuestion->setChecked(settings.AllowQuestion());
    form->QuestionSwitched();
    form->txtQuestion->setText(settings.QstDescription());
    form->vsbTxfPointTrue->setValue(settings.QstScoreTrue());
    form->vsbTxfPointFalse->setValue(settings.QstScoreFalse());
    // setIndex selects the pair of sounds that the two getters return, so it has to come before
    // both in each round.
    for (int i = 0; i < 3; ++i) {
        settings.setIndex(i);
        frmDragDropProp::SetSound(form->txtSndCorrect[size_t(i)], settings.CorrectPosSound());
        frmDragDropProp::SetSound(form->txtSndNotCorrect[size_t(i)], settings.NotCorrectPosSound());
    }
    // Stands after the last setter, because the setters above run handlers that call MarkModified.
    form->FillDone();

    return designer::RunAndCopyBack(form, [&] {
        // Turns pixels back into twips: 10 pixels at 15 twips each are stored as 150. An unchecked
        // box stores 0, whatever size is shown.
        settings.setDELTA(form->chkDelta->isChecked()
                              ? qint16(platform::RoundHalfEven(double(form->vsbDelta->Value())
                                                               * ScreenMetrics::TwipsPerPixelX()))
                              : qint16(0));
        const QString folder = settings.DocPath();
        // Takes the Tag and not the text, because the text has lost the folder of a chosen file.
        const auto stored = [&folder](const QLineEdit* box) {
            return designer::BringIntoFolder(frmDragDropProp::SoundTag(box), folder);
        };
        model::SlideDialogAccess::SetCoposeCompleteSound(settings, stored(form->txtSndComplete));
        for (int i = 0; i < 3; ++i)
            model::SlideDialogAccess::SetPosSounds(settings, i, stored(form->txtSndCorrect[size_t(i)]),
                                                   stored(form->txtSndNotCorrect[size_t(i)]));
        // The question's values are written even when it is switched off, so its description and
        // scores are still there if it is switched on later.
        settings.setAllowQuestion(form->chkQuestion->isChecked());
        settings.setQstDescription(common::Utility::TrimBlanks(form->txtQuestion->text()));
        settings.setQstScoreTrue(qint16(form->vsbTxfPointTrue->Value()));
        settings.setQstScoreFalse(qint16(form->vsbTxfPointFalse->Value()));
    });
}

} // namespace show::dialogs
