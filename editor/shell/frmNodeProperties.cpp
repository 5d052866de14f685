/*
 * Edits the settings of one node in a modal form and hands them back through an exchange
 * structure. ShowNodePropertiesDialog fills the controls, runs the form and copies the values back
 * when it was closed with OK and is marked modified. The start links live in two places that
 * belong together: the collection m_links and the text of txtLink, which decides whether the
 * collection counts. The link editor changes both, the Delete key only the text.
 */
#include "editor/shell/frmNodeProperties.h"

#include "editor/shell/AuthoringShell.h"

#include "runtime/LinkExecutor.h"
#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "model/DialogOpener.h"
#include "model/LinkActions.h"

#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>

namespace editor {

namespace {

QWidget* AddPage(QTabWidget* tabs, const QString& caption)
{
    auto* page = new QWidget(tabs);
    tabs->addTab(page, caption);
    return page;
}

} // namespace

// m_links starts as an empty collection, not null, because ChooseLinks and StartLink use it
// without a test.
frmNodeProperties::frmNodeProperties(QWidget* parent)
    : ShellDialog(parent), m_links(std::make_shared<model::MxLinkCollection>())
{
    setObjectName(QStringLiteral("frmNodeProperties"));
    setWindowTitle(QStringLiteral("Impostazioni del nodo"));
    SetSizeTwips(6840, 4875);

    tabProp = Add<QTabWidget>(QStringLiteral("tabProp"), QString(), 120, 120, 6600, 4110);

    QWidget* general = AddPage(tabProp, QStringLiteral("Generali "));
    auto* fraOptions = Add<QGroupBox>(QStringLiteral("fraOptions"), QStringLiteral("Opzioni"), 120, 120, 6240, 1035,
                                      general);
    chkSection = Add<QCheckBox>(QStringLiteral("chkSection"), QStringLiteral("Imposta questo nodo come un capoverso"),
                                240, 330, 5880, 255, fraOptions);
    chkStopSound = Add<QCheckBox>(QStringLiteral("chkStopSound"),
                                  QStringLiteral("Interrompi l'ascolto del suono in ingresso al nodo"), 240, 660, 5880,
                                  255, fraOptions);
    auto* fraProtection = Add<QGroupBox>(QStringLiteral("fraProtection"), QStringLiteral("Protezione"), 120, 1260,
                                         6240, 735, general);
    chkPassword = Add<QCheckBox>(QStringLiteral("chkPassword"), QStringLiteral("Password per accedere al nodo"), 240,
                                 330, 3360, 255, fraProtection);
    txtPassword = Add<QLineEdit>(QStringLiteral("txtPassword"), QString(), 3720, 300, 2280, 315, fraProtection);
    txtPassword->setEchoMode(QLineEdit::Password);
    auto* fraLink = Add<QGroupBox>(QStringLiteral("fraLink"), QStringLiteral("Collegamento"), 120, 2100, 6240, 1395,
                                   general);
    auto* lblLink = Add<QLabel>(QStringLiteral("lblLink"),
                                QStringLiteral("Dopo aver visualizzato questo nodo esegui automaticamente il "
                                               "collegamento:"),
                                240, 300, 4560, 480, fraLink);
    lblLink->setWordWrap(true);
    txtLink = Add<QLineEdit>(QStringLiteral("txtLink"), QString(), 240, 870, 4440, 315, fraLink);
    txtLink->setReadOnly(true);
    // The box is read-only, so the Delete key has to be caught by eventFilter to have an effect.
    txtLink->installEventFilter(this);
    cmbLink = Add<QPushButton>(QStringLiteral("cmbLink"), QStringLiteral("Scegli..."), 4800, 840, 1200, 375, fraLink);

    QWidget* description = AddPage(tabProp, QStringLiteral("Descrizione "));
    auto* fraSearch = Add<QGroupBox>(QStringLiteral("fraSearch"), QStringLiteral("Ricerca"), 120, 120, 6240, 1995,
                                     description);
    chkCanBeFound = Add<QCheckBox>(QStringLiteral("chkCanBeFound"),
                                   QStringLiteral("Includi questo nodo tra quelli che possono"), 240, 330, 5880,
                                   255, fraSearch);
    Add<QLabel>(QStringLiteral("lblCanBeFound"), QStringLiteral("essere trovati tramite la finestra Ricerca"), 510, 600,
                5610, 255, fraSearch);
    Add<QLabel>(QStringLiteral("lblDescription"), QStringLiteral("Descrizione del nodo:"), 240, 1020, 5880, 255,
                fraSearch);
    txtDescription = Add<QLineEdit>(QStringLiteral("txtDescription"), QString(), 240, 1320, 5760, 315, fraSearch);
    txtDescription->setMaxLength(70);

    // txtLink is not among the boxes connected here: code that changes it calls MarkModified
    // itself.
    for (QCheckBox* box : {chkSection, chkStopSound, chkPassword, chkCanBeFound})
        connect(box, &QCheckBox::toggled, this, [this] { MarkModified(); });
    for (QLineEdit* box : {txtPassword, txtDescription})
        connect(box, &QLineEdit::textChanged, this, [this] { MarkModified(); });
    connect(cmbLink, &QPushButton::clicked, this, [this] { ChooseLinks(); });

    cmdOk = Add<QPushButton>(QStringLiteral("cmdOk"), QStringLiteral("&OK"), 4200, 4380, 1200, 375);
    cmdCancel = Add<QPushButton>(QStringLiteral("cmdCancel"), QStringLiteral("&Annulla"), 5520, 4380, 1200, 375);
    cmdOk->setDefault(true);
    setCancelButton(cmdCancel);
    connect(cmdOk, &QPushButton::clicked, this, [this] { Confirm(); });
    connect(cmdCancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });

    tabProp->setCurrentIndex(0);
    // Comes after the controls are built and connected, so nothing set up above counts as a
    // change.
    ClearModified();
    common::Utility::CenterForm(this);
}

// Copies the collection, so that links added here do not show up in the caller's; the link objects
// themselves are shared, and a change inside one is seen on both sides. Null gives an empty
// collection.
void frmNodeProperties::setStartLink(const model::MxLinks& links)
{
    m_links = std::make_shared<model::MxLinkCollection>(links ? *links : model::MxLinkCollection());
    MarkModified();
}

// The text decides: after Delete has emptied txtLink the result is a new empty collection,
// although m_links still holds its links. The result is never null.
model::MxLinks frmNodeProperties::StartLink() const
{
    if (txtLink->text().isEmpty())
        return std::make_shared<model::MxLinkCollection>();
    return m_links;
}

void frmNodeProperties::ChooseLinks()
{
    const Hourglass hourglass;
    // The editor is given at least one link to work on. If it is left without changes while
    // txtLink is empty, this starting link stays in m_links, but StartLink does not give it out.
    if (m_links->empty()) {
        auto link = std::make_shared<model::classMxLink>();
        link->Initialize();
        link->setAction(model::ActShowWindow);
        m_links->push_back(link);
    }
    runtime::LinkExecutor& linker = *runtime::Services().linker;
    // m_links is not fetched again after the dialog; the form counts on the editor working in this
    // same collection.
    linker.setLinks(m_links);
    // The form can be destroyed while the editor's dialog is open. The pointer then turns null,
    // and it must be tested before a member is touched.
    QPointer<frmNodeProperties> alive(this);
    linker.ShowDialog(true);
    if (!alive || !linker.Modified())
        return;
    txtLink->setText(linker.LinkDescr());
    MarkModified();
}

// Handles OK. A node included in the search needs a description, and one of blanks only, such as
// three spaces, is trimmed to nothing and refused. The form then stays open; Cancel closes without
// this check.
void frmNodeProperties::Confirm()
{
    if (chkCanBeFound->isChecked() && txtDescription->text().trimmed().isEmpty()) {
        platform::MsgBox(QStringLiteral("E' necessario inserire una descrizione per il nodo corrente se lo si vuole "
                                        "includere nella ricerca"),
                         platform::MsgIcon::Exclamation);
        return;
    }
    // Result 1 stands for OK; the Cancel button closes with 2.
    common::Utility::DialogClose(this, 1);
}

// Delete in txtLink removes the start links as far as StartLink is concerned. The event type is
// tested before the cast, which is valid for key events only. Returning true ends the handling of
// the key; everything else goes on to the base class.
bool frmNodeProperties::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == txtLink && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        txtLink->clear();
        MarkModified();
        return true;
    }
    return ShellDialog::eventFilter(watched, event);
}

// The check boxes travel as numbers: 1 is checked, any other value counts as unchecked, and 0 or 1
// is written back.
bool ShowNodePropertiesDialog(model::NodePropertiesDialog& dialog)
{
    QPointer<frmNodeProperties> form = new frmNodeProperties;
    form->chkSection->setChecked(dialog.chkSection == 1);
    form->chkStopSound->setChecked(dialog.chkStopSound == 1);
    if (dialog.passwordEnabled) {
        form->chkPassword->setChecked(dialog.chkPassword == 1);
        form->txtPassword->setText(dialog.txtPassword);
    } else {
        // Without password support both controls keep their starting values and cannot be changed
        // by the user.
        form->chkPassword->setEnabled(false);
        form->txtPassword->setEnabled(false);
    }
    form->setCurrentNode(dialog.CurrentNode);
    form->setStartLink(dialog.StartLink);
    // Has to be filled along with the links: with an empty text StartLink would return none of
    // them.
    form->txtLink->setText(dialog.txtLink);
    form->chkCanBeFound->setChecked(dialog.chkCanBeFound == 1);
    form->txtDescription->setText(dialog.txtDescription);

    // The form may be gone when the modal run ends; the exchange is then left as it was.
    platform::RunModal(form);
    if (!form)
        return false;
    const bool confirmed = common::Utility::DialogOk(form) && form->Modified();
    if (confirmed) {
        dialog.chkSection = form->chkSection->isChecked() ? 1 : 0;
        dialog.chkStopSound = form->chkStopSound->isChecked() ? 1 : 0;
        dialog.chkPassword = form->chkPassword->isChecked() ? 1 : 0;
        dialog.txtPassword = form->txtPassword->text();
        dialog.StartLink = form->StartLink();
        dialog.txtLink = form->txtLink->text();
        dialog.chkCanBeFound = form->chkCanBeFound->isChecked() ? 1 : 0;
        dialog.txtDescription = form->txtDescription->text();
    }
    // Unloaded only after the last control has been read.
    form->Unload();
    return confirmed;
}

} // namespace editor
