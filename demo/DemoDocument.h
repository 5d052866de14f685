#pragma once

#include <QString>

#include <memory>

namespace model {
class classMxNode;
class classOvdDocument;
} // namespace model

namespace demo {

namespace layout {
struct Node;
} // namespace layout

// Writes the demonstration document into a folder through the model's own
// writers: the ".ovd" with its name lists, one slide and picture per node,
// the sounds, the text, the landscape, the movie and the navigation path.
// The program must have been started (model::StartProgram) first.
class DemoDocument
{
public:
    // folder: a host folder, made when missing. video: the host file the
    // movie window shows, copied in beside the document.
    DemoDocument(const QString& folder, const QString& video);

    // Throws platform::Error when a file cannot be written.
    void Write();

    // The suite path of the document file.
    QString DocumentFile() const;

    // The small video of the source tree that the movie window shows unless
    // another is given (a host path).
    static QString DefaultVideo();

private:
    QString Suite(const QString& name) const;
    void WriteMedia() const;
    void WriteText() const;
    void WriteSlide(const layout::Node& node, int number, int count) const;
    void AddNode(model::classOvdDocument& document, const layout::Node& node, int number) const;

    QString m_folder; // suite path, no final "\"
    QString m_video;
};

} // namespace demo
