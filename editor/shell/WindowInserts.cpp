/*
 * Asks the user which file to insert into a document and copies chosen files into folders. AskFile
 * builds its dialog from the Question that QuestionOf returns for the kind, and reports in collect
 * whether the file has to be copied. It copies nothing itself: that is a separate call to
 * CollectIntoDocument or CollectUnderFreeName. No state is kept between calls; what they need
 * comes from the arguments and from the document open at that moment.
 */
#include "editor/shell/WindowInserts.h"

#include "runtime/DocumentFiles.h"
#include "runtime/RuntimeServices.h"

#include "common/AppContext.h"
#include "common/FileKinds.h"
#include "common/Utility.h"
#include "common/classFileDialog.h"
#include "model/classOvdDocument.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/Prompt.h"

#include <QFile>

namespace editor {

// The sizes are compared first, so files of different length are told apart without being opened.
// A file that cannot be opened counts as different, which makes CollectUnderFreeName go on to
// another name instead of reusing it.
bool WindowInserts::SameBytes(const QString& first, const QString& second)
{
    if (platform::FileSize(first) != platform::FileSize(second))
        return false;
    QFile a(platform::HostPath(first));
    QFile b(platform::HostPath(second));
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    // Both files are read in step, 65536 bytes at a time, so large files are never held in memory
    // whole.
    while (!a.atEnd()) {
        if (a.read(1 << 16) != b.read(1 << 16))
            return false;
    }
    // The end of the first file is not enough: the second must end there too, in case a length
    // changed after the sizes were compared.
    return b.atEnd();
}

namespace {

QStringList ImageTypes()
{
    return common::PictureFileTypes() + common::FurtherPictureFileTypes();
}

} // namespace

// The braces fill Question in the order title, types, preview, copyOffered. Background and
// Database are the two kinds without the copy box, so for them AskFile decides by where the file
// lies.
WindowInserts::Question WindowInserts::QuestionOf(Kind kind)
{
    switch (kind) {
    case Kind::Background: {
        QStringList types = {QStringLiteral("Diapositiva Show (*.ply)|*.ply|"),
                             QStringLiteral("Tutti i file |*.ply;*.bmp;*.dib;*.jif;*.jpg;*.Kqp;*.pcx;*.png;*.rle;"
                                            "*.tga;*.tif;*.wmf;*.wpg")};
        // The first entry of the shared picture list is skipped, so after the two filters above
        // the list goes on with that list's second entry.
        types += common::PictureFileTypes().mid(1);
        return {QStringLiteral("Scegli l'immagine da inserire"), types, 1, false};
    }
    case Kind::Image:
        return {QStringLiteral("Scegli l'immagine da visualizzare"), ImageTypes(), 1, true};
    case Kind::Text:
        return {QStringLiteral("Scegli il testo da inserire nel nodo"),
                {QStringLiteral("Tutti i file|*.atx;*.rtf;*.txt"), QStringLiteral("Testo Brevano Text (*.atx)|*.atx"),
                 QStringLiteral("Rich Text Format (*.rtf)|*.rtf"), QStringLiteral("Solo testo (*.txt)|*.txt")},
                2,
                true};
    case Kind::Movie:
        return {QStringLiteral("Scegli il video da inserire nel nodo"), common::VideoFileTypes(), 0, true};
    case Kind::Ole:
        return {QStringLiteral("Scegli un file da inserire come oggetto OLE"),
                {QStringLiteral("Tutti i file (*.*)|*.*"), QStringLiteral("File Oggetti OLE (*.ole)|*.ole")},
                0,
                true};
    case Kind::Database:
        return {QStringLiteral("Scegli il database da inserire"),
                {QStringLiteral("Tutti i file|*.frt;*.frl"), QStringLiteral("Tabella Form (*.frt)|*.frt"),
                 QStringLiteral("Lista Form (*.frl)|*.frl")},
                1,
                false};
    case Kind::Internet:
        return {QStringLiteral("Scegli il file HTML da inserire"),
                {QStringLiteral("File HTML (*.htm;*.html)|*.htm;*.html|"), QStringLiteral("Tutti i file|*.*|")},
                0,
                true};
    case Kind::NodeSound:
        return {QStringLiteral("Scegli il suono da inserire nel nodo"),
                {QStringLiteral("Tutti i file|*.mid;*.rmi;*.wav|"), QStringLiteral("Sequencer Midi (*.mid;*.rmi)|*.mid|"),
                 QStringLiteral("File Audio (*.wav)|*.wav|")},
                4,
                true};
    }
    // Reached just for a value outside the enumeration: a question with no title, no filters and
    // no copy box.
    return {};
}

// The outputs count only after True. A cancelled dialog leaves file as the caller passed it, while
// a confirmed one with an empty name gives False although file and collect have been set by then.
bool WindowInserts::AskFile(Kind kind, QString& file, bool& collect)
{
    collect = false;
    if (!common::App().variant().editsDocuments)
        return false;
    const Question question = QuestionOf(kind);
    common::classFileDialog dialog;
    dialog.setTitle(question.title);
    dialog.setFileName(QString());
    for (const QString& type : question.types)
        dialog.AddFileType(type);
    dialog.setPreviewControlType(question.preview);
    dialog.setCollectFileEnabled(question.copyOffered);
    // Every kind opens in the document's folder; without the box the folder
    // rule is lifted, and a file from outside is brought in below.
    const auto document = runtime::Document();
    dialog.setDocPath(common::Utility::SetBackslash(document ? document->Path() : QString(), false));
    dialog.ShowDialog(0);
    if (!dialog.Modified())
        return false;
    file = dialog.FileName();
    if (question.copyOffered) {
        // With the box shown the tick alone decides, so a file outside the document's folder may
        // stay where it is.
        collect = dialog.CollectFile();
    } else {
        // Without the box the file is taken where it lies, unless the
        // document could not name it there: then it is brought in.
        collect = LiesOutside(file, document ? document->Path() : QString());
    }
    return !file.isEmpty();
}

// Without a folder there is nothing to lie outside of. AskFile therefore leaves collect false for
// the kinds without the box when no document is open or its path is empty.
bool WindowInserts::LiesOutside(const QString& file, const QString& folder)
{
    return !folder.isEmpty()
           && runtime::DocumentFiles::Locate(file, folder)
                  == runtime::DocumentFiles::Place::Outside;
}

// Without a document, or with one that has no path, the result is the same empty string as after a
// failed copy; the caller cannot tell these cases apart.
QString WindowInserts::CollectIntoDocument(const QString& file)
{
    const auto document = runtime::Document();
    const QString folder = document ? document->Path() : QString();
    if (folder.isEmpty() || !common::Utility::CopyIntoFolder(file, folder))
        return QString();
    return common::Utility::SetBackslash(folder, false) + common::Utility::StripPath(file);
}

void WindowInserts::TellCopyFailed(const QString& file, const QString& folder, const platform::Error& error,
                                   const QString& after)
{
    // QChar(10) is the line break. The file, the folder and the error each get a line, and after
    // adds a fourth only when it is not empty.
    platform::MsgBox(QStringLiteral("Non è stato possibile copiare il file ") + platform::ShownPath(file) + QChar(10)
                         + QStringLiteral("nella cartella ") + platform::ShownPath(folder) + QChar(10)
                         + QStringLiteral("Errore ") + QString::number(error.number()) + QStringLiteral(" (")
                         + error.description() + QStringLiteral(").")
                         + (after.isEmpty() ? QString() : QChar(10) + after),
                     platform::MsgIcon::Critical);
}

// No existing file is replaced. If photo.jpg is taken by a different picture and photo_2.jpg is
// free, the copy becomes photo_2.jpg; a second call with the same file finds that copy equal and
// returns it with copied left false.
QString WindowInserts::CollectUnderFreeName(const QString& file, const QString& folder, bool* copied)
{
    if (copied)
        *copied = false;
    const QString name = common::Utility::StripPath(file);
    // The number goes before the extension, whatever its length.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    // A dot in first place does not start an extension: ".notes" is all stem and becomes
    // ".notes_2". With several dots the last one counts, so "a.tar.gz" becomes "a.tar_2.gz".
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    const QString into = common::Utility::SetBackslash(folder, false);
    try {
        for (int number = 1;; ++number) {
            const QString target =
                into + (number == 1 ? name : stem + QLatin1Char('_') + QString::number(number) + extension);
            // A folder of that name blocks the target as well. It is then passed over, because
            // only files are compared below.
            if (!platform::IsFile(target) && !platform::IsFolder(target)) {
                platform::CopyFile(file, target);
                // Set after the copy has returned, so a copy that throws leaves it false.
                if (copied)
                    *copied = true;
                return target;
            }
            if (platform::IsFile(target) && SameBytes(file, target))
                return target;
        }
    } catch (const platform::Error& error) {
        TellCopyFailed(file, folder, error);
        return QString();
    }
}

} // namespace editor
