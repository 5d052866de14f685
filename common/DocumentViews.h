#pragma once

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

namespace common {

class AppContext;

// What the file dialog's previews and the printer see of slides, form
// documents, documents and the node on the stage. Drawing them takes the
// model and the stage viewers, which stand above this library, so the
// program installs an implementation at start-up (InstallDocumentViews, from
// the runtime's start); without one those previews show the empty panel and
// the printer finds no node to print.
//
// Nothing here changes the program's current folder or shows a window: the
// implementation draws off screen and hands pictures back.
class DocumentViews
{
public:
    virtual ~DocumentViews();

    enum class Outcome {
        Drawn,        // the picture is in `image`
        Unreadable,   // the file could not be read (the reader has shown its own message)
        NoBackground, // its first object is not its background
        Unavailable,  // this program cannot draw such files
    };
    struct Picture
    {
        Outcome outcome = Outcome::Unavailable;
        QImage image;
    };

    // A slide file drawn as the stage shows it without effects and without
    // sounds, its texts in the language given (a classCountry code). Its
    // relative file names resolve against baseFolder, and it reads files
    // from that folder's tree alone, whatever document is open (a name that
    // leads elsewhere is left out without a box). widthTwips above 0
    // scales the slide to that width (the scale is widthTwips divided by the
    // background's width); 0 draws it at scale 1, one pixel for each 15
    // twips of the background.
    virtual Picture DrawSlide(const QString& path, const QString& baseFolder, int language, int widthTwips) = 0;

    // A form document laid out in work mode 0 at the scale 0.9. Until form
    // documents can be drawn this gives Unavailable.
    virtual Picture DrawForm(const QString& path, const QString& baseFolder, int language);

    // The file of the background window of a document's first node.
    struct Background
    {
        enum class Outcome {
            Found,        // `file` holds its full path
            NotDocument,  // no identifier of a document this program opens
            Protected,    // the document asks for a password
            NoBackground, // no node, or the first node's first window is not its background
            Unreadable,   // a damaged record
        };
        Outcome outcome = Outcome::Unreadable;
        QString file;
    };
    // Reads only the head of the file: the identifier, the properties, the
    // first node and the file list. Every identifier that opening a document
    // accepts counts (player-only and version-4.5 documents too).
    virtual Background DocumentBackground(const QString& path) = 0;

    // One window of the node on the stage, as the print dialog lists it.
    struct NodeWindow
    {
        int id = 0;
        int winType = 0;      // its kind (common/WindowKinds.h)
        bool shown = false;   // its viewer is set and visible
        bool primary = false;
        QString fileName;     // full path
        QString kindCaption;  // the print dialog's name of its kind; "" for a kind it cannot print
    };
    // The windows of the current node in order; empty when no node is shown.
    virtual std::vector<NodeWindow> CurrentNodeWindows() = 0;
    // The picture the stage viewer shows now, at scale 1.
    virtual QImage StagePicture() = 0;
    // The folder of the open document without a final backslash, "" when
    // none is open.
    virtual QString DocumentFolder() = 0;
};

// Installs the program's implementation in its context (the runtime does so
// while the program starts); null removes it.
void InstallDocumentViews(AppContext& context, std::shared_ptr<DocumentViews> views);
// The implementation of the running program, or null when it has none.
DocumentViews* InstalledDocumentViews();

} // namespace common
