// Keeping a document self-contained: the files a slide or a form uses come
// along when it is copied into the document's folder, and any file can become
// an OLE object file.
#include "editor/shell/Global.h"
#include "editor/shell/SlideFiles.h"

#include "runtime/RuntimeServices.h"

#include "common/Utility.h"
#include "dbforms/FormObject.h"
#include "dbforms/classDataBase.h"
#include "model/classDragDropProp.h"
#include "model/classFXSound.h"
#include "model/classFrxDocument.h"
#include "model/classMovement.h"
#include "model/classMxButton.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"
#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/ui/Prompt.h"

#include <QFile>

namespace editor::Global {

namespace {

// Object kinds as dbforms::FormObject::ObjType answers them. FormFileNames compares against all
// four, whatever Slide or Form in the names suggests.
constexpr qint32 kSlideBackground = 1;
constexpr qint32 kSlideShape = 3;
constexpr qint32 kSlideText = 5;
constexpr qint32 kFormButton = 15;

// Empty when no document is open or it has no path yet; the callers take that as having no folder
// to copy into.
QString DocumentFolder()
{
    const auto document = runtime::Document();
    return document ? document->Path() : QString();
}

// Copies a name relative to the source folder into the document's folder.
void CollectFrom(const QString& sourceFolder, const QString& name)
{
    const QString folder = DocumentFolder();
    // An empty name would turn the source path into the folder itself, so it is dropped before the
    // paths are joined.
    if (name.isEmpty() || folder.isEmpty())
        return;
    common::Utility::CopyIntoFolder(common::Utility::SetBackslash(sourceFolder, false) + name, folder);
}

} // namespace

// Loads the slide into a local object and gathers the names it refers to. Another extension or a
// failed load gives an empty list, which the caller cannot tell from a slide that uses no files.
QStringList SlideFileNames(const QString& fileName)
{
    QStringList names;
    if (common::Utility::GetExtension(fileName).compare(QLatin1String("ply"), Qt::CaseInsensitive) != 0)
        return names;
    model::classPlyDocument slide;
    slide.setFileName(fileName);
    if (!slide.Load())
        return names;
    for (const auto& object : slide.Doc()) {
        if (!object)
            continue;
        names += SlideObjectFiles(*object, true);
        names << object->FXSound().SndFile();
    }
    model::classDragDropProp& dragDrop = slide.DragDropProp();
    names << dragDrop.CoposeCompleteSound();
    // setIndex chooses which of three entries the two sound getters read, so it must come before
    // them. The loop adds up to six names to the completion sound taken above. The slide is local,
    // so moving its index disturbs no one else.
    for (int index = 0; index <= 2; ++index) {
        dragDrop.setIndex(index);
        names << dragDrop.CorrectPosSound() << dragDrop.NotCorrectPosSound();
    }
    // Unused settings leave empty names behind, which go here. Duplicates stay, so a file used
    // twice is handed to the copy twice.
    names.removeAll(QString());
    return names;
}

// Gathers names from the form's objects and then from its databases. The extension is not checked,
// and the databases are asked for by file name, so they are listed even when the form itself does
// not load.
QStringList FormFileNames(const QString& fileName)
{
    QStringList names;
    if (const auto form = model::classFrxDocument::Create()) {
        form->setFileName(fileName);
        if (form->Load()) {
            for (const auto& object : form->Doc()) {
                if (!object)
                    continue;
                // The kind picks the branch and the cast confirms the class; an object where the
                // two disagree adds nothing.
                const qint32 kind = dbforms::FormObject::ObjType(*object);
                if (kind == kSlideBackground) {
                    if (const auto* background = dynamic_cast<const model::classMxObjBackg*>(object.get()))
                        names << background->FileName();
                } else if (kind == kSlideText) {
                    if (const auto* text = dynamic_cast<const model::classMxObjText*>(object.get()))
                        names << text->PictureFile();
                } else if (kind == kSlideShape) {
                    if (const auto* shape = dynamic_cast<const model::classMxObjShape*>(object.get()))
                        names << shape->PictureFile();
                } else if (kind == kFormButton) {
                    if (const auto* button = dynamic_cast<const model::classMxButton*>(object.get())) {
                        // Button images are cut to their bare names, so CollectFormFiles looks for
                        // them beside the form: "C:\Img\Su.bmp" becomes "Su.bmp" in the form's own
                        // folder. Background, text and shape pictures keep their names as stored.
                        names << common::Utility::StripPath(button->UpImage())
                              << common::Utility::StripPath(button->DownImage());
                    }
                }
            }
        }
    }
    for (const QString& database : dbforms::classDataBase::FilesOf(fileName))
        names << common::Utility::StripPath(database);
    names.removeAll(QString());
    return names;
}

// The names are resolved against the slide's own folder. Only the files it uses are copied here,
// not the slide itself.
void CollectSlideFiles(const QString& fileName)
{
    const QString folder = common::Utility::GetPath(fileName);
    for (const QString& name : SlideFileNames(fileName))
        CollectFrom(folder, name);
}

void CollectFormFiles(const QString& fileName)
{
    const QString folder = common::Utility::GetPath(fileName);
    for (const QString& name : FormFileNames(fileName))
        CollectFrom(folder, name);
}

// Wraps a file as an embedded object in rich text and writes that under the extension "ole". False
// means that reading or writing failed, with the user told, or that the user refused to replace a
// file. oleFile may be null and is set only on success.
bool MakeOleFile(const QString& fileName, bool collect, QString* oleFile)
{
    // An object file is accepted by its extension alone: it is neither read nor copied, whatever
    // collect says.
    if (common::Utility::GetExtension(fileName).compare(QLatin1String("ole"), Qt::CaseInsensitive) == 0) {
        if (oleFile)
            *oleFile = fileName;
        return true;
    }
    platform::richtext::EmbeddedObject object;
    object.name = common::Utility::StripPath(fileName);
    try {
        // The object is kept inside a rich text: no larger than a text can be.
        object.bytes = platform::ReadWholeFile(fileName, platform::FileLimit::Text);
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Impossibile leggere il file da inserire come oggetto:") + QChar(10)
                             + platform::ShownPath(fileName)
                             + QChar(10) + error.description(),
                         platform::MsgIcon::Exclamation);
        return false;
    }

    // The result lies beside the source unless it is collected. "C:\Src\Foto.bmp" gives
    // "C:\Src\Foto.ole", or "C:\Doc\Foto.ole" when collected into a document in "C:\Doc". With no
    // document folder the first name stands.
    QString target = common::Utility::ChangeExtension(fileName, QStringLiteral("ole"));
    if (collect) {
        const QString folder = DocumentFolder();
        if (!folder.isEmpty())
            target = common::Utility::SetBackslash(folder, false) + common::Utility::StripPath(target);
    }
    // Built before the target is looked at, because the comparison below needs the exact bytes
    // that would be written.
    const QByteArray content = object.Rtf();
    if (common::Utility::FileExists(target)) {
        bool same = false;
        try {
            // The new content's size is the reading limit, as a longer file cannot be equal. With
            // 5000 bytes to write, a target of many megabytes fails the read and counts as
            // different.
            same = platform::ReadWholeFile(target, content.size()) == content;
        } catch (const platform::Error&) {
            // Larger, or unreadable: not the same.
        }
        // The question comes only when the contents differ; an identical target is written again
        // without asking. Any answer but Yes leaves the existing file and oleFile untouched.
        if (!same
            && platform::MsgBox(QStringLiteral("Il file ") + common::Utility::StripPath(target)
                                    + QStringLiteral(" esiste già con un contenuto diverso. Vuoi sostituirlo ?"),
                                platform::MsgIcon::Question, platform::MsgButtons::YesNo)
                   != platform::MsgResult::Yes)
            return false;
    }
    try {
        platform::WriteFileAtomically(target, content);
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Impossibile scrivere il file ") + platform::ShownPath(target) + QChar(10)
                             + error.description(),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    // Set after the write has succeeded, so a caller is not handed the name of a file that could
    // not be written.
    if (oleFile)
        *oleFile = target;
    return true;
}

} // namespace editor::Global
