/*
 * Edits the left, top, width and height of an item through four scroll bars; the bars hold the
 * values, and the text boxes show them. ShowSize builds the form, sets the limits, puts the
 * caller's values into the bars, runs the form modally and reads the bars back. A bar's Change
 * signal rewrites its text box and marks the form modified, so code that alters a value only has
 * to set the bar. Store and Recall move the four values between the bars and a slot kept in the
 * form, which ShowSize passes in and hands back.
 */
#include "editor/dialogs/frmSize.h"

#include "editor/dialogs/ShellDialogs.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScrollBar.h"

#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <algorithm>

namespace editor {

namespace {

// Reports a refused value under the member's name, for example "frmSize.MinWidth: valore non
// corretto". The setters ignore the returned false and simply leave the bar end or field as it
// was.
bool Refuse(const char* member)
{
    common::Utility::ReportError(QStringLiteral("frmSize.") + QLatin1String(member)
                                     + QStringLiteral(": valore non corretto"),
                                 false);
    return false;
}

// The bar's value brought within its ends.
int WithinBar(const platform::ScrollBar* bar, int value)
{
    // std::clamp needs its lower end first, but these bars run upside down, so the two ends are
    // sorted before use. With Min 1024 and Max 0, a value of 1500 gives 1024 and -20 gives 0.
    return std::clamp(value, std::min(bar->Min(), bar->Max()), std::max(bar->Min(), bar->Max()));
}

} // namespace

frmSize::frmSize(QWidget* parent)
    : PropertyDialog(parent)
{
    setObjectName(QStringLiteral("frmSize"));
    setWindowTitle(QStringLiteral("Proprietà - Dimensioni"));
    SetSizeTwips(4425, 2760);

    auto* fraPosition = Add<QGroupBox>(QStringLiteral("fraPosition"), QStringLiteral("Posizione"), 120, 60, 2025,
                                       1155);
    auto* fraSize = Add<QGroupBox>(QStringLiteral("fraSize"), QStringLiteral("Dimensioni"), 2280, 60, 2025, 1155);
    // One editable value with its captions and names, its place in the frame and its largest
    // value. The double pointers let the loop below fill the form's members, which hold no valid
    // pointer until then.
    struct Row
    {
        QGroupBox* frame;
        const char* caption;
        const char* box;
        const char* bar;
        int top;
        int largest;
        QLineEdit** text;
        platform::ScrollBar** scroll;
    };
    const Row rows[] = {
        {fraPosition, "x:", "txtLeft", "vsbLeft", 300, 1024, &txtLeft, &vsbLeft},
        {fraPosition, "y:", "txtTop", "vsbTop", 720, 768, &txtTop, &vsbTop},
        {fraSize, "b:", "txtWidth", "vsbWidth", 300, 1024, &txtWidth, &vsbWidth},
        {fraSize, "h:", "txtHeight", "vsbHeight", 720, 768, &txtHeight, &vsbHeight},
    };
    for (const Row& row : rows) {
        Add<QLabel>(QString(), QString::fromLatin1(row.caption), 180, row.top + 45, 300, 255, row.frame);
        auto* box = Add<QLineEdit>(QString::fromLatin1(row.box), QStringLiteral("0"), 480, row.top, 1020, 315,
                                   row.frame);
        box->setMaxLength(4);
        auto* bar = AddVScrollBar(QString::fromLatin1(row.bar), 1500, row.top, 255, 315, row.frame);
        bar->setMin(row.largest); // the top end is the largest value
        bar->setMax(0);
        // Set before Change is connected, so that building the form does not mark it modified
        // through the handler below.
        bar->setValue(0);
        *row.text = box;
        *row.scroll = bar;
        connect(bar, &platform::ScrollBar::Change, this, [this, box, bar] {
            box->setText(QString::number(bar->Value()));
            MarkModified();
        });
        // box and bar are captured by value because the loop's variables are gone by the time the
        // check runs.
        AddNumberBox(box, [box, bar] { return CheckNumberBox(box, bar); });
    }

    auto* fraOptions = Add<QGroupBox>(QStringLiteral("fraOptions"), QStringLiteral("Opzioni"), 120, 1305, 4185,
                                      795);
    cmdOriginalDim = Add<QPushButton>(QStringLiteral("cmdOriginalDim"), QStringLiteral("Dimensioni originali"), 150,
                                      285, 1800, 375, fraOptions);
    // Stays off until ShowSize passes an original size; a click before that would use the initial
    // 0 by 0.
    cmdOriginalDim->setEnabled(false);
    cmdSave = Add<QPushButton>(QStringLiteral("cmdSave"), QStringLiteral("&Memorizza"), 2010, 285, 1065, 375,
                               fraOptions);
    cmdRestore = Add<QPushButton>(QStringLiteral("cmdRestore"), QStringLiteral("&Richiama"), 3135, 285, 975, 375,
                                  fraOptions);
    cmdOK = Add<QPushButton>(QStringLiteral("cmdOK"), QStringLiteral("&OK"), 1860, 2235, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 3165, 2235, 1140, 375);
    SetConfirmButtons(cmdOK, cmdCancel);
    connect(cmdSave, &QPushButton::clicked, this, [this] { Store(); });
    connect(cmdRestore, &QPushButton::clicked, this, [this] { Recall(); });
    connect(cmdOriginalDim, &QPushButton::clicked, this, [this] { TakeOriginalSize(); });
    common::Utility::CenterForm(this);
}

// The smallest width goes to the bar's Max, since Max is the bottom end of an upside-down bar.
// setMaxWidth writes Min for the same reason, and the two height limits follow the same pattern.
void frmSize::setMinWidth(qint16 value)
{
    if (value < 0)
        Refuse("MinWidth");
    else
        vsbWidth->setMax(value);
}

void frmSize::setMaxWidth(qint16 value)
{
    if (value < 0)
        Refuse("MaxWidth");
    else
        vsbWidth->setMin(value);
}

void frmSize::setMinHeight(qint16 value)
{
    if (value < 0)
        Refuse("MinHeight");
    else
        vsbHeight->setMax(value);
}

void frmSize::setMaxHeight(qint16 value)
{
    if (value < 0)
        Refuse("MaxHeight");
    else
        vsbHeight->setMin(value);
}

void frmSize::setSaveWidth(qint16 value)
{
    if (value < 0)
        Refuse("SaveWidth");
    else
        m_SaveWidth = value;
}

void frmSize::setSaveHeight(qint16 value)
{
    if (value < 0)
        Refuse("SaveHeight");
    else
        m_SaveHeight = value;
}

void frmSize::setOriginalWidth(qint16 value)
{
    if (value < 0)
        Refuse("OriginalWidth");
    else
        m_OriginalWidth = value;
}

void frmSize::setOriginalHeight(qint16 value)
{
    if (value < 0)
        Refuse("OriginalHeight");
    else
        m_OriginalHeight = value;
}

// The end is moved before the value is set, so the value already lies within the range when it
// arrives. On a bar from 1024 down to 0, a value of -30 lowers Max to -30, and 1200 raises Min to
// 1200.
void frmSize::SetValueWidening(platform::ScrollBar* bar, int value)
{
    // Min is the top end, the largest value; Max the bottom end.
    if (value > bar->Min())
        bar->setMin(value);
    if (value < bar->Max())
        bar->setMax(value);
    bar->setValue(value);
}

// Storing does not mark the form modified; the slot travels back to the caller separately from the
// result of the dialog.
void frmSize::Store()
{
    m_SaveLeft = qint16(vsbLeft->Value());
    m_SaveTop = qint16(vsbTop->Value());
    m_SaveWidth = qint16(vsbWidth->Value());
    m_SaveHeight = qint16(vsbHeight->Value());
    cmdRestore->setEnabled(true);
}

// The slot may lie outside the present limits, so each value is brought within its bar and the
// slot itself stays unchanged. With widths limited to 50 to 640, a stored 900 is recalled as 640.
void frmSize::Recall()
{
    vsbLeft->setValue(WithinBar(vsbLeft, m_SaveLeft));
    vsbTop->setValue(WithinBar(vsbTop, m_SaveTop));
    vsbWidth->setValue(WithinBar(vsbWidth, m_SaveWidth));
    vsbHeight->setValue(WithinBar(vsbHeight, m_SaveHeight));
}

// The position is left alone. Each side is limited on its own, so the proportions can change: 2000
// by 1000 under limits of 1024 and 768 becomes 1024 by 768.
void frmSize::TakeOriginalSize()
{
    vsbWidth->setValue(WithinBar(vsbWidth, m_OriginalWidth));
    vsbHeight->setValue(WithinBar(vsbHeight, m_OriginalHeight));
}

bool ShellDialogs::ShowSize(SizeDialog& dialog)
{
    QPointer<frmSize> form = new frmSize;
    // The limits must go in before the values: set afterwards, they would overwrite an end that
    // SetValueWidening had moved to make room for a value.
    form->setMinWidth(dialog.MinWidth);
    form->setMaxWidth(dialog.MaxWidth);
    form->setMinHeight(dialog.MinHeight);
    form->setMaxHeight(dialog.MaxHeight);
    frmSize::SetValueWidening(form->vsbLeft, dialog.Left);
    frmSize::SetValueWidening(form->vsbTop, dialog.Top);
    frmSize::SetValueWidening(form->vsbWidth, dialog.Width);
    frmSize::SetValueWidening(form->vsbHeight, dialog.Height);
    form->setSaveLeft(dialog.SaveLeft);
    form->setSaveTop(dialog.SaveTop);
    form->setSaveWidth(dialog.SaveWidth);
    form->setSaveHeight(dialog.SaveHeight);
    if (dialog.OriginalEnabled) {
        form->setOriginalWidth(dialog.OriginalWidth);
        form->setOriginalHeight(dialog.OriginalHeight);
        form->cmdOriginalDim->setEnabled(true);
    }
    form->cmdRestore->setEnabled(dialog.RecallEnabled);
    form->txtLeft->setEnabled(dialog.LeftEnabled);
    form->vsbLeft->setEnabled(dialog.LeftEnabled);
    form->txtTop->setEnabled(dialog.TopEnabled);
    form->vsbTop->setEnabled(dialog.TopEnabled);
    form->txtWidth->setEnabled(dialog.WidthEnabled);
    form->vsbWidth->setEnabled(dialog.WidthEnabled);
    form->txtHeight->setEnabled(dialog.HeightEnabled);
    form->vsbHeight->setEnabled(dialog.HeightEnabled);

    platform::RunModal(form);
    // The QPointer turns null if the form was destroyed while it ran; dialog then keeps what the
    // caller put in.
    if (!form)
        return false;
    // From here dialog is written whichever button closed the form, the four values included. A
    // caller must therefore look at the returned result before using Left, Top, Width and Height.
    dialog.SaveLeft = form->SaveLeft();
    dialog.SaveTop = form->SaveTop();
    dialog.SaveWidth = form->SaveWidth();
    dialog.SaveHeight = form->SaveHeight();
    dialog.Modified = form->Modified();
    dialog.Left = qint16(form->vsbLeft->Value());
    dialog.Top = qint16(form->vsbTop->Value());
    dialog.Width = qint16(form->vsbWidth->Value());
    dialog.Height = qint16(form->vsbHeight->Value());
    const bool confirmed = common::Utility::DialogOk(form);
    form->Unload();
    return confirmed && dialog.Modified;
}

} // namespace editor
