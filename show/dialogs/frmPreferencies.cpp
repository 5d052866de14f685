/*
 * Lets the user choose the picture editor, the grid steps and the backup option, and hands the
 * choices to the caller without storing them itself. Fill loads the controls and then clears the
 * modified mark, and the getters read the result back. The scroll bars hold the grid steps; their
 * text boxes follow each change of a bar and pass typed numbers to it through UpdateUpdown. The
 * editor's full path is kept in the Tag property of its text box, since the visible text may be
 * shortened.
 */
#include "show/dialogs/frmPreferencies.h"

#include "common/FileQuestion.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "platform/core/Numbers.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ScreenPointer.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <limits>

namespace show {

namespace {

constexpr int kEditorShown = 25; // characters of the editor's path shown

} // namespace

frmPreferencies::frmPreferencies(QWidget* parent)
    : DialogForm(parent)
{
    setObjectName(QStringLiteral("frmPreferencies"));
    setWindowTitle(QStringLiteral("Preferenze"));
    SetSizeTwips(3765, 4200);

    fmeEditor = Add<QGroupBox>(QStringLiteral("fmeEditor"), QStringLiteral("Editor grafico"), 120, 120, 3525, 1335);
    Add<QLabel>(QStringLiteral("lblGraphEditor"), QStringLiteral("Programma da utilizzare:"), 240, 270, 3165, 255,
                fmeEditor);
    txtGraphEditor = Add<QLineEdit>(QStringLiteral("txtGraphEditor"), QString(), 240, 540, 3165, 285, fmeEditor);
    txtGraphEditor->setReadOnly(true);
    cmbGraphEditor = Add<QPushButton>(QStringLiteral("cmbGraphEditor"), QStringLiteral("Scegli..."), 2205, 900, 1200,
                                      330, fmeEditor);

    fmeGrid = Add<QGroupBox>(QStringLiteral("fmeGrid"), QStringLiteral("Griglia"), 120, 1560, 3525, 1335);
    Add<QLabel>(QStringLiteral("lblGridX"), QStringLiteral("Passo x:"), 240, 630, 720, 255, fmeGrid);
    txtGridX = Add<QLineEdit>(QStringLiteral("txtGridX"), QString(), 960, 600, 495, 285, fmeGrid);
    vsbGridX = AddVScrollBar(QStringLiteral("vsbGridX"), 1455, 600, 240, 285, fmeGrid);
    Add<QLabel>(QStringLiteral("lblGridY"), QStringLiteral("y:"), 1920, 630, 300, 255, fmeGrid);
    txtGridY = Add<QLineEdit>(QStringLiteral("txtGridY"), QString(), 2220, 600, 495, 285, fmeGrid);
    vsbGridY = AddVScrollBar(QStringLiteral("vsbGridY"), 2715, 600, 240, 285, fmeGrid);
    chkGrid = Add<QCheckBox>(QStringLiteral("chkGrid"), QStringLiteral("Allinea gli oggetti alla griglia"), 240, 960,
                             3165, 255, fmeGrid);
    for (platform::ScrollBar* bar : {vsbGridX, vsbGridY}) {
        // The up arrow counts up: the top end is the larger number.
        bar->setMin(100);
        bar->setMax(0);
    }

    fmeWork = Add<QGroupBox>(QStringLiteral("fmeWork"), QStringLiteral("Ambiente di lavoro"), 120, 3000, 3525, 615);
    chkBackup = Add<QCheckBox>(QStringLiteral("chkBackup"), QStringLiteral("Crea una copia di backup"), 240, 270,
                               3165, 255, fmeWork);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 1200, 3720, 1140, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 2505, 3720, 1140, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);

    // The clicked signal comes from the user and not from setChecked, so Fill can set the boxes
    // without marking the dialog as modified.
    for (QCheckBox* box : {chkGrid, chkBackup})
        connect(box, &QCheckBox::clicked, this, [this] { MarkModified(); });
    const std::pair<platform::ScrollBar*, QLineEdit*> pairs[] = {{vsbGridX, txtGridX}, {vsbGridY, txtGridY}};
    for (const auto& [bar, box] : pairs) {
        // The pointers are copied into the handler, because the loop variables are gone when it
        // runs. Setting the text does not raise editingFinished, so the box and the bar do not
        // call each other in a circle.
        connect(bar, &platform::ScrollBar::Change, this, [this, bar = bar, box = box] {
            box->setText(QString::number(bar->Value()));
            MarkModified();
        });
        connect(box, &QLineEdit::editingFinished, this, [box = box, bar = bar] { common::UpdateUpdown(box, bar); });
    }
    connect(cmbGraphEditor, &QPushButton::clicked, this, [this] { ChooseGraphEditor(); });
    connect(cmdOk, &QPushButton::clicked, this, [this] {
        // A number typed just before Enter counts.
        if (!common::UpdateUpdown(txtGridX, vsbGridX) || !common::UpdateUpdown(txtGridY, vsbGridY))
            return;
        common::Utility::DialogClose(this, 1);
    });
    // Cancel closes with 2 where OK closes with 1, and it does not look at the typed numbers.
    connect(cmdCancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });
    common::Utility::CenterForm(this);
}

void frmPreferencies::Fill(const QString& graphEditor, const QString& gridProp, bool doBackup)
{
    // The box gets at most a shortened form of the path for display. With an empty path the text
    // is left alone and just the Tag is set.
    if (!graphEditor.isEmpty())
        txtGraphEditor->setText(common::Utility::ShortenPath(platform::ShownPath(graphEditor), kEditorShown));
    txtGraphEditor->setProperty("Tag", graphEditor);
    // Picks one field of the comma-separated grid setting: 1 is the x step, 2 the y step and 3 the
    // alignment switch. For example, "8,10,1" gives steps of 8 and 10 with alignment on. A number
    // for which RoundInRange gives no result counts as 0.
    const auto field = [&gridProp](int n) {
        const double value = platform::Val(common::Utility::GetToken(gridProp, n, QLatin1Char(',')));
        return int(common::Utility::RoundInRange(value, std::numeric_limits<int>::min(),
                                                 std::numeric_limits<int>::max())
                       .value_or(0));
    };
    vsbGridX->setValue(field(1));
    vsbGridY->setValue(field(2));
    // Written directly as well, so the boxes are filled even if setting a bar raises no Change.
    // The text comes from the bar and so shows the value it really holds.
    txtGridX->setText(QString::number(vsbGridX->Value()));
    txtGridY->setText(QString::number(vsbGridY->Value()));
    chkGrid->setChecked(field(3) != 0);
    chkBackup->setChecked(doBackup);
    // This has to come last, because the Change handlers of the bars mark the dialog as modified
    // while it is being filled.
    ClearModified();
}

QString frmPreferencies::GraphEditorPath() const
{
    return txtGraphEditor->property("Tag").toString();
}

// Reads the bar, so a typed number counts once UpdateUpdown has passed it on.
int frmPreferencies::GridX() const
{
    return vsbGridX->Value();
}

int frmPreferencies::GridY() const
{
    return vsbGridY->Value();
}

bool frmPreferencies::GridOn() const
{
    return chkGrid->isChecked();
}

bool frmPreferencies::DoBackupTicked() const
{
    return chkBackup->isChecked();
}

// Puts the pointer back to normal in case it was still an hourglass when the dialog opened.
void frmPreferencies::OnActivate()
{
    DialogForm::OnActivate();
    platform::SetScreenPointer(platform::MousePointer::Default);
}

void frmPreferencies::ChooseGraphEditor()
{
    platform::SetScreenPointer(platform::MousePointer::Hourglass);
    const QString chosen =
        common::FileQuestion{.title = QStringLiteral("Scegli il programma da usare come editor grafico"),
                             .types = {QStringLiteral("Programma (*.exe)|*.exe|")},
                             .preview = 0,
                             .collectTicked = false}
            .Ask();
    // An empty answer means that no program was chosen; the old path and the modified mark then
    // stay as they were.
    if (!chosen.isEmpty()) {
        const QString path = chosen.trimmed();
        txtGraphEditor->setText(common::Utility::ShortenPath(platform::ShownPath(path), kEditorShown));
        // The Tag must change together with the text, as GraphEditorPath returns the Tag.
        txtGraphEditor->setProperty("Tag", path);
        MarkModified();
    }
    platform::SetScreenPointer(platform::MousePointer::Default);
}

} // namespace show
