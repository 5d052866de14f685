/*
 * Edits a complete transition effect on four tabs and plays it on a preview picture. That picture
 * is the working copy: Fill loads it first and then the controls, whose signals write their values
 * into it, and Settings reads the result from it and not from the controls. The tabs are built by
 * two helpers, AddEffectList for the effect lists and AddNumber for a box with its slider, which
 * take the setter to call as an argument. A choice in a list stores its value and then replays,
 * while a number only stores its value and marks the dialog modified. The caller fills the dialog
 * before running it and reads Settings before unloading it.
 */
#include "editor/dialogs/frmFxEffectMore.h"

#include "editor/dialogs/EffectPreview.h"

#include "common/UtilityDialogs.h"
#include "model/classGradient.h"

#include "platform/fx/FxPicture.h"
#include "platform/fx/Transitions.h"
#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSlider>
#include <QTabWidget>

#include <functional>

namespace editor {

namespace {

// An entry of the lists of this dialog: the number without a leading blank,
// and the names some numbers carry here.
QString EffectEntry(int number, bool dissolve)
{
    // These numbers lose only their name in the dissolve lists. The entry keeps its place, so the
    // list index still equals the effect number: 11 reads "11 - Disabilitato" and stays at index
    // 11.
    static const int kDisabledInDissolve[] = {11, 12, 24, 25, 46, 47, 48, 49, 54, 55};
    // Takes everything after the first " - ", so a name that contains the separator itself is kept
    // whole. The number is put back without padding at the end.
    QString name = platform::fx::TransitionName(number).section(QStringLiteral(" - "), 1);
    // The two sets of exceptions exclude each other: 44, 45 and 51 keep their usual names in a
    // dissolve list, and 11 keeps its usual name in the others.
    if (dissolve) {
        if (std::find(std::begin(kDisabledInDissolve), std::end(kDisabledInDissolve), number)
            != std::end(kDisabledInDissolve))
            name = QStringLiteral("Disabilitato");
    } else if (number == 44) {
        name = QStringLiteral("Doppia venez. in uscita");
    } else if (number == 45) {
        name = QStringLiteral("Doppia venez. in entrata");
    } else if (number == 51) {
        name = QStringLiteral("Disabilitato");
    }
    return QString::number(number) + QStringLiteral(" - ") + name;
}

} // namespace

frmFxEffectMore::frmFxEffectMore(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmFxEffectMore"));
    setWindowTitle(QStringLiteral("Altri effetti"));
    SetSizeTwips(8925, 3960);

    tabEffects = Add<QTabWidget>(QStringLiteral("tabEffects"), QString(), 120, 120, 5880, 3720);
    QWidget* tabs[4];
    // The order fixes the tab indexes used below and in setTEffectEnabled, where 1 is "Entrata".
    const char* const captions[] = {"Principale", "Entrata", "Dissolvenza", "Rotolo"};
    for (int i = 0; i < 4; ++i) {
        tabs[i] = new QWidget;
        tabEffects->addTab(tabs[i], QString::fromUtf8(captions[i]));
    }

    fxiPreview = new platform::fx::FxPicture(this);
    fxiPreview->setObjectName(QStringLiteral("fxiPreview"));
    fxiPreview->Move(6120, 420, 2685, 1755);
    m_preview = new EffectPreview(fxiPreview, this);
    fxiPreview->setVisible(false); // until the dialog is active
    connect(fxiPreview, &platform::fx::FxControl::Click, this, [this] { Replay(); });

    // "Principale" and "Entrata".
    for (const bool entrance : {false, true}) {
        QWidget* tab = tabs[entrance ? 1 : 0];
        auto* fraType = Add<QGroupBox>(QString(), QStringLiteral("Tipo di effetto"), 120, 120, 5520, 735, tab);
        QComboBox* list = AddEffectList(entrance ? QStringLiteral("cobTEffect") : QStringLiteral("cobMEffect"), fraType,
                                        285, false,
                                        entrance ? &platform::fx::FxControl::setTEffect : &platform::fx::FxControl::setMEffect);
        auto* fraSettings = Add<QGroupBox>(QString(), QStringLiteral("Impostazioni"), 120, 945, 5520, 1215, tab);
        const QString prefix = entrance ? QStringLiteral("T") : QStringLiteral("M");
        // References to the member pointers let one loop body build both tabs: AddNumber assigns
        // the new widgets through them, to the T members in the entrance pass and to the M members
        // in the other.
        QLineEdit*& grainBox = entrance ? txtTGrain : txtMGrain;
        QSlider*& grainSlider = entrance ? sldTGrain : sldMGrain;
        QLineEdit*& delayBox = entrance ? txtTDelay : txtMDelay;
        QSlider*& delaySlider = entrance ? sldTDelay : sldMDelay;
        AddNumber(fraSettings, QStringLiteral("Dimensione del passo:"), prefix + QStringLiteral("Grain"), 300, 1, 256,
                  grainBox, grainSlider, [this, entrance](int v) {
                      // The flag is captured by value, so each closure keeps its own side after
                      // the loop has moved on.
                      entrance ? fxiPreview->setTGrain(v) : fxiPreview->setMGrain(v);
                  });
        AddNumber(fraSettings, QStringLiteral("Tempo di esecuzione:"), prefix + QStringLiteral("Delay"), 720, 0, 255,
                  delayBox, delaySlider, [this, entrance](int v) {
                      entrance ? fxiPreview->setTDelay(v) : fxiPreview->setMDelay(v);
                  });
        (entrance ? cobTEffect : cobMEffect) = list;
    }
    // Comes on top of the slot that AddEffectList connects. The entrance is on for index 1 and
    // above, and off for effect 0 and for a list without a choice (-1).
    connect(cobTEffect, &QComboBox::currentIndexChanged, this,
            [this](int index) { fxiPreview->setTEnabled(index > 0); });
    auto* fraStart = Add<QGroupBox>(QString(), QStringLiteral("Sfondo di partenza"), 120, 2250, 5520, 735, tabs[1]);
    optGradient = Add<QCheckBox>(QStringLiteral("optGradient"), QStringLiteral("Sfumatura"), 150, 330, 2055, 255,
                                 fraStart);
    cmdChangeGrad = Add<QPushButton>(QStringLiteral("cmdChangeGrad"), QStringLiteral("Scegli..."), 2400, 255, 1140,
                                     375, fraStart);
    // The box knows only on and off, so a toggle replaces whatever style the preview held with 8
    // or 0. Fill has to allow for this.
    connect(optGradient, &QCheckBox::toggled, this, [this](bool on) {
        fxiPreview->setTStyle(on ? 8 : 0);
        Replay();
        MarkModified();
    });
    connect(cmdChangeGrad, &QPushButton::clicked, this, [this] { ChangeGradient(); });

    // "Dissolvenza".
    auto* fraDissolve = Add<QGroupBox>(QString(), QStringLiteral("Effetti"), 120, 120, 5520, 1440, tabs[2]);
    const char* const passes[] = {"Primo effetto:", "Secondo effetto:", "Terzo effetto:"};
    // The captions, setters and list members are parallel arrays: position i must mean the same
    // pass in each of them.
    void (platform::fx::FxControl::*dissolveSetters[])(int) = {
        &platform::fx::FxControl::setDEffect1, &platform::fx::FxControl::setDEffect2,
        &platform::fx::FxControl::setDEffect3};
    QComboBox** dissolveLists[] = {&cobDEffect1, &cobDEffect2, &cobDEffect3};
    // AddEffectList places its list at the left edge of the frame, where the caption goes here.
    // The list is therefore moved right by 1500 / 15 = 100 pixels and narrowed by the same 100,
    // which leaves its right edge where it was.
    for (int i = 0; i < 3; ++i) {
        Add<QLabel>(QString(), QString::fromUtf8(passes[i]), 150, 330 + i * 375, 1455, 255, fraDissolve);
        *dissolveLists[i] = AddEffectList(QStringLiteral("cobDEffect%1").arg(i + 1), fraDissolve, 285 + i * 375, true,
                                          dissolveSetters[i]);
        (*dissolveLists[i])->move((*dissolveLists[i])->x() + 1500 / 15, (*dissolveLists[i])->y());
        (*dissolveLists[i])->resize((*dissolveLists[i])->width() - 1500 / 15, (*dissolveLists[i])->height());
    }
    auto* fraPasses = Add<QGroupBox>(QString(), QStringLiteral("Numero di passi"), 120, 1650, 5520, 735, tabs[2]);
    cobDMode = Add<QComboBox>(QStringLiteral("cobDMode"), QString(), 150, 285, 5220, 315, fraPasses);
    cobDMode->addItems({QStringLiteral("0 - Nessuno"), QStringLiteral("1 - Passo singolo"),
                        QStringLiteral("2 - Passo doppio"), QStringLiteral("3 - Passo triplo")});
    // Adding items to an empty combo box selects the first one. Going back to -1 makes a later
    // choice of 0 count as a change, and doing it before the connection keeps it from replaying.
    cobDMode->setCurrentIndex(-1);
    connect(cobDMode, &QComboBox::currentIndexChanged, this, [this](int index) {
        fxiPreview->setDMode(qMax(0, index));
        Replay();
        MarkModified();
    });

    // "Rotolo".
    auto* fraRoll = Add<QGroupBox>(QString(), QStringLiteral("Impostazioni"), 120, 120, 5520, 1215, tabs[3]);
    Add<QLabel>(QString(), QStringLiteral("Colore del rotolo:"), 150, 345, 2055, 255, fraRoll);
    // The closure reads lblWandColor through the dialog when it runs, not when it is created, so
    // it sees the label assigned by this statement. A new colour does not replay the effect.
    lblWandColor = AddColorLabel(QStringLiteral("lblWandColor"), 2280, 300, 720, 315, fraRoll, [this] {
        fxiPreview->setWandColor(LabelColor(lblWandColor));
        MarkModified();
    });
    AddNumber(fraRoll, QStringLiteral("Dimensione del rotolo:"), QStringLiteral("WandWidth"), 720, 0, 256,
              txtWandWidth, sldWandWidth, [this](int v) {
                  // Size and switch share one number: 12 gives width 12 with the roll on, while 0
                  // gives width 1 with the roll off, so the preview is never handed a width of 0
                  // from here.
                  fxiPreview->setWandWidth(v == 0 ? 1 : v);
                  fxiPreview->setWand(v > 0);
              });
    auto* fraNote = Add<QGroupBox>(QString(), QStringLiteral("Nota"), 120, 1425, 5520, 1035, tabs[3]);
    auto* note = Add<QLabel>(QStringLiteral("lblNote"),
                             QStringLiteral("Il rotolo può essere attivato solo se l' effetto principale è impostato "
                                            "sui valori da 1 a 8  e  da  98 a 101"),
                             150, 285, 5220, 660, fraNote);
    note->setWordWrap(true);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 6120, 3000, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 7665, 3000, 1140, 375);
    SetConfirmButtons(cmdOk, cmdCancel);
    tabEffects->setCurrentIndex(0);
    common::Utility::CenterForm(this);
}

// Builds a list whose index is the effect number and ties it to one setter of the preview. The
// setter runs before Replay, so the play already uses the new value; an index of -1 is passed on
// as 0.
QComboBox* frmFxEffectMore::AddEffectList(const QString& name, QWidget* frame, int top, bool dissolve,
                                          void (platform::fx::FxControl::*set)(int))
{
    auto* list = Add<QComboBox>(name, QString(), 150, top, 5220, 315, frame);
    for (int n = 0; n <= 113; ++n)
        list->addItem(EffectEntry(n, dissolve));
    list->setMaxVisibleItems(16);
    list->setCurrentIndex(-1); // the caller's choice is a change
    // The closure holds a plain function, not the member pointer itself.
    const std::function<void(platform::fx::FxControl&, int)> apply = set;
    connect(list, &QComboBox::currentIndexChanged, this, [this, apply](int index) {
        apply(*fxiPreview, qMax(0, index));
        Replay();
        MarkModified();
    });
    return list;
}

// Builds a caption, a box and a slider named after the same stem, and hands the two widgets back
// through the reference parameters. The preview is reached only through the box's change signal,
// so typing and sliding take the same path.
void frmFxEffectMore::AddNumber(QWidget* frame, const QString& caption, const QString& name, int top, int lowest,
                                int highest, QLineEdit*& box, QSlider*& slider, const std::function<void(int)>& take)
{
    Add<QLabel>(QString(), caption, 150, top + 45, 2055, 255, frame);
    // The box starts at the lowest value and the range is set before any connection, so
    // construction neither calls take nor marks the dialog modified.
    box = Add<QLineEdit>(QStringLiteral("txt") + name, QString::number(lowest), 2280, top, 720, 315, frame);
    box->setMaxLength(3);
    slider = Add<QSlider>(QStringLiteral("sld") + name, QString(), 3090, top - 15, 2280, 345, frame);
    slider->setOrientation(Qt::Horizontal);
    slider->setRange(lowest, highest);
    QLineEdit* text = box;
    QSlider* bar = slider;
    // The slider only writes the box; the box's change does the rest.
    connect(bar, &QSlider::valueChanged, this, [text](int value) { text->setText(QString::number(value)); });
    // Typing 40 moves the slider to 40, the slider writes "40" back, and the box, whose text is
    // unchanged, stays silent; then take receives 40. That silence is what ends the loop.
    connect(text, &QLineEdit::textChanged, this, [this, text, bar, take](const QString& typed) {
        if (typed.trimmed().isEmpty())
            return; // a box emptied to type anew
        CheckNumberBox(text, bar);
        // The slider's value is passed on and not the text, so the preview gets a number within
        // the range even when the check has turned the text down.
        take(bar->value());
        MarkModified();
    });
    AddNumberBox(text, [text, bar] { return CheckNumberBox(text, bar); });
}

void frmFxEffectMore::setTEffectEnabled(bool value)
{
    tabEffects->setTabVisible(1, value);
}

// Expects lists still at -1, as the constructor leaves them: choosing an index then always counts
// as a change and runs the list's slot, even for 0. Those slots replay and let events run, so the
// preview can be in use before the last lines here are reached.
void frmFxEffectMore::Fill(const model::FxEffectPreview& s)
{
    // Comes first because a control that already shows its value emits nothing. A step size of 1,
    // for example, equals the box's initial text, and the preview would not learn it from the box.
    EffectPreview::Put(*fxiPreview, s);
    cobMEffect->setCurrentIndex(s.MEffect);
    // This change also sets the preview's TEnabled from the index.
    cobTEffect->setCurrentIndex(s.TEffect);
    cobDEffect1->setCurrentIndex(s.DEffect1);
    cobDEffect2->setCurrentIndex(s.DEffect2);
    cobDEffect3->setCurrentIndex(s.DEffect3);
    cobDMode->setCurrentIndex(s.DMode);
    txtMGrain->setText(QString::number(s.MGrain));
    txtMDelay->setText(QString::number(s.MDelay));
    txtTGrain->setText(QString::number(s.TGrain));
    txtTDelay->setText(QString::number(s.TDelay));
    optGradient->setChecked(s.TStyle > 0);
    // Must follow the check box: for a stored style of 3, checking the box writes 8 into the
    // preview, and this line puts the 3 back.
    fxiPreview->setTStyle(s.TStyle);
    // A roll that is off shows as 0 whatever its stored width: width 12 reads 12 when enabled and
    // 0 when not.
    txtWandWidth->setText(QString::number(s.WandEnabled ? s.WandWidth : 0));
    setLabelColor(lblWandColor, s.WandColor);
    fxiPreview->setWandColor(s.WandColor);
}

// Reading the preview also returns values that have no control of their own here, such as the
// gradient's colours and steps.
model::FxEffectPreview frmFxEffectMore::Settings() const
{
    return EffectPreview::Take(*fxiPreview);
}

int frmFxEffectMore::Replays() const
{
    return m_preview->Replays();
}

void frmFxEffectMore::OnActivate()
{
    PropertyDialog::OnActivate();
    fxiPreview->setVisible(true);
}

void frmFxEffectMore::Replay()
{
    // Handles waiting events, such as repaints, before the play starts. Another choice can come in
    // during this call and run Replay again inside it, so callers store their value in the preview
    // first.
    platform::DoEvents();
    // Passes true for main effect 0 as well, unlike the replay in frmFxEffect.
    m_preview->Replay(true);
}

// Edits a temporary gradient loaded from the preview, so a dialog closed without changes leaves
// the preview's gradient as it was.
void frmFxEffectMore::ChangeGradient()
{
    model::classGradient gradient;
    gradient.setStartColor(fxiPreview->TGColor1());
    gradient.setEndColor(fxiPreview->TGColor2());
    gradient.setSteps(fxiPreview->TGSteps());
    gradient.setStyle(fxiPreview->TGStyle());
    gradient.ShowDialog();
    if (gradient.Modified()) {
        // The four values belong together. A further gradient setter should go inside this pair,
        // and UnLock must be reached on every path after Lock.
        fxiPreview->Lock();
        fxiPreview->setTGColor1(gradient.StartColor());
        fxiPreview->setTGColor2(gradient.EndColor());
        fxiPreview->setTGSteps(gradient.Steps());
        fxiPreview->setTGStyle(gradient.Style());
        fxiPreview->UnLock();
        MarkModified();
    }
    // Replays even when nothing was changed; only a changed gradient marks the dialog modified.
    Replay();
}

} // namespace editor
