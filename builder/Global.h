#pragma once

#include <QString>
#include <memory>

namespace common {
class classRefCntArray;
} // namespace common

namespace model {
class classOvdDocument;
struct DocumentResult;
} // namespace model

// The package builder's procedures: the analysis of the chosen document or
// presentation (the list file beside it, the fonts, the linked documents),
// the export of archives and packages, and the CD autorun. They work on
// Program(): its package definition, wizard and export state.
namespace builder::Global {

using NameList = std::shared_ptr<common::classRefCntArray>;

// ---- analysis

// Reads an authoring document and collects its files and fonts, walking its
// nodes from node 1 through their jumps and analysing the documents its
// links reach (added to the wizard's linked documents). For the chosen file
// (DocFile) the list file is written and the fonts are offered. Null lists
// are made anew. False when the document cannot be read.
bool AnalyzeDocument(const QString& path, NameList fileList = nullptr, NameList fontList = nullptr);
// Reads a presentation and collects the files and fonts of its slides; the
// list file is written and the fonts are offered. A presentation has no
// linked documents.
void AnalyzePresentation(const QString& path);
// Writes the list file of the chosen file from the file list and offers the
// fonts of the font list on the wizard.
void WriteAnalysis(const QString& path, const NameList& fileList, const NameList& fontList);
// Walks node `node` and every node its jumps reach that has not been
// visited, depth first, on an explicit stack.
void AnalyzeNodeLinks(const std::shared_ptr<model::classOvdDocument>& document, const QString& mainFolder,
                      const NameList& fileList, const NameList& fontList, qint16 node);
// The files and fonts of a slide, made relative to the base folder.
void AnalyzeSlide(const QString& path, const QString& baseFolder, const NameList& fileList,
                  const NameList& fontList);
// The files and fonts of a form document and its database.
void AnalyzeFormDocument(const QString& path, const QString& baseFolder, const NameList& fileList,
                         const NameList& fontList);
// The fonts of a text file, as the rich-text control reads them.
void AnalyzeTextFonts(const QString& path, const NameList& fontList);

// The name a font use is recorded by: the face in proper case, followed for
// a bold or italic use by the style words of the registered variant.
QString FontStyleName(const QString& face, bool bold, bool italic);
// The file a value name of the fonts key names, "" when none.
QString FindFontFile(const QString& valueName);

// Rewrites the list file of DocFile with every file of its folder (and of
// its subfolders when Recurse is on). No symbolic link is followed.
void ListAllFolderFiles();
// The main folder's path relative to the common root of the list's entries,
// "" when they coincide.
QString CommonRootFolder(const QString& listFile);
// The non-empty lines of the list file.
qint32 CountListLines(const QString& listFile);

// The builder reads every document, slide and form quietly and says itself
// what it makes of one it cannot read: this text, and on a line of its own
// the reason the read gave (its message, naming the file). What the reading
// told on the way (internal errors of records) is in the error log only.
QString NotRead(const QString& text, const model::DocumentResult& result);

// The list file of a document: its name with the extension "lst".
QString ListFileOf(const QString& docFile);
// The folder the names of the chosen file are relative to.
QString MainFolder();

// ---- export

// Writes what the definition asks for (kinds 0 to 4); true when complete.
bool ExportDocument();
// The folder, beside the main document's HTML pages, of the pages of a
// linked document (a suite path): its file's name without the extension, or
// with "_2", "_3" ... after it for a second document of that name from
// another folder, in the order of the wizard's list. "" for a document not
// in that list when the list has documents, or for a name that cannot be a
// folder.
QString HtmlFolderOf(const QString& linkedDocument);
// The installer's background picture must fit on a floppy disk of a package
// with the player (kind 2): over 50 kilobytes it is refused with a message.
// True when it fits, or the kind or the file does not matter.
bool BackgroundFitsOnDisk(const QString& picture);
bool MakeArchive(const QString& listFile);
bool AddListedFiles(const QString& listFile);
bool CopyFontFiles();
bool CopyRuntimeFiles();
// The folder of the suite's prepared installation files (the installer
// "Setup.exe", its archives, and in "Autorun" the unpacker): "Setup" of the
// installation folder in an installed suite, else the installation set that
// the build writes into its folder ("dist\Setup"). The installation's
// "Setup" when neither holds the installer, so that a missing file is named
// where an installed suite keeps it. No final backslash.
QString SetupFilesFolder();
bool SavePackageDefinition();
bool CopyFileChecked(const QString& source, const QString& target, bool overwrite);
bool CopyDocumentFile(const QString& source, const QString& target);

// ---- CD autorun
bool MakeAutorun();

} // namespace builder::Global
