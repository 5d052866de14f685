/*
 * Lists the files a form depends on and adds up their sizes. LoadForm walks the document's
 * objects, picks the picture names out of the kinds that can have one, adds the database, and
 * writes the total. ShowDocumentInfo creates a new window for each request, fills it before the
 * modal run and unloads it afterwards.
 */
#include "form/frmDocInfo.h"

#include "form/FormProgram.h"
#include "form/Global.h"
#include "form/frmMain.h"

#include "common/Utility.h"
#include "dbforms/FormObject.h"
#include "dbforms/classFrxDocument.h"
#include "editor/shell/FileSizeList.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/core/HostPaths.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ModalRunner.h"

#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

namespace form {

namespace {

// The rows' pictures: a picture file, the database.
constexpr qint16 kPicture = 1;
constexpr qint16 kDatabasePicture = 7;

} // namespace

frmDocInfo::frmDocInfo(QWidget* parent)
    : editor::frmDocInfo(parent)
{
    // The label is made by the base window and found by its object name, so it must be looked up
    // before the next line renames it.
    lblInfo = findChild<QLabel*>(QStringLiteral("lblListObj"));
    lblInfo->setObjectName(QStringLiteral("lblInfo"));
    Files().setCounting(editor::FileSizeList::Counting::Slide);
}

// The list is cleared before the document is tested, so without an open form it ends up empty. The
// base folder is set before the first file is added.
void frmDocInfo::LoadForm()
{
    CenterOnScreen();
    editor::FileSizeList& files = Files();
    files.Clear();
    const auto& document = Program().Document;
    if (!document)
        return;
    const QString folder = document->Path();
    files.setBaseFolder(folder);
    txtWorkDir->setText(platform::ShownPath(folder));
    lblInfo->setText(Program().FormKind == 1 ? QStringLiteral("File collegati alla lista:")
                                             : QStringLiteral("File collegati alla tabella:"));
    // The first matching type decides, and objects of other types add no row. The extra tests on
    // kind or style skip objects that are not set to use a picture file.
    for (const auto& object : document->Doc()) {
        const QString index = QString::number(dbforms::FormObject::Index(*object));
        if (const auto* background = dynamic_cast<const model::classMxObjBackg*>(object.get())) {
            if (background->Autosize() <= 3)
                AddFileInList(background->FileName(), QStringLiteral("Sfondo"), kPicture);
        } else if (const auto* text = dynamic_cast<const model::classMxObjText*>(object.get())) {
            if (text->ObjType() == 5)
                AddFileInList(text->PictureFile(), QStringLiteral("Testo") + index, kPicture);
        } else if (const auto* shape = dynamic_cast<const model::classMxObjShape*>(object.get())) {
            if (shape->ObjType() == 3 && shape->BackStyle() == 5)
                AddFileInList(shape->PictureFile(), QStringLiteral("Figura") + index, kPicture);
        } else if (const auto* button = dynamic_cast<const model::classMxButton*>(object.get())) {
            AddFileInList(common::Utility::StripPath(button->UpImage()), QStringLiteral("Pulsante"), kPicture);
            AddFileInList(common::Utility::StripPath(button->DownImage()), QStringLiteral("Pulsante"), kPicture);
        }
    }
    // The database is looked for under the form's own file name with the extension changed to mdb,
    // so a form named Clienti lists Clienti.mdb.
    AddFileInList(common::Utility::ChangeExtension(common::Utility::StripPath(document->FileName()),
                                                   QStringLiteral("mdb")),
                  QStringLiteral("Database Dati"), kDatabasePicture);
    qint64 total = files.TotalBytes();
    // A form without a file on disk adds nothing. Otherwise its size is cut to whole thousands:
    // 2999 bytes add 2000, and with 5000 from the list the window shows 7 KB.
    if (platform::IsFile(document->FileName()))
        total += QFileInfo(platform::HostPath(document->FileName())).size() / 1000 * 1000;
    txtTotal->setText(QString::number(total / 1000) + QStringLiteral(" KB  "));
}

} // namespace form

namespace form::Global {

void ShowDocumentInfo()
{
    if (!Program().Document)
        return;
    // The window may be destroyed while the modal loop runs; QPointer then turns null and Unload
    // is skipped.
    QPointer<frmDocInfo> window = new frmDocInfo(Program().MainWindow());
    window->LoadForm();
    platform::RunModal(window);
    if (window)
        window->Unload();
}

} // namespace form::Global
