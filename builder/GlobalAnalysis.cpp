/*
 * Gathers the names of the files and fonts a chosen document needs, for its list file and the
 * wizard's font choice. AnalyzeDocument loads a document and hands two lists to a node walk, which
 * passes them on to the slide, form and text analyses and back to AnalyzeDocument for linked
 * documents. Only the call for SetupDef.DocFile goes on to WriteAnalysis. Names are made relative
 * to that document's folder, so DocFile must be set first. Other functions rebuild the list from
 * the folder's contents, or read it back to count entries and find the common root.
 */
#include "builder/Global.h"

#include "builder/BuilderProgram.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classRefCntArray.h"
#include "dbforms/FormObject.h"
#include "dbforms/classDataBase.h"
#include "model/DocumentWalk.h"
#include "model/LinkActions.h"
#include "model/ReadDocument45.h"
#include "model/WindowKinds.h"
#include "model/classFrxDocument.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxObjAnimation.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "model/classMxObjVideo.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinDatabase.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinText.h"
#include "model/classMxWindow.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"
#include "platform/core/UserPaths.h"
#include "platform/registry/FontFiles.h"
#include "platform/registry/RegistryReader.h"
#include "platform/richtext/ATX32.h"
#include "platform/ui/Events.h"
#include "platform/ui/Prompt.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <functional>
#include <vector>

namespace builder::Global {

using platform::MsgBox;
using platform::MsgButtons;
using platform::MsgIcon;

namespace {

const QChar kLf(10);

// Paths are compared without regard to case, as Windows treats them; the test for the chosen file
// and for linked documents already known both rest on this.
bool Same(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A file name joined to a folder; "" for a blank name.
QString Join(const QString& folder, const QString& name)
{
    if (name.trimmed().isEmpty())
        return QString();
    return folder + QLatin1Char('\\') + name;
}

void AddFile(const NameList& list, const QString& baseFolder, const QString& file)
{
    // Optional files arrive here as blank names, also from Join, so callers can pass each property
    // without testing it first.
    if (file.trimmed().isEmpty())
        return;
    list->AddItem(common::Utility::MakeRelativeName(baseFolder, file));
}

void AddFont(const NameList& list, const QString& face, bool bold, bool italic)
{
    // A blank face gives a blank entry here; Entries drops it before the wizard sees it.
    list->AddItem(FontStyleName(face, bold, italic));
}

// The non-blank entries of a name list, in order.
QStringList Entries(const common::classRefCntArray& list)
{
    QStringList names;
    for (int i = 0; i < list.Count(); ++i) {
        const QString name = list.GetItem(i);
        if (!name.trimmed().isEmpty())
            names.append(name);
    }
    return names;
}

// The lines of a list file; throws platform::Error when it cannot be read.
QStringList ReadListLines(const QString& listFile)
{
    QFile file(platform::HostPath(listFile));
    if (!file.open(QIODevice::ReadOnly)) {
        throw platform::Error(platform::ErrorNumber::FileNotFound, QStringLiteral("File non trovato"), listFile);
    }
    const QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        throw platform::Error(platform::ErrorNumber::DeviceIoError, file.errorString(), listFile);
    // Each line is written with a closing CR LF, so splitting "a\r\nb\r\n" gives "a", "b" and an
    // empty piece, which is dropped. An empty file likewise gives no lines. Blank lines in the
    // middle are kept and left to the caller.
    QStringList lines = platform::FromAnsi(bytes).split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

void WriteListFile(const QString& listFile, const QStringList& names)
{
    QByteArray bytes;
    // The closing CR LF after the last name too is what ReadListLines expects. Names are stored in
    // the ANSI code page, and the reader converts them back the same way.
    for (const QString& name : names)
        bytes += platform::ToAnsi(name) + "\r\n";
    platform::WriteFileAtomically(listFile, bytes);
}

void ReportListRead(const QString& listFile, const platform::Error& error)
{
    MsgBox(QStringLiteral("Errore nella lettura del file lista ") + platform::ShownPath(listFile) + QStringLiteral(". Errore ")
               + QString::number(error.number()) + QStringLiteral(" (") + error.description() + QStringLiteral(")."),
           MsgIcon::Critical);
}

} // namespace

void WriteAnalysis(const QString& path, const NameList& fileList, const NameList& fontList)
{
    const QString listFile = ListFileOf(path);
    if (common::Utility::MakeWritable(listFile)) {
        try {
            // The list is recorded as analysed only once the write has returned. If it throws, the
            // value AnalyzeDocument cleared at the start stays empty, and the export has no old
            // list to take up.
            WriteListFile(listFile, Entries(*fileList));
            Program().setAnalysedListFile(listFile);
        } catch (const platform::Error& error) {
            MsgBox(QStringLiteral("Errore nella creazione del file lista ") + platform::ShownPath(listFile) + QStringLiteral(". Errore ")
                       + QString::number(error.number()) + QStringLiteral(" (") + error.description()
                       + QStringLiteral(")."),
                   MsgIcon::Critical);
        }
    }
    // The fonts are offered even when the list file could not be written.
    for (const QString& font : Entries(*fontList))
        Program().Wizard().AddFontSel(font);
}

namespace {

// One step of a node's work: a link to follow by the link rule, or files
// and fonts to collect.
struct NodeStep
{
    // Exactly one of the two members is set: Run takes a null link to mean that collect must be
    // called.
    std::shared_ptr<model::classMxLink> link;
    std::function<void()> collect;
};

struct NodeFrame
{
    // Filled completely by Enter before the frame goes on the stack; afterwards only next changes.
    std::vector<NodeStep> steps;
    size_t next = 0;
};

// Walks the nodes of one loaded document. The lists are shared with the caller, so the walks of
// linked documents add to the same ones, while the visited marks stay with each document's own
// nodes.
class NodeWalk
{
public:
    NodeWalk(const std::shared_ptr<model::classOvdDocument>& document, const QString& mainFolder,
             const NameList& fileList, const NameList& fontList)
        : m_doc(document)
        , m_docFolder(document->Path())
        , m_mainFolder(mainFolder)
        , m_files(fileList)
        , m_fonts(fontList)
    {
    }

    // Depth first: a jump's node is walked whole before the rest of the
    // node that jumps to it, as a recursive walk would, but on a stack of
    // frames, so that long chains of nodes cannot exhaust the call stack.
    void Run(qint16 first)
    {
        std::vector<NodeFrame> stack;
        stack.push_back(Enter(first));
        while (!stack.empty()) {
            // Taken afresh on each pass, because push_back can move the frames and leave an older
            // reference dangling.
            NodeFrame& frame = stack.back();
            if (frame.next >= frame.steps.size()) {
                stack.pop_back();
                continue;
            }
            // The index moves on before the step runs, so a frame resumes after the jump that
            // interrupted it. If node 1 holds a file, a jump to node 5 and a second file, node 5
            // and all it leads to come before that second file.
            const NodeStep step = frame.steps[frame.next++];
            if (!step.link) {
                step.collect();
                continue;
            }
            const int jump = FollowLink(*step.link);
            if (jump > 0)
                stack.push_back(Enter(qint16(jump)));
        }
    }

private:
    void Add(const QString& file) { AddFile(m_files, m_mainFolder, file); }
    QString Joined(const QString& token) const { return Join(m_docFolder, token); }

    NodeFrame Enter(qint16 number)
    {
        const auto node = m_doc->Node(number);
        NodeFrame frame;
        // A missing node gives a frame without steps, which Run pops on its next pass.
        if (!node)
            return frame;
        WizardView& wizard = Program().Wizard();
        wizard.setProgressMsg(QStringLiteral("Analisi del file: ") + common::Utility::StripPath(m_doc->FileName()));
        const double nodeSlots = double(m_doc->Nodes().size());
        // The share is the node's number, not the count of nodes done: node 3 of 12 shows 25. As
        // the order follows the jumps, the bar can move backwards. The test on nodeSlots avoids a
        // division by zero.
        wizard.setProgress(int(platform::RoundHalfEven(nodeSlots > 0 ? number / nodeSlots * 100.0 : 0.0)));
        // Marked on entry, before its steps run, so that a jump back to this node, direct or
        // through others, finds it visited and the walk ends.
        node->setVisited(true);

        // Each link is a step of its own, followed where it stands among
        // the files of what holds it.
        struct Steps : model::NodeVisitor
        {
            // The visitor only records steps while VisitNode runs; nothing is added to the lists
            // until Run reaches them. That keeps files and links in the order in which the node
            // holds them.
            NodeWalk* walk;
            NodeFrame& frame;
            Steps(NodeWalk* self, NodeFrame& into) : walk(self), frame(into) {}
            void Collect(std::function<void()> collect) { frame.steps.push_back({nullptr, std::move(collect)}); }
            void Link(const std::shared_ptr<model::classMxLink>& link) override { frame.steps.push_back({link, {}}); }
            void Node(const std::shared_ptr<model::classMxNode>& node) override
            {
                // The closures outlive this visitor, which ends with Enter. They therefore capture
                // the walk pointer and a shared pointer to the object by value, never the visitor
                // itself or its frame reference.
                Collect([self = walk, node] { self->Add(node->SndFile()); });
            }
            void Window(const std::shared_ptr<model::classMxWindow>& window) override
            {
                Collect([self = walk, window] {
                    const QString file = window->FileName();
                    // The window's own file is listed first; a slide or form is then opened for
                    // the files it names in turn. The paths stay relative to the main folder, not
                    // to the slide's.
                    self->Add(file);
                    const QString extension = common::Utility::GetExtension(file);
                    if (extension == QLatin1String("ply"))
                        AnalyzeSlide(file, self->m_mainFolder, self->m_files, self->m_fonts);
                    else if (extension == QLatin1String("frt") || extension == QLatin1String("frl"))
                        AnalyzeFormDocument(file, self->m_mainFolder, self->m_files, self->m_fonts);
                });
                // A text's fonts are the package's too.
                if (window->WinType() == common::kWinTypeText)
                    Collect([self = walk, window] { AnalyzeTextFonts(window->FileName(), self->m_fonts); });
            }
            void Button(const std::shared_ptr<model::classMxButton>& button) override
            {
                Collect([self = walk, button] {
                    // Button images are added as the button gives them, without being joined to
                    // the document's folder as the file names in links are.
                    self->Add(button->UpImage());
                    self->Add(button->DownImage());
                    AddFont(self->m_fonts, button->FontName(), button->FontBold(), button->FontItalic());
                });
            }
        } steps(this, frame);
        model::VisitNode(node, steps);
        return frame;
    }

    // Collects what a link names; a jump to a node not yet visited gives
    // that node's number, else 0.
    int FollowLink(const model::classMxLink& link)
    {
        if (link.Action() == model::ActJumpToNode) {
            const double n = model::LinkData<model::ActJumpToNode>(link).Number("node");
            const double nodeSlots = double(m_doc->Nodes().size());
            // The number comes from link data as a double, so it must be whole and in range before
            // it is cast. With 12 slots, 3 is accepted, while 0, 3.5, 13 and a NaN all fall
            // through to 0, which Run takes as no jump.
            if (n >= 1 && n <= nodeSlots && n == std::floor(n)) {
                const auto node = m_doc->Node(int(n));
                if (node && !node->Visited())
                    return int(n);
            }
            return 0;
        }
        // Only files of the Document kind are analysed further; the others are just listed, joined
        // to this document's folder since links name them relative to it.
        for (const model::LinkFile& file : model::FilesOfLink(link)) {
            if (file.kind == model::LinkFileKind::Document)
                FollowDocument(file.name);
            else
                Add(Joined(file.name));
        }
        if (link.Action() == model::ActTextNote) {
            const model::LinkData<model::ActTextNote> note(link);
            // The note's flags are read as the player reads them: any
            // number but 0 is yes.
            AddFont(m_fonts, note["font"], note.Number("bold") != 0, note.Number("italic") != 0);
        } else if (link.Action() == model::ActSpeak) {
            // The walk only raises this flag and never clears it, so one speaking link in the
            // chosen document or a linked one is enough.
            Program().SetupDef.SpeakPresent = true;
        }
        return 0;
    }

    // A document another document's link opens: analysed into the same
    // lists once, unless it is the chosen file.
    void FollowDocument(const QString& name)
    {
        const QString path = common::Utility::NormalizePath(Joined(name));
        // The chosen file is not in the linked list, so it needs its own test; without it a link
        // back to it would start its analysis again.
        if (path.isEmpty() || Same(path, Program().SetupDef.DocFile))
            return;
        WizardView& wizard = Program().Wizard();
        for (const QString& known : wizard.LinkedDocAll()) {
            if (Same(known, path))
                return;
        }
        // Listed before it is analysed, so that two documents linking to each other stop at the
        // loop above instead of recursing without end. Unlike jumps between nodes, linked
        // documents do nest on the call stack, one level for each document in a chain.
        wizard.AddLinkedDoc(path);
        // A document that cannot be read is taken off the list again, so a later link to it will
        // try, and report, once more.
        if (!AnalyzeDocument(path, m_files, m_fonts))
            wizard.RemoveLinkedDoc(path);
    }

    std::shared_ptr<model::classOvdDocument> m_doc;
    QString m_docFolder;
    QString m_mainFolder;
    NameList m_files;
    NameList m_fonts;
};

// Lists one folder's files, then each of its subfolders the same way.
void ListFolder(const QString& hostFolder, bool recurse, const QString& mainFolder, QStringList& names)
{
    // Directories are read by host path, but the names put in the list are turned back into suite
    // paths first, since the main folder is one.
    const QDir dir(hostFolder);
    const QFileInfoList entries =
        dir.entryInfoList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks,
                          QDir::Name | QDir::IgnoreCase);
    // Subfolders are held back until the loop is done, so a folder's own files come first: a.txt
    // and z.txt precede anything in a subfolder named m.
    QStringList subfolders;
    for (const QFileInfo& entry : entries) {
        if (entry.isDir()) {
            if (recurse)
                subfolders.append(entry.absoluteFilePath());
        } else {
            names.append(common::Utility::MakeRelativeName(mainFolder, platform::SuitePath(entry.absoluteFilePath())));
        }
    }
    for (const QString& folder : subfolders)
        ListFolder(folder, recurse, mainFolder, names);
}

} // namespace

QString NotRead(const QString& text, const model::DocumentResult& result)
{
    return result.message.isEmpty() ? text : text + kLf + result.message;
}

QString ListFileOf(const QString& docFile)
{
    // Named after the document, and after its whole path so that two
    // documents of one name in two folders never share a list.
    const QString folder = Program().WorkFolder();
    if (folder.isEmpty() || docFile.isEmpty())
        return QString();
    // The path is trimmed and lower-cased before hashing, so spellings that differ only in case
    // get the same 12-digit prefix. Corso.ovd in two folders gives two prefixes, each followed by
    // "-Corso.lst". The part after the dash keeps the caller's spelling.
    const QByteArray key = QCryptographicHash::hash(docFile.trimmed().toLower().toUtf8(), QCryptographicHash::Sha1);
    return folder + QLatin1Char('\\') + QString::fromLatin1(key.toHex().left(12)) + QLatin1Char('-')
           + common::Utility::StripPath(common::Utility::ChangeExtension(docFile, QStringLiteral("lst")));
}

QString MainFolder()
{
    return common::Utility::GetPath(Program().SetupDef.DocFile);
}

bool AnalyzeDocument(const QString& path, NameList fileList, NameList fontList)
{
    // This one test separates the outer call from those made for linked documents: only the chosen
    // file resets the recorded list and, at the end, writes it.
    const bool chosen = Same(path, Program().SetupDef.DocFile);
    if (chosen)
        Program().setAnalysedListFile(QString());
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(path);
    Program().Wizard().setProgressMsg(QStringLiteral("Lettura del file: ") + platform::ShownPath(path));
    const model::LoadResult loaded = document->LoadQuietly();
    model::modOvdConversion::TellNotice(loaded.notice);
    // Nothing has been added to the lists at this point, so a failed linked document leaves no
    // entry behind when FollowDocument drops it.
    if (!loaded.Done()) {
        MsgBox(NotRead(platform::ShownPath(path) + kLf + QStringLiteral("Non è possibile leggere il file. Il documento non verrà analizzato."),
                       loaded),
               MsgIcon::Critical);
        return false;
    }
    if (!fileList)
        fileList = std::make_shared<common::classRefCntArray>();
    if (!fontList)
        fontList = std::make_shared<common::classRefCntArray>();

    // Always the chosen document's folder, even while a linked document from elsewhere is
    // analysed, because entries in one shared list need one common base.
    const QString mainFolder = MainFolder();
    AddFile(fileList, mainFolder, path);
    // Companion files with the document's name and one of these extensions are listed only if they
    // exist.
    for (const char* side : {"ovf", "ovt"}) {
        const QString sideList = common::Utility::ChangeExtension(path, QLatin1String(side));
        if (common::Utility::FileExists(sideList))
            AddFile(fileList, mainFolder, sideList);
    }
    if (const auto& properties = document->Prop()) {
        if (const auto& track = properties->SoundTrack()) {
            // The sound track has four places; an unused one gives a blank name, which Join and
            // AddFile let through as nothing.
            for (int i = 0; i < 4; ++i)
                AddFile(fileList, mainFolder, Join(document->Path(), track->GetFileName(i)));
        }
        AddFile(fileList, mainFolder, properties->ButtonPointer());
        AddFile(fileList, mainFolder, properties->DefaultPointer());
        AddFile(fileList, mainFolder, properties->OnClickSound());
    }

    // Nodes that no chain of jumps from node 1 reaches are not walked, so what only they use is
    // not collected.
    AnalyzeNodeLinks(document, mainFolder, fileList, fontList, 1);
    // A linked document's finds already lie in the caller's lists. The chosen file gets here after
    // all nested analyses have returned, so its lists are complete when written.
    if (!chosen)
        return true;
    WriteAnalysis(path, fileList, fontList);
    return true;
}

void AnalyzeNodeLinks(const std::shared_ptr<model::classOvdDocument>& document, const QString& mainFolder,
                      const NameList& fileList, const NameList& fontList, qint16 node)
{
    // Checked here because Run would walk an absent first node silently; the document pointer must
    // be valid before NodeWalk's constructor asks it for its path.
    if (!document || !document->Node(node))
        return;
    NodeWalk(document, mainFolder, fileList, fontList).Run(node);
}

void AnalyzeSlide(const QString& path, const QString& baseFolder, const NameList& fileList,
                  const NameList& fontList)
{
    if (!common::Utility::FileExists(path)) {
        MsgBox(platform::ShownPath(path) + kLf + QStringLiteral("Non è possibile trovare il file. La diapositiva non verrà analizzata."),
               MsgIcon::Critical);
        return;
    }
    model::classPlyDocument slide;
    slide.setFileName(path);
    if (const model::LoadResult loaded = slide.LoadQuietly(); !loaded.Done()) {
        // A failed load is reported only if it left a message; either way the slide adds nothing
        // beyond its own name, which the caller has listed.
        if (!loaded.message.isEmpty())
            MsgBox(loaded.message, loaded.icon);
        return;
    }
    const QString folder = slide.Path();
    auto add = [&](const QString& name) { AddFile(fileList, baseFolder, Join(folder, name)); };

    // Slide objects are numbered from 1, so the loop includes Count().
    for (int i = 1; i <= slide.Count(); ++i) {
        const auto object = slide.Item(i);
        if (!object)
            continue;
        // Read once for all kinds of object. Kinds 5 to 7 and 9 add it only when the cast
        // succeeds, the other listed kinds in any case, and an unknown kind adds neither sound nor
        // picture.
        const QString sound = object->FXSound().SndFile();
        switch (object->ObjType()) {
        case 1:
            if (const auto background = std::dynamic_pointer_cast<model::classMxObjBackg>(object))
                add(background->FileName());
            add(sound);
            break;
        case 2:
            if (const auto image = std::dynamic_pointer_cast<model::classMxObjImage>(object))
                add(image->FileName());
            add(sound);
            break;
        case 3:
            if (const auto shape = std::dynamic_pointer_cast<model::classMxObjShape>(object))
                add(shape->PictureFile());
            add(sound);
            break;
        case 4:
            add(sound);
            break;
        case 5:
        case 6:
        case 7:
            if (const auto text = std::dynamic_pointer_cast<model::classMxObjText>(object)) {
                // Kind 7 takes its picture from the move effect, the other two text kinds from the
                // object itself.
                add(object->ObjType() == 7 ? text->MoveEffect().PictureFile() : text->PictureFile());
                add(sound);
                AddFont(fontList, text->FontName(), text->FontBold(), text->FontItalic());
            }
            break;
        case 8:
            if (const auto animation = std::dynamic_pointer_cast<model::classMxObjAnimation>(object)) {
                // The frame list can be null, which is different from a list without frames, so it
                // is tested before the loop.
                if (animation->FrameList()) {
                    for (const QString& frame : *animation->FrameList())
                        add(frame);
                }
            }
            add(sound);
            break;
        case 9:
            if (const auto video = std::dynamic_pointer_cast<model::classMxObjVideo>(object)) {
                add(video->FileName());
                add(sound);
                // The companion bitmap's name is derived from the movie's full path. It is thus
                // already complete and goes to AddFile directly, as the add helper would put the
                // slide's folder in front a second time.
                const QString movie = Join(folder, video->FileName());
                if (!movie.isEmpty())
                    AddFile(fileList, baseFolder, common::Utility::TempBitmapName(movie));
            }
            break;
        default:
            break;
        }
    }

    auto& dragDrop = slide.DragDropProp();
    for (int i = 0; i < 3; ++i) {
        // The index chooses which of the three positions the two sound getters read, so it must be
        // set before them. The completion sound belongs to the whole slide and is added once after
        // the loop.
        dragDrop.setIndex(i);
        add(dragDrop.CorrectPosSound());
        add(dragDrop.NotCorrectPosSound());
    }
    add(dragDrop.CoposeCompleteSound());
}

void AnalyzeFormDocument(const QString& path, const QString& baseFolder, const NameList& fileList,
                         const NameList& fontList)
{
    if (!common::Utility::FileExists(path)) {
        MsgBox(platform::ShownPath(path) + kLf + QStringLiteral("Non è possibile trovare il file. Il database non verrà analizzato."),
               MsgIcon::Critical);
        return;
    }
    const auto form = model::classFrxDocument::Create();
    if (!form)
        return;
    form->setFileName(path);
    // A form that cannot be loaded is left without a message from this function, unlike a missing
    // file above.
    if (!form->Load())
        return;
    const QString folder = form->Path();
    auto add = [&](const QString& file) { AddFile(fileList, baseFolder, file); };

    for (const auto& object : form->Doc()) {
        if (!object)
            continue;
        // Four kinds of object contribute: backgrounds, shapes and texts with names joined to the
        // form's folder, and buttons with their image names as they stand.
        switch (dbforms::FormObject::ObjType(*object)) {
        case 1:
            if (const auto background = std::dynamic_pointer_cast<model::classMxObjBackg>(object))
                add(Join(folder, background->FileName()));
            break;
        case 3:
            if (const auto shape = std::dynamic_pointer_cast<model::classMxObjShape>(object))
                add(Join(folder, shape->PictureFile()));
            break;
        case 5:
            if (const auto text = std::dynamic_pointer_cast<model::classMxObjText>(object)) {
                add(Join(folder, text->PictureFile()));
                AddFont(fontList, text->FontName(), text->FontBold(), text->FontItalic());
            }
            break;
        case 15:
            if (const auto button = std::dynamic_pointer_cast<model::classMxButton>(object)) {
                add(button->UpImage());
                add(button->DownImage());
                AddFont(fontList, button->FontName(), button->FontBold(), button->FontItalic());
            }
            break;
        default:
            break;
        }
    }
    // Whatever folder a database name carries is replaced by the form's own: D:\dati\clienti.mdb,
    // used by a form in C:\Corso, is listed from C:\Corso\clienti.mdb.
    for (const QString& database : dbforms::classDataBase::FilesOf(path))
        add(Join(folder, common::Utility::StripPath(database)));
}

void AnalyzeTextFonts(const QString& path, const NameList& fontList)
{
    const QString extension = common::Utility::GetExtension(path);
    platform::richtext::ATX32 text;
    // The type follows from the extension alone, 2 for atx, 3 for rtf and 0 for anything else, and
    // is set before LoadFile reads the text.
    text.setTextFileType(extension == QLatin1String("atx") ? 2 : extension == QLatin1String("rtf") ? 3 : 0);
    text.setFileName(path);
    text.Method(125);
    try {
        text.LoadFile();
    } catch (const platform::Error&) {
        return; // an unreadable text brings no fonts
    }
    // The format table from its first entry; the walk ends when advancing
    // no longer moves the index.
    text.setFormatIndex(0);
    // The end is found by trying: with entries 0 to 2, asking for 3 leaves the index at 2 and the
    // loop stops. Each entry is recorded before the advance, so the last one is not missed.
    for (;;) {
        AddFont(fontList, text.FormatFontName(), text.FormatBold() != 0, text.FormatItalic() != 0);
        const int index = text.FormatIndex();
        text.setFormatIndex(index + 1);
        if (text.FormatIndex() == index)
            break;
    }
}

QString FontStyleName(const QString& face, bool bold, bool italic)
{
    // Runs of blanks collapse and each word is recased, so " dejaVu  SANS" becomes "Dejavu Sans".
    // Uses of one face under different spellings thus lead to the same name.
    QStringList words = face.trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (QString& word : words)
        word = word.left(1).toUpper() + word.mid(1).toLower();
    const QString proper = words.join(QLatin1Char(' '));
    if (proper.isEmpty())
        return proper;

    // Builds a variant name with only the styles in use. For Arial in bold italic the candidates
    // are "Arial Grassetto Corsivo", "Arial Corsivo Grassetto", "Arial Bold Italic" and "Arial
    // Italic Bold", so Italian names win over English ones. With one style on, both orders give
    // the same name.
    auto styled = [&](const char* first, bool firstOn, const char* second, bool secondOn) {
        QString name = proper;
        if (firstOn)
            name += QLatin1Char(' ') + QLatin1String(first);
        if (secondOn)
            name += QLatin1Char(' ') + QLatin1String(second);
        return name;
    };
    // A plain face is looked for by its own name: the key's spelling of it
    // ("DejaVu Sans") names it, as it names its bold and italic variants.
    const QStringList candidates = !bold && !italic ? QStringList{proper}
                                                    : QStringList{
                                                          styled("Grassetto", bold, "Corsivo", italic),
                                                          styled("Corsivo", italic, "Grassetto", bold),
                                                          styled("Bold", bold, "Italic", italic),
                                                          styled("Italic", italic, "Bold", bold),
                                                      };
    const QLatin1String trueType(" (TrueType)");
    for (const QString& candidate : candidates) {
        // A candidate counts only if the fonts key gives a file for it; the first that does ends
        // the search.
        if (FindFontFile(candidate + trueType).isEmpty())
            continue;
        // Recorded as the key spells the variant it found.
        QString registered = platform::registry::RegisteredFontValueName(candidate + trueType);
        // The suffix belongs to the registry value, not to the font, so "Arial Bold (TrueType)" is
        // recorded as "Arial Bold". Should no registered spelling come back, the candidate itself
        // is used.
        if (registered.endsWith(trueType, Qt::CaseInsensitive))
            registered.chop(trueType.size());
        return registered.isEmpty() ? candidate : registered;
    }
    // With no registered variant the use is recorded under the plain face, and the bold or italic
    // style is no longer visible in the name.
    return proper;
}

QString FindFontFile(const QString& valueName)
{
    // The value name must match the registry's in full, which is why FontStyleName adds the "
    // (TrueType)" suffix before calling.
    QString data = common::Utility::ReadRegistryValue(QStringLiteral("HKEY_LOCAL_MACHINE"),
                                                      platform::registry::FontsKey(), valueName);
    return common::Utility::TrimNulls(data);
}

void ListAllFolderFiles()
{
    const QString listFile = ListFileOf(Program().SetupDef.DocFile);
    try {
        QStringList names;
        // The names replace those of the analysis in the same list file, since both take its path
        // from ListFileOf with DocFile.
        ListFolder(platform::HostPath(MainFolder()), Program().SetupDef.Recurse, MainFolder(), names);
        WriteListFile(listFile, names);
    } catch (const platform::Error& error) {
        MsgBox(QStringLiteral("Errore nella creazione del file lista ") + platform::ShownPath(listFile) + QStringLiteral(". Errore ")
                   + QString::number(error.number()) + QStringLiteral(" (") + error.description()
                   + QStringLiteral(")."),
               MsgIcon::Critical);
    }
}

QString CommonRootFolder(const QString& listFile)
{
    int depth = 0;
    try {
        for (const QString& line : ReadListLines(listFile)) {
            // Counts the steps upward in one entry; the deepest entry decides. From
            // C:\Corsi\Storia\Testi, the entry ..\..\img\a.bmp gives 2, so the root is C:\Corsi
            // and the result is "Storia\Testi".
            int count = 0;
            for (qsizetype at = line.indexOf(QLatin1String("..\\")); at >= 0;
                 at = line.indexOf(QLatin1String("..\\"), at + 3))
                ++count;
            depth = std::max(depth, count);
        }
    } catch (const platform::Error& error) {
        ReportListRead(listFile, error);
    }
    // The root is `depth` folders above the main folder, never above its drive.
    const QStringList parts = MainFolder().split(QLatin1Char('\\'), Qt::SkipEmptyParts);
    // One part is held back for the drive: the four parts of that example allow at most 3 steps.
    // An empty main folder makes this -1, and an unreadable list leaves depth at 0; both return an
    // empty string.
    const int up = std::min(depth, int(parts.size()) - 1);
    if (up <= 0)
        return QString();
    return parts.mid(parts.size() - up).join(QLatin1Char('\\'));
}

qint32 CountListLines(const QString& listFile)
{
    // Stays 0 when the list cannot be read, after the message, so the caller cannot tell that case
    // from an empty list by the number.
    qint32 count = 0;
    try {
        for (const QString& line : ReadListLines(listFile)) {
            if (!line.isEmpty())
                ++count;
        }
    } catch (const platform::Error& error) {
        ReportListRead(listFile, error);
    }
    return count;
}

} // namespace builder::Global
