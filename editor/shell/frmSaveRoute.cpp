/*
 * Builds the modal dialog that asks for a route's file name, the wait between nodes and the
 * playback switches, and hands the answers back through the options. ShowSaveRouteDialog creates
 * the form, sets its folder and time bar, runs it and copies the fields only when it was
 * confirmed. Confirm checks the wait, then the name, then for an existing file, and closes with 1
 * once these are settled; Cancel closes with 2 after a question. The bar feeds the text box, but
 * the text is what Confirm tests and the caller reads.
 */
#include "editor/shell/frmSaveRoute.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"

#include "platform/core/HostPaths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScrollBar.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>

namespace editor {

frmSaveRoute::frmSaveRoute(QWidget* parent) : ShellDialog(parent)
{
    setObjectName(QStringLiteral("frmSaveRoute"));
    setWindowTitle(QStringLiteral("Percorso di navigazione"));
    // Without the close box the user leaves through cmdOk or cmdCancel, so the checks or the
    // question come first.
    RemoveCloseBox();
    SetSizeTwips(5160, 4755);

    auto* fraFile = Add<QGroupBox>(QStringLiteral("fraFile"), QStringLiteral("Memorizza nel file:"), 120, 60, 4920,
                                   735);
    txtFileName = Add<QLineEdit>(QStringLiteral("txtFileName"), QStringLiteral("Percorso.nav"), 240, 300, 4440, 315,
                                 fraFile);
    SelectTextOnFocus(txtFileName);

    auto* fraWait = Add<QGroupBox>(QStringLiteral("fraWait"),
                                   QStringLiteral("Attesa nel passaggio da un nodo all'altro"), 120, 900, 4920, 1455);
    optTimeReal = Add<QRadioButton>(QStringLiteral("optTimeReal"), QStringLiteral("Tempo reale memorizzato"), 240, 330,
                                    4440, 255, fraWait);
    optTimeConst = Add<QRadioButton>(QStringLiteral("optTimeConst"), QStringLiteral("Tempo costante di"), 240, 690,
                                     2040, 255, fraWait);
    txtTimeConst = Add<QLineEdit>(QStringLiteral("txtTimeConst"), QString(), 2340, 660, 600, 315, fraWait);
    // Three digits still let 256 to 999 through, which is why Confirm also compares the text with
    // the bar.
    txtTimeConst->setMaxLength(3);
    vsbTimeConst = AddVScrollBar(QStringLiteral("vsbTimeConst"), 2940, 660, 255, 315, fraWait);
    Add<QLabel>(QStringLiteral("lblSeconds"), QStringLiteral("secondi"), 3300, 690, 1200, 255, fraWait);
    optMouseClick = Add<QRadioButton>(QStringLiteral("optMouseClick"), QStringLiteral("Click del mouse"), 240, 1050,
                                      4440, 255, fraWait);
    // The three buttons share fraWait as parent, so Qt keeps just one of them checked.
    optTimeReal->setChecked(true);
    // The top end is the largest value.
    vsbTimeConst->setMin(255);
    vsbTimeConst->setMax(0);
    vsbTimeConst->setValue(0);
    // Filled by hand because Change is connected only below.
    txtTimeConst->setText(QString::number(vsbTimeConst->Value()));
    connect(vsbTimeConst, &platform::ScrollBar::Change, this,
            [this] { txtTimeConst->setText(QString::number(vsbTimeConst->Value())); });
    AddNumberBox(txtTimeConst, vsbTimeConst);

    auto* fraOptions = Add<QGroupBox>(QStringLiteral("fraOptions"), QStringLiteral("Opzioni"), 120, 2460, 4920, 1455);
    chkLoop = Add<QCheckBox>(QStringLiteral("chkLoop"), QStringLiteral("Riproduci a ciclo continuo"), 240, 330, 4440,
                             255, fraOptions);
    chkAutoStart = Add<QCheckBox>(QStringLiteral("chkAutoStart"), QStringLiteral("Percorso autoriavviante"), 240, 690,
                                  4440, 255, fraOptions);
    chkDisableMouse = Add<QCheckBox>(QStringLiteral("chkDisableMouse"), QStringLiteral("Disabilita l'azione del mouse"),
                                     240, 1050, 4440, 255, fraOptions);

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 2520, 4140, 1200, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 3840, 4140, 1200, 375);
    cmdOk->setDefault(true);
    // Tab focus only: a click on the button leaves the focus in the box being edited, so Confirm
    // tests the text itself.
    cmdOk->setFocusPolicy(Qt::TabFocus);
    cmdCancel->setFocusPolicy(Qt::TabFocus);
    setCancelButton(cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { Cancel(); });

    common::Utility::CenterForm(this);
}

QString frmSaveRoute::StoredName(const QString& typed)
{
    QString name = typed.trimmed();
    if (name.isEmpty())
        return QString();
    // "tour" becomes "tour.nav", while "tour.dat" keeps its own ending.
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".nav");
    // The file belongs in the base folder: nothing that climbs out of it.
    const QStringList parts = name.split(QRegularExpression(QStringLiteral("[\\\\/]")));
    // "C:tour.nav" fails on the colon, "\tour" on its empty first part and "..\tour.nav" on the
    // ".." part; "sub\tour.nav" passes, so a subfolder is allowed.
    if (name.contains(QLatin1Char(':')) || parts.front().isEmpty() || parts.contains(QStringLiteral(".."))
        || parts.back().isEmpty())
        return QString();
    return name;
}

void frmSaveRoute::Confirm()
{
    // Digits with an optional plus sign and blanks around them: " +12 " passes, an empty box, "-5"
    // and "1.5" do not. The test runs whichever wait is selected, since the caller converts the
    // text in each case.
    static const QRegularExpression wholeNumber(QStringLiteral("^\\s*\\+?\\d+\\s*$"));
    if (!wholeNumber.match(txtTimeConst->text()).hasMatch()) {
        platform::MsgBox(QStringLiteral("Tempo costante di permanenza nei nodi non corretto"),
                         platform::MsgIcon::Exclamation);
        txtTimeConst->setFocus();
        return;
    }
    // A number beyond the bar's range typed and confirmed with Enter.
    if (!CheckNumber(txtTimeConst, vsbTimeConst)) {
        txtTimeConst->setFocus();
        return;
    }
    const QString name = StoredName(txtFileName->text());
    if (name.isEmpty()) {
        platform::MsgBox(QStringLiteral("Nome del file non corretto: il percorso viene memorizzato nella cartella del "
                                        "documento, indicare solo il nome del file."),
                         platform::MsgIcon::Exclamation);
        txtFileName->setFocus();
        return;
    }
    const QString folder = m_basePath.isEmpty() ? platform::CurrentFolder() : m_basePath;
    // An answer other than Yes returns to the open dialog with the typed name unchanged.
    if (common::Utility::FileExists(common::Utility::SetBackslash(folder, false) + name)
        && platform::MsgBox(QStringLiteral("Il file ") + name + QStringLiteral(" esiste già. Vuoi rimpiazzarlo?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo)
               != platform::MsgResult::Yes)
        return;
    // The completed name goes back into the box before closing, because ShowSaveRouteDialog reads
    // it from there; the folder is not part of it.
    txtFileName->setText(name);
    common::Utility::DialogClose(this, 1);
}

void frmSaveRoute::Cancel()
{
    if (platform::MsgBox(QStringLiteral("Il percorso di navingazione verrà perso. Confermi ?"),
                         platform::MsgIcon::Question, platform::MsgButtons::YesNo)
        == platform::MsgResult::Yes)
        common::Utility::DialogClose(this, 2);
}

bool ShowSaveRouteDialog(common::EditorServices::SaveRouteOptions& options, const QString& basePath)
{
    // The QPointer turns null if the form is deleted while it runs; the options then stay as they
    // were and the result is false.
    QPointer<frmSaveRoute> form = new frmSaveRoute;
    form->setBasePath(basePath);
    // Through Change this also updates the text box. The other options are not shown: their
    // controls start as the constructor set them.
    form->vsbTimeConst->setValue(options.timeConst);
    platform::RunModal(form);
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form);
    if (confirmed) {
        options.fileName = form->txtFileName->text();
        // timeReal and mouseClick both false mean the constant wait.
        options.timeReal = form->optTimeReal->isChecked();
        options.timeConst = form->txtTimeConst->text().trimmed().toInt();
        options.mouseClick = form->optMouseClick->isChecked();
        options.loop = form->chkLoop->isChecked();
        options.autoStart = form->chkAutoStart->isChecked();
        options.disableMouse = form->chkDisableMouse->isChecked();
    }
    form->Unload();
    return confirmed;
}

} // namespace editor
