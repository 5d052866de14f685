#pragma once

// The HTML export in a test: the package builder's program, an exporter,
// and a small course made in code. lav/main.ovd has two nodes: node 1 a
// background picture with four buttons, an image window with a button and a
// text window whose file is named like the entry page; node 2 a background
// with three buttons and a movie window. lav/altro.ovd and lav/terzo.ovd are
// the linked documents, linking each other and the main one.
#include "builder/html/classOvd2Html.h"
#include "tests/builder/BuilderTestSupport.h"

#include <QColor>
#include <QList>
#include <QRect>
#include <utility>

namespace model {
class classMxWindow;
} // namespace model

namespace htmltest {

// A text or attribute value of a page with its entities read ("&amp;",
// "&lt;", "&gt;", "&quot;" and numeric references).
QString DecodeEntities(const QString& text);

class HtmlTest : public buildertest::BuilderTest
{
protected:
    HtmlTest();

    // Writes the course and its files.
    void BuildCourse();
    // lav/markup.ovd, whose every text is markup: node 1 with a description,
    // a start link to node 2, a background picture whose name is markup
    // too, buttons captioned with markup (one linking to a document named
    // with markup), an image window and a text window whose file names and
    // text are markup; node 2 with a description, a start link back to node
    // 1 and a background. The
    // markup texts, in the order they are given.
    QStringList BuildMarkupDocument();
    // A document of one node whose background picture has buttons linking
    // to the documents named.
    void WriteLinkedDocument(const QString& relative, const QStringList& captions, const QStringList& documents);
    // A document of 640 x 480 pixels whose nodes have a background each
    // (the picture's file in lav and its buttons' places in twips, each
    // button jumping to node 1), each node starting with a jump to the
    // next.
    void WriteBackgrounds(const QString& relative, const QList<std::pair<QString, QList<QRect>>>& nodes);
    // A picture of one colour.
    void WritePicture(const QString& relative, int width, int height, const QColor& colour);
    // The page as text (CR LF kept).
    QString Page(const QString& relative) const { return QString::fromLatin1(Read(relative)); }
    // A page written from lines: each ends with CR LF.
    static QString Lines(const QStringList& lines);
    // The lines every page opens with: the doctype, the generator, the
    // character set and the title.
    static QStringList Opening(const QString& title);
    // The head every page but the index and back pages opens with: Opening
    // and the script that plays a link's sound, goes back and tells the
    // entry page of the page shown and the reader's first gesture.
    static QStringList Head(const QString& title);
    // The body of a page of a picture with the map of its buttons, from its
    // BODY line to its end.
    static QStringList MapPage(const QString& body, const QStringList& areas, const QString& picture);

    QString Folder() const { return Suite(QStringLiteral("lav")); }

    builder::classOvd2Html m_exporter;
};

} // namespace htmltest
