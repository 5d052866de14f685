/*
 * Edits an animation object: its list of frame pictures, its playback settings and its movement,
 * with a live preview. ShowAnimationProp fills the dialog from the object; the controls' handlers
 * write to the dialog's own movement object and to the preview button, and the object is changed
 * in the copy-back step. The frame commands change m_frames and then call BuildList, which
 * rebuilds the rows and reloads the preview. Rows count frames from 1, m_frames from 0. Loading
 * and playing process events, so the dialog may be destroyed in the middle of either, and both
 * test a guarded pointer before going on.
 */
#include "show/dialogs/frmAnimationProp.h"

#include "show/dialogs/ShowSlideDialogs.h"
#include "show/dialogs/frmTextProp.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/classMovement.h"
#include "model/classMxObjAnimation.h"
#include "platform/backdrop/AnimatedButton.h"
#include "platform/backdrop/Backdrop.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/StopRequest.h"
#include "platform/fx/FxLabel.h"
#include "platform/ui/Events.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"
#include "runtime/SlideContent.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>
#include <algorithm>
#include <utility>

namespace show::dialogs {

namespace {

// Row measures in twips. A row and its gap take 270 twips, which is 18 pixels at the 15 twips per
// pixel used below.
constexpr int kRowTwips = 255;
constexpr int kRowGap = 15;
constexpr int kListTop = 30;

void PaintRow(QLabel* row, bool highlighted)
{
    // Colours are read from roles that this function leaves alone (Highlight, Base and their text
    // roles) and written to Window and WindowText, so a row can be painted highlighted and plain
    // again as often as needed.
    QPalette colours = row->palette();
    colours.setColor(QPalette::Window, row->palette().color(highlighted ? QPalette::Highlight : QPalette::Base));
    colours.setColor(QPalette::WindowText,
                     row->palette().color(highlighted ? QPalette::HighlightedText : QPalette::Text));
    row->setAutoFillBackground(true);
    row->setPalette(colours);
}

} // namespace

frmAnimationProp::frmAnimationProp(QWidget* parent)
    : ObjectDialog(parent), m_moveEffect(std::make_unique<model::classMovement>())
{
    setObjectName(QStringLiteral("frmAnimationProp"));
    setWindowTitle(QStringLiteral("Proprietà - Animazione"));
    SetSizeTwips(9015, 5055);

    tabProperties = AddPages(QStringLiteral("tabProperties"),
                             {QStringLiteral("Generale"), QStringLiteral("Impostazioni"), QStringLiteral("Movimento")},
                             120, 120, 5295, 4335);
    // The preview first: the settings' handlers give it their values.
    auto* fraPreview = Add<QGroupBox>(QStringLiteral("fraPreview"), QStringLiteral("Anteprima"), 5535, 120, 3360,
                                      4335);
    pgsPreview = new platform::backdrop::Backdrop(fraPreview);
    pgsPreview->setObjectName(QStringLiteral("pgsPreview"));
    pgsPreview->Move(150, 300, 3060, 3885);
    pgsPreview->setBackColor(0xFFFFFF);
    pgsPreview->installEventFilter(this);
    // Stays hidden: LoadPreview loads the first frame into this label to learn the picture's size
    // for the preview button.
    fxtPreview = new platform::fx::FxLabel(fraPreview);
    fxtPreview->setObjectName(QStringLiteral("fxtPreview"));
    fxtPreview->setVisible(false);
    rivPreview = new platform::backdrop::AnimatedButton(pgsPreview);
    rivPreview->setObjectName(QStringLiteral("rivPreview"));
    rivPreview->Move(0, 0);
    rivPreview->installEventFilter(this);

    BuildGeneral(Page(tabProperties, 0));
    BuildSettings(Page(tabProperties, 1));
    BuildMovement(Page(tabProperties, 2));
    connect(tabProperties, &QTabWidget::currentChanged, this, [this] { StopTrial(); });

    txtFocus = AddFocusHolder(5535, 4575, [this] { RequestStop(); });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 6435, 4575, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 7755, 4575, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    common::Utility::CenterForm(this);
}

frmAnimationProp::~frmAnimationProp()
{
    // PlayMovement may still be waiting further up the call stack while the dialog is destroyed.
    // The stop lets it come back, and its test of the guarded pointer then keeps it off the
    // members.
    RequestStop();
}

void frmAnimationProp::BuildGeneral(QWidget* page)
{
    Add<QLabel>(QString(), QStringLiteral("Lista delle immagini:"), 120, 120, 3000, 255, page);
    MxPanel = Add<QFrame>(QStringLiteral("MxPanel"), QString(), 120, 420, 3495, 3375, page);
    MxPanel->setFrameShape(QFrame::Panel);
    MxPanel->setFrameShadow(QFrame::Sunken);
    MxPanel->setAutoFillBackground(true);
    MxPanel->setBackgroundRole(QPalette::Base);
    pnlList = Add<QWidget>(QStringLiteral("pnlList"), QString(), 30, 0, 3150, 3375, MxPanel);
    m_firstRow = Add<QLabel>(QStringLiteral("lblListItem(1)"), QString(), 30, kListTop, 3090, kRowTwips, pnlList);
    // The first row is a permanent label that BuildList reuses, so its event filter is installed
    // once here; the other rows get theirs when they are made.
    m_firstRow->installEventFilter(this);
    m_firstRow->setVisible(false);
    vsbList = AddVScrollBar(QStringLiteral("vsbList"), 3210, 30, 255, 3315, MxPanel);
    vsbList->setMin(0);
    vsbList->setMax(0);
    vsbList->setVisible(false);
    // One step of the bar is one row: a value of 3 moves the list up by 3 * 270 / 15 = 54 pixels.
    connect(vsbList, &platform::ScrollBar::Change, this, [this] {
        pnlList->move(pnlList->x(), -vsbList->Value() * RowHeight() / 15);
    });

    const QStringList captions = {QStringLiteral("&Aggiungi"), QStringLiteral("&Rimuovi"), QStringLiteral("&Duplica"),
                                  QStringLiteral("&Inverti"), QStringLiteral("&Prova")};
    const QStringList names = {QStringLiteral("cmdAdd"), QStringLiteral("cmdRemove"), QStringLiteral("cmdDuplicate"),
                               QStringLiteral("cmdReverse"), QStringLiteral("cmdTry")};
    std::array<QPushButton**, 5> buttons{&cmdAdd, &cmdRemove, &cmdDuplicate, &cmdReverse, &cmdTry};
    for (int i = 0; i < 5; ++i)
        *buttons[size_t(i)] = Add<QPushButton>(names[i], captions[i], 3735, 420 + i * 465, 1335, 375, page);
    cmdRemove->setEnabled(false);
    cmdDuplicate->setEnabled(false);
    connect(cmdAdd, &QPushButton::clicked, this, [this] { AddFrame(); });
    connect(cmdRemove, &QPushButton::clicked, this, [this] { RemoveFrame(); });
    connect(cmdDuplicate, &QPushButton::clicked, this, [this] { DuplicateFrame(); });
    connect(cmdReverse, &QPushButton::clicked, this, [this] { ReverseFrames(); });
    // The same button starts and stops the trial. StopTrial compares its caption with "&Prova", so
    // a new caption has to be changed there as well.
    connect(cmdTry, &QPushButton::clicked, this, [this] {
        if (rivPreview->IsRunning()) {
            StopTrial();
            return;
        }
        cmdTry->setText(QStringLiteral("&Ferma"));
        LoadPreview();
        rivPreview->setRunning(true);
    });
}

void frmAnimationProp::BuildSettings(QWidget* page)
{
    chkAutoPlay = Add<QCheckBox>(QStringLiteral("chkAutoPlay"), QStringLiteral("Avvia subito l'animazione"), 240, 300,
                                 4815, 255, page);
    chkAutoPlay->setChecked(true);
    chkEnabled = Add<QCheckBox>(QStringLiteral("chkEnabled"), QStringLiteral("Avvia su passaggio del mouse"), 240, 660,
                                4815, 255, page);
    chkRepeat = Add<QCheckBox>(QStringLiteral("chkRepeat"), QStringLiteral("Riproduzione continua"), 240, 1020, 4815,
                               255, page);
    chkTransparent = Add<QCheckBox>(QStringLiteral("chkTransparent"),
                                    QStringLiteral("Attiva la trasparenza per tutte le immagini"), 240, 1380, 4815, 255,
                                    page);
    Add<QLabel>(QString(), QStringLiteral("Colore trasparente:"), 240, 1785, 1755, 255, page);
    lblTransparentColor = AddColorField(QStringLiteral("lblTransparentColor"), 2100, 1740, 975, 315, page, [this] {
        const qint32 colour = LabelColor(lblTransparentColor);
        m_moveEffect->setTransparentColor(colour);
        // The button keys on the very colour of the frames, as on the stage.
        rivPreview->setTransparentColor(quint32(colour));
    });
    lblTransparentColor->setEnabled(false);
    Add<QLabel>(QString(), QStringLiteral("Intervallo tra le immagini [ms]:"), 240, 2235, 3015, 255, page);
    sldFrequency = AddSliderBox(QStringLiteral("Frequency"), txtFrequency, 240, 930, 2550, 4125, 50, 1000, page,
                                [this](int value) {
                                    rivPreview->setSpeed(value);
                                    MarkModified();
                                });
    sldFrequency->setSingleStep(10);
    sldFrequency->setPageStep(100);
    sldFrequency->setValue(100);

    // Turning the immediate start off ticks the mouse-over start and locks it, which leaves the
    // user one way to start the animation. Turning it on again unlocks the box but keeps its tick.
    connect(chkAutoPlay, &QCheckBox::toggled, this, [this](bool on) {
        if (!on)
            chkEnabled->setChecked(true);
        chkEnabled->setEnabled(on);
        MarkModified();
    });
    connect(chkEnabled, &QCheckBox::toggled, this, [this] { MarkModified(); });
    connect(chkRepeat, &QCheckBox::toggled, this, [this](bool on) {
        rivPreview->setRepeat(on);
        MarkModified();
    });
    // The colour is passed before the mode, so the button already has the current colour when
    // transparency comes on. The mode is 1 with transparency and 2 without; the movement keeps the
    // tick for the copy-back.
    connect(chkTransparent, &QCheckBox::toggled, this, [this](bool on) {
        rivPreview->setTransparentColor(quint32(LabelColor(lblTransparentColor)));
        rivPreview->SetMember(platform::backdrop::AnimatedButton::TransparentMode, on ? 1 : 2);
        m_moveEffect->setTransparentEnabled(on);
        lblTransparentColor->setEnabled(on);
        MarkModified();
    });
}

void frmAnimationProp::BuildMovement(QWidget* page)
{
    auto* fraMode = Add<QGroupBox>(QStringLiteral("fraMovMode"), QStringLiteral("Tipo di movimento"), 120, 120, 4935,
                                   735, page);
    cboMovMode = Add<QComboBox>(QStringLiteral("cboMovMode"), QString(), 150, 300, 4635, 315, fraMode);
    {
        const QSignalBlocker quiet(cboMovMode);
        cboMovMode->addItems(MovementModeItems(16));
        // Index -1 means that no mode is chosen yet. It also makes the later setCurrentIndex in
        // ShowAnimationProp a change even for mode 0, so the handler below runs and sets up the
        // jump fields.
        cboMovMode->setCurrentIndex(-1);
    }
    connect(cboMovMode, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index < 0)
            return;
        m_moveEffect->setMoveMode(index);
        txtJumpImage->setEnabled(index >= 9 && index <= 16);
        vsbJumpImage->setEnabled(index >= 9 && index <= 16);
        MarkModified();
        PlayMovement();
    });
    auto* frame = Add<QGroupBox>(QStringLiteral("fraMovSettings"), QStringLiteral("Impostazioni"), 120, 960, 4935, 2055,
                                 page);
    chkStopAtEnd = Add<QCheckBox>(QStringLiteral("chkStopAtEnd"),
                                  QStringLiteral("Ferma l'animazione alla fine del movimento"), 150, 300, 4635, 255,
                                  frame);
    connect(chkStopAtEnd, &QCheckBox::toggled, this, [this](bool on) {
        // The tick is stored as 1 or 0 in the movement's JumpText, and ShowAnimationProp ticks the
        // box when it finds 1 there.
        m_moveEffect->setJumpText(on ? 1 : 0);
        MarkModified();
    });
    Add<QLabel>(QString(), QStringLiteral("Salti Immag.:"), 150, 750, 1275, 255, frame);
    txtJumpImage = AddNumberPair(QStringLiteral("JumpImage"), vsbJumpImage, 1500, 705, 0, 10, 3, frame,
                                 [this](int value) {
                                     m_moveEffect->setJumpImage(qint16(value));
                                     MarkModified();
                                 });
    Add<QLabel>(QString(), QStringLiteral("Dimensione passo:"), 150, 1155, 2355, 255, frame);
    sldMovStep = AddSliderBox(QStringLiteral("MovStep"), txtMovStep, 150, 840, 1455, 3945, 1, 100, frame,
                              [this](int value) {
                                  m_moveEffect->setMoveStep(qint16(value));
                                  MarkModified();
                              });
}

void frmAnimationProp::setMoveEffect(const model::classMovement& movement)
{
    // Replaces the movement object, so a reference to the earlier one is no longer valid. The
    // handlers change this one and not the movement of the object being edited.
    m_moveEffect = std::make_unique<model::classMovement>();
    m_moveEffect->Initialize(&movement);
}

int frmAnimationProp::RowHeight() const
{
    return kRowTwips + kRowGap;
}

int frmAnimationProp::VisibleRows() const
{
    // Pixels become twips before the division. The panel of 3375 twips holds 3375 / 270 = 12 whole
    // rows.
    return (MxPanel->height() * 15) / RowHeight();
}

QLabel* frmAnimationProp::Row(int frame) const
{
    // Gives null both for a number outside the list, such as the -1 of no selection, and for a
    // frame whose file is missing.
    return frame >= 1 && frame <= m_rows.size() ? m_rows[frame - 1] : nullptr;
}

void frmAnimationProp::BuildList()
{
    // Rows go by deleteLater since the rebuild can be started from a row's own mouse event,
    // through eventFilter and DropOn; deleting that label at once would destroy it while it is
    // still handling the event.
    for (QLabel* row : std::as_const(m_rows))
        if (row && row != m_firstRow)
            row->deleteLater();
    m_rows.clear();
    m_firstRow->setVisible(false);
    PaintRow(m_firstRow, false);
    m_selected = -1;
    m_dragFrom = -1;
    cmdRemove->setEnabled(false);
    cmdDuplicate->setEnabled(false);
    for (int i = 1; i <= m_frames.size(); ++i) {
        const QString name = m_frames.at(i - 1);
        if (!common::Utility::FileExists(designer::CurrentFolderPath(name))) {
            // A missing file still takes a place, as null, so that row numbers keep matching
            // positions in m_frames.
            m_rows.append(nullptr);
            continue;
        }
        QLabel* row = i == 1 ? m_firstRow
                             : Add<QLabel>(QStringLiteral("lblListItem(%1)").arg(i), QString(), 30,
                                           kListTop + RowHeight() * (i - 1), 3090, kRowTwips, pnlList);
        if (row != m_firstRow)
            row->installEventFilter(this);
        row->setText(QStringLiteral("%1 - %2").arg(i).arg(name));
        row->setProperty("Tag", name);
        PaintRow(row, false);
        row->setVisible(true);
        m_rows.append(row);
    }
    // With 13 frames the rows need 13 * 270 = 3510 twips, more than the panel's 3375, so the bar
    // appears with a maximum of 3; 12 frames need 3240 and it stays hidden. For 13 frames the list
    // is made 3510 / 15 + 4 = 238 pixels tall.
    const int inner = RowHeight() * int(m_frames.size());
    pnlList->resize(pnlList->width(), qMax(MxPanel->height(), inner / 15 + 4));
    if (inner > MxPanel->height() * 15) {
        vsbList->setMax(int(m_frames.size()) - 10);
        vsbList->setVisible(true);
    } else {
        vsbList->setValue(0);
        vsbList->setVisible(false);
    }
    LoadPreview();
}

void frmAnimationProp::LoadPreview()
{
    using platform::backdrop::AnimatedButton;
    // DoEvents in the loop can let the dialog be closed and deleted, hence the test of self before
    // a member is touched again.
    QPointer<frmAnimationProp> self(this);
    const int count = int(m_frames.size());
    rivPreview->SetMember(AnimatedButton::FrameCount, count == 1 ? 2 : count);
    rivPreview->SetMember(AnimatedButton::FirstFrame, 0);
    rivPreview->SetMember(AnimatedButton::LastFrame, count - 1);
    for (int i = 0; i < count; ++i) {
        const QString name = m_frames.at(i);
        const QString path = designer::CurrentFolderPath(name);
        if (!common::Utility::FileExists(path)) {
            runtime::SlideContent::MissingFileMessage(name);
            continue;
        }
        if (i == 0) {
            try {
                fxtPreview->setPictureFile(platform::HostPath(path));
            } catch (const platform::Error&) {
                fxtPreview->setPicture(QImage());
            }
            // The first picture decides the size of the preview button. When the size changes, the
            // movement is given the preview area again and is reset, except while one is playing,
            // which a reset would disturb.
            if (fxtPreview->FXWidth() != rivPreview->Width() || fxtPreview->FXHeight() != rivPreview->Height()) {
                rivPreview->setWidth(fxtPreview->FXWidth());
                rivPreview->setHeight(fxtPreview->FXHeight());
                m_moveEffect->SetControlDimension(QRect(0, 0, pgsPreview->Width(), pgsPreview->Height()));
                if (!m_playing)
                    m_moveEffect->ResetMovement(*rivPreview, false, 1.0);
            }
        }
        // CurrentFrame selects the frame that setFramePicture fills next, so it is set first here
        // and put back to 0 after the loop.
        rivPreview->SetMember(AnimatedButton::CurrentFrame, i);
        if (!rivPreview->setFramePicture(path))
            runtime::SlideContent::LoadErrorMessage(name, platform::Error(481, QStringLiteral("Immagine non valida"), path));
        platform::DoEvents();
        if (!self)
            return;
    }
    rivPreview->SetMember(AnimatedButton::CurrentFrame, 0);
}

void frmAnimationProp::StopTrial()
{
    // Nothing to do when the button stands still and the caption already says so. Testing both
    // covers an animation that ended by itself while the caption still reads "&Ferma".
    if (!rivPreview->IsRunning() && cmdTry->text() == QStringLiteral("&Prova"))
        return;
    rivPreview->setRunning(false);
    cmdTry->setText(QStringLiteral("&Prova"));
}

void frmAnimationProp::ClearSelection()
{
    if (QLabel* row = Row(m_selected))
        PaintRow(row, false);
    m_selected = -1;
    cmdRemove->setEnabled(false);
    cmdDuplicate->setEnabled(false);
}

void frmAnimationProp::SelectRow(int frame)
{
    QLabel* row = Row(frame);
    if (!row)
        return;
    if (QLabel* previous = Row(m_selected))
        PaintRow(previous, false);
    m_selected = frame;
    PaintRow(row, true);
    cmdRemove->setEnabled(true);
    cmdDuplicate->setEnabled(true);
    rivPreview->setCurrentFrame(frame - 1);
}

void frmAnimationProp::AddFrame()
{
    StopTrial();
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    const QString file = designer::ChoosePictureFile(QStringLiteral("Scegli un file da inserire nell'animazione"));
    // The picture is copied into the document's folder first, and its bare name enters the list;
    // if the choice is cancelled or the copy fails, the list stays as it is.
    if (!file.isEmpty() && common::Utility::CopyIntoFolder(file, m_docPath)) {
        m_frames.append(common::Utility::StripPath(file));
        BuildList();
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmAnimationProp::RemoveFrame()
{
    StopTrial();
    // An animation keeps at least one frame here, so removing the last is refused with a message
    // whether or not it is selected.
    if (m_frames.size() == 1) {
        platform::MsgBox(QStringLiteral("Non è possibile rimuovere tutte le immagine dell'animazione"),
                         platform::MsgIcon::Exclamation);
        return;
    }
    if (m_selected < 1 || m_selected > m_frames.size())
        return;
    m_frames.removeAt(m_selected - 1);
    ClearSelection();
    BuildList();
}

void frmAnimationProp::DuplicateFrame()
{
    StopTrial();
    if (m_selected < 1 || m_selected > m_frames.size())
        return;
    // Inserting at m_selected puts the copy right after the original, since the selection counts
    // from 1: A B C with 2 selected becomes A B B C.
    m_frames.insert(m_selected, m_frames.at(m_selected - 1));
    ClearSelection();
    BuildList();
}

void frmAnimationProp::ReverseFrames()
{
    StopTrial();
    std::reverse(m_frames.begin(), m_frames.end());
    BuildList();
}

void frmAnimationProp::DragOver(int frame)
{
    // Scrolling is slowed by acting on one mouse move in five. The counter restarts at 1 after a
    // scroll, so the next one can follow four moves later.
    ++m_dragCount;
    const int top = vsbList->Value() + 1;
    // With the bar at 0 and 12 visible rows, top is 1 and lowest is 1 + 12 - 2 = 11, so dragging
    // over frame 11 scrolls down.
    const int lowest = top + VisibleRows() - 2;
    if (m_dragCount % 5 != 0)
        return;
    if (frame == lowest && vsbList->isVisible() && vsbList->Value() < vsbList->Max()) {
        vsbList->setValue(vsbList->Value() + 1);
        m_dragCount = 1;
    } else if (frame == top && vsbList->Value() > vsbList->Min()) {
        vsbList->setValue(vsbList->Value() - 1);
        m_dragCount = 1;
    }
}

void frmAnimationProp::DropOn(int frame)
{
    const int from = m_dragFrom > 0 ? m_dragFrom : m_selected;
    m_dragFrom = -1;
    if (from < 1 || frame < 1 || frame > m_frames.size() || from == frame)
        return;
    StopTrial();
    const QString moved = m_frames.takeAt(from - 1);
    // The frame ends up with the number it was dropped on, in both directions: in A B C D, moving
    // 1 to 3 gives B C A D, and moving 4 to 2 gives A D B C.
    m_frames.insert(qMin(frame - 1, int(m_frames.size())), moved);
    MarkModified();
    BuildList();
}

int frmAnimationProp::FrameAt(QPoint globalPosition) const
{
    for (int i = 1; i <= m_rows.size(); ++i) {
        QLabel* row = m_rows[i - 1];
        if (row && row->isVisible() && row->rect().contains(row->mapFromGlobal(globalPosition)))
            return i;
    }
    return -1;
}

bool frmAnimationProp::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == pgsPreview || watched == rivPreview) {
        // A click on the preview repeats the movement once a mode is chosen. No member is used
        // after PlayMovement, as the dialog may be gone by then.
        if (event->type() == QEvent::MouseButtonRelease && cboMovMode->currentIndex() >= 0) {
            PlayMovement();
            return true;
        }
        return ObjectDialog::eventFilter(watched, event);
    }
    const int index = int(m_rows.indexOf(qobject_cast<QLabel*>(watched)));
    const bool mouseEvent = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseMove
        || event->type() == QEvent::MouseButtonRelease;
    if ((index >= 0 || watched == m_firstRow) && mouseEvent) {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                const int frame = index + 1;
                // A selected row is the one that can be dragged.
                m_dragFrom = frame == m_selected ? frame : -1;
                m_dragCount = 0;
                SelectRow(frame);
                // In either case the drag now starts from the pressed row, so a single press both
                // selects a row and can begin moving it.
                if (m_dragFrom < 0)
                    m_dragFrom = frame;
            }
            return true;
        case QEvent::MouseMove:
            if (mouse->buttons() & Qt::LeftButton) {
                // Qt keeps sending the moves and the release to the row that was pressed, so the
                // row under the pointer has to be found from the screen position.
                const int over = FrameAt(mouse->globalPosition().toPoint());
                if (over > 0)
                    DragOver(over);
            }
            return true;
        case QEvent::MouseButtonRelease:
            if (mouse->button() == Qt::LeftButton) {
                const int over = FrameAt(mouse->globalPosition().toPoint());
                if (over > 0 && over != m_dragFrom)
                    DropOn(over);
                m_dragFrom = -1;
            }
            return true;
        default:
            break;
        }
    }
    return ObjectDialog::eventFilter(watched, event);
}

void frmAnimationProp::PlayMovement()
{
    // The movement processes events, so a second call can arrive while one plays; it is turned
    // away here, as are calls made while ShowAnimationProp fills the dialog before it is shown.
    if (m_playing || !isVisible())
        return;
    QPointer<frmAnimationProp> self(this);
    platform::DoEvents();
    // Closed meanwhile: nothing plays.
    if (!self || !isVisible())
        return;
    if (txtFocus->isVisible())
        txtFocus->setFocus();
    StopTrial();
    // The preview plays with a step 5 smaller, but at least 1: 20 plays as 15, 3 as 1. The
    // slider's value is put back at the end, because this movement is what gets copied to the
    // object.
    m_moveEffect->setMoveStep(qint16(qMax(1, sldMovStep->value() - 5)));
    if (chkAutoPlay->isChecked())
        rivPreview->setRunning(true);
    m_moveEffect->SetControlDimension(QRect(0, 0, pgsPreview->Width(), pgsPreview->Height()));
    m_playing = true;
    m_moveEffect->PlayMovement(*rivPreview, true, 1.0);
    if (!self)
        return;
    m_playing = false;
    rivPreview->setRunning(false);
    m_moveEffect->ResetMovement(*rivPreview, false, 1.0);
    m_moveEffect->setMoveStep(qint16(sldMovStep->value()));
}

void frmAnimationProp::RequestStop()
{
    // Asks for a stop just while a movement plays, so that no request is left over for a later
    // one.
    if (m_playing)
        platform::StopRequest::Current()->Request();
}

void frmAnimationProp::OnActivate()
{
    ObjectDialog::OnActivate();
    pgsPreview->setVisible(true);
    rivPreview->setVisible(true);
    pgsPreview->setComposition(true);
    // The preview does not react to the mouse.
    rivPreview->setAnimEnabled(true);
}

void frmAnimationProp::OnUnload()
{
    RequestStop();
    rivPreview->setRunning(false);
    pgsPreview->setComposition(false);
    ObjectDialog::OnUnload();
}

void frmAnimationProp::hideEvent(QHideEvent* event)
{
    RequestStop();
    ObjectDialog::hideEvent(event);
}

void frmAnimationProp::keyPressEvent(QKeyEvent* event)
{
    if (event->key() == Qt::Key_Space)
        platform::StopRequest::Current()->Request();
    ObjectDialog::keyPressEvent(event);
}

bool ShowSlideDialogs::ShowAnimationProp(model::classMxObjAnimation& object)
{
    QPointer<frmAnimationProp> form = new frmAnimationProp;
    form->setMoveEffect(object.MoveEffect());
    form->setFrameList(object.FrameList() ? *object.FrameList() : QStringList());
    form->setDocPath(object.DocPath());
    form->BuildList();
    form->tabProperties->setCurrentIndex(0);

    // Taken after setMoveEffect, which replaces the movement object. The handlers write to this
    // same object while the controls are filled, so the step is read before the first control is
    // touched.
    model::classMovement& move = form->MoveEffect();
    const int step = move.MoveStep();
    form->chkAutoPlay->setChecked(object.AutoPlay());
    form->chkEnabled->setChecked(object.Enabled());
    form->chkRepeat->setChecked(object.Repeat());
    form->txtMovStep->setText(QString::number(step));
    form->txtFrequency->setText(QString::number(object.Speed()));
    form->cboMovMode->setCurrentIndex(qBound(0, int(move.MoveMode()), 16));
    form->vsbJumpImage->setValue(move.JumpImage());
    // The colour comes before the tick, because the tick's handler hands the label's colour to the
    // preview.
    editor::PropertyDialog::setLabelColor(form->lblTransparentColor, move.TransparentColor());
    form->chkTransparent->setChecked(move.TransparentEnabled());
    form->chkStopAtEnd->setChecked(move.JumpText() == 1);

    return designer::RunAndCopyBack(form, [&] {
        object.MoveEffect().Initialize(&form->MoveEffect());
        // The object gets a new list instead of a change to the one it holds, so another holder of
        // the old list does not see it change.
        object.setFrameList(std::make_shared<QStringList>(form->FrameList()));
        object.setAutoPlay(form->chkAutoPlay->isChecked());
        object.setEnabled(form->chkEnabled->isChecked());
        object.setRepeat(form->chkRepeat->isChecked());
        object.setSpeed(qint16(form->sldFrequency->value()));
    });
}

} // namespace show::dialogs
