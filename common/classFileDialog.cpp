/*
 * Fills, runs and reads back the file dialog for one question. ShowDialog creates the form,
 * borrows a preview control from a hidden holder form, loads the file types and start folder, and
 * waits for the user. After OK the chosen path and the copy choice go back into the object, which
 * the caller then queries. The last folder and the preview tick live in a memory shared through
 * the application context, so they outlast the object.
 */
#include "common/classFileDialog.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/frmFileDialog.h"
#include "common/frmFileDlgControls.h"

#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/DriveList.h"
#include "platform/ui/FolderList.h"
#include "platform/ui/ModalRunner.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLineEdit>

namespace common {

namespace {

// What every file dialog of the running program shares.
struct FileDialogMemory
{
    QString lastFolder;
    bool preview = false;
};

// Creates the memory on first use and registers it with the application context. The context keeps
// it alive, so the returned reference stays valid after the local pointer is gone.
FileDialogMemory& Memory()
{
    auto memory = App().Get<FileDialogMemory>();
    if (!memory) {
        memory = std::make_shared<FileDialogMemory>();
        App().Set(memory);
    }
    return *memory;
}

// The folder a dialog without a proposed file opens in: the folder of the
// document the file is for, else the last folder a dialog showed, else the
// program's current folder (the folder of the document it works on), else
// the root of C:.
QString StartFolder(const QString& docPath, const QString& lastFolder)
{
    const QString document = Utility::TrimBlanks(docPath);
    // The first candidate that is named and exists wins. The flag passed along is true for names
    // longer than a drive root such as "C:\", which has 3 characters.
    for (const QString& folder : {document, lastFolder, platform::CurrentFolder()})
        if (!folder.isEmpty() && Utility::FolderExists(folder))
            return Utility::SetBackslash(folder, folder.size() > 3);
    return QStringLiteral("C:\\");
}

} // namespace

classFileDialog::classFileDialog() = default;

classFileDialog::~classFileDialog()
{
    if (m_form)
        m_form->Unload();
}

QString classFileDialog::FileName() const
{
    return Utility::TrimBlanks(m_FileName);
}

void classFileDialog::setFileName(const QString& name)
{
    m_FileName = Utility::TrimBlanks(name);
}

void classFileDialog::AddFileType(const QString& type)
{
    // The shortest type that passes both checks has 5 characters, such as "a|*.b". A refused type
    // is reported and left out, and the dialog can still run with the others.
    if (type.size() <= 4) {
        Utility::ReportError(QStringLiteral("classFileDialog.AddFileType: tipo non corretto (meno di 5 caratteri)"),
                             false);
        return;
    }
    if (!type.contains(QLatin1String("|*."))) {
        Utility::ReportError(QStringLiteral("classFileDialog.AddFileType: tipo non corretto (non nel formato *.xyz)"),
                             false);
        return;
    }
    m_types << type;
}

// Works by changing the parent of the preview control: to the dialog when attaching, back to the
// holder when detaching. A kind whose bit is not set in the program's variant moves nothing and
// reports nothing.
void classFileDialog::SetPreviewControl(qint32 kind, bool attach)
{
    if (!m_controls) {
        m_controls = std::make_unique<frmFileDlgControls>();
        // The guarded form pointer is captured by value, so the sound control gets an empty path
        // once the form is gone.
        m_controls->setSoundSource(
            [form = m_form] { return form ? form->TypedPath(form->txtFileName->text()) : QString(); });
    }
    QWidget* target = attach ? static_cast<QWidget*>(m_form.data()) : m_controls.get();
    if (m_form)
        m_form->SetPanelColour(false);
    const int previews = App().variant().fileDialogPreviews;
    const auto move = [target](QWidget* control) {
        if (control && target) {
            control->setParent(target);
            control->show();
        }
    };
    switch (kind) {
    case 0:
        if (m_form) {
            m_form->chkPreview->setEnabled(false);
            m_form->SetPanelColour(true);
        }
        break;
    case 1:
        break;
    case 2:
        if (previews & AppContext::Variant::PreviewTexts)
            move(m_controls->atxPreview);
        break;
    case 4:
        if (previews & AppContext::Variant::PreviewSounds)
            move(m_controls->picSound);
        break;
    default:
        Utility::ReportError(QStringLiteral("classFileDialog.SetPreviewControl: Controllo per l'anteprima non valido"),
                             false);
        // The dialog works on without a preview.
        if (m_form)
            m_form->chkPreview->setEnabled(false);
        break;
    }
    // The holder goes only after the control has been moved back to it, so that the two are
    // destroyed together.
    if (!attach)
        m_controls.reset();
}

void classFileDialog::ShowDialog(qint32 action)
{
    FileDialogMemory& memory = Memory();
    m_form = new frmFileDialog;
    m_form->setDocPath(m_DocPath);
    // Needs m_form to exist, as both the new parent and the sound source are taken from it. It
    // also creates the holder that the next line hands to the form.
    SetPreviewControl(m_PreviewControlType, true);
    m_form->setPreviewControls(m_controls.get());
    m_form->setActionType(action);

    if (!Utility::TrimBlanks(m_Title).isEmpty())
        m_form->setWindowTitle(m_Title);
    else
        m_form->setWindowTitle(action == 1 ? QStringLiteral("Salva il file come...")
                                           : QStringLiteral("Scegli il file da aprire"));

    if (m_types.isEmpty()) {
        Utility::ReportError(QStringLiteral("classFileDialog.ShowDialog: Nessun formato impostato."), false);
    } else {
        // Both boxes are filled in step, so one index stands for a description in one and its
        // patterns in the other.
        for (const QString& type : std::as_const(m_types)) {
            m_form->cboExtension->addItem(Utility::GetToken(type, 2));
            m_form->cboFileType->addItem(Utility::GetToken(type, 1));
        }
        m_form->cboFileType->setCurrentIndex(0);
        m_form->setPattern(m_form->cboExtension->itemText(0));
        m_form->FitFileTypes();
    }

    m_form->chkPreview->setChecked(memory.preview);
    m_form->picPanel->raise();
    // A locked box is disabled but ticked. The user can change the tick only when the box is
    // enabled and not locked.
    m_form->chkCollectFile->setEnabled(m_CollectFileEnabled && !m_CollectFileLocked);
    m_form->chkCollectFile->setChecked(m_CollectFile || m_CollectFileLocked);
    // Where nothing is copied the box is left out; its tick still lifts the
    // folder rule for the file chosen.
    if (!m_CollectFileEnabled && !m_CollectFileLocked)
        m_form->chkCollectFile->hide();

    const QString start = StartFolder(m_DocPath, memory.lastFolder);
    m_form->drvFileDrive->setDrive(start.left(2));
    m_form->dirFilePath->setPath(start);
    if (!m_FileName.isEmpty()) {
        // A relative name lies in the last folder; a host path is taken as its suite path.
        const QString path = m_form->TypedPath(m_FileName);
        if (!path.isEmpty()) {
            m_form->drvFileDrive->setDrive(path.left(2));
            m_form->dirFilePath->setPath(Utility::GetPath(path));
        }
        // A name that cannot be turned into a path is shown as it was given, and the start folder
        // stays.
        m_form->txtFileName->setText(path.isEmpty() ? m_FileName : platform::ShownPath(path));
    }

    platform::RunModal(m_form);

    // Without OK, the file name, the copy choice and the shared preview tick keep their old
    // values.
    if (m_form && Utility::DialogOk(m_form)) {
        m_FileName = m_form->ChosenPath();
        m_CollectFile = m_CollectFileLocked
                        || (m_form->chkCollectFile->isEnabled() && m_form->chkCollectFile->isChecked());
        memory.preview = m_form->chkPreview->isChecked();
        m_Modified = true;
    }
    // The folder is remembered after Cancel too, unlike the preview tick.
    if (m_form)
        memory.lastFolder = m_form->dirFilePath->Path();
    // Must come before the form is unloaded: a control still parented to the form would be
    // destroyed along with it, as Qt does with child widgets.
    SetPreviewControl(m_PreviewControlType, false);
    if (m_form)
        m_form->Unload();
}

} // namespace common
