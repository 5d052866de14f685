/*
 * Builds a complete demonstration document on disk from the node table in the layout header. The
 * constructor fixes the target folder as a suite path, and Write then does everything in order:
 * shared media and text, then a picture and slide for each node along with the node's entry in an
 * in-memory document, then the navigation path, and finally the document itself. The private
 * writers are const and share only the folder and video paths; the document under construction is
 * passed to AddNode. Failures that are detected here leave as platform::Error, ending the run
 * before the document is saved.
 */
#include "demo/DemoDocument.h"

#include "demo/DemoLayout.h"
#include "demo/DemoPictures.h"
#include "demo/DemoSounds.h"

#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxNodeProperties.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjText.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinImage.h"
#include "model/classMxWinMovie.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "model/classOvdProperties.h"
#include "model/classPlyDocument.h"
#include "model/classZoom.h"
#include "runtime/classLinker.h"
#include "runtime/classRouteArray.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/SaveFile.h"
#include "platform/richtext/TextFile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>

namespace demo {

using runtime::classLinker;

namespace {

// Both values read the same with red and blue swapped, so they need no RecordColor.
constexpr qint32 kWhite = 0xFFFFFF;
constexpr qint32 kBlack = 0;

// A colour of the records, 0x00BBGGRR.
qint32 RecordColor(QRgb rgb)
{
    // QRgb keeps red in the high colour byte and the records keep it in the low one, so red and
    // blue change places and alpha is dropped. The first node's band, red 0x1E, green 0x3A, blue
    // 0x8A, becomes 0x8A3A1E.
    return qint32(qRed(rgb) | (qGreen(rgb) << 8) | (qBlue(rgb) << 16));
}

// Encodes in memory, so that the finished bytes can go through WriteFileAtomically like the other
// files. The format must be named because a buffer has no file suffix to tell it from.
QByteArray Png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        throw platform::Error(platform::ErrorNumber::DeviceIoError,
                              QStringLiteral("Impossibile preparare l'immagine"), QStringLiteral("make_demo"));
    return bytes;
}

// Each call makes a fresh link, so no two buttons share one. The layout of data depends on the
// action.
std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data)
{
    auto link = std::make_shared<model::classMxLink>();
    link->setAction(action);
    link->setData(data);
    return link;
}

// Takes stage pixels and stores twips, 15 to a pixel. Left and top are narrowed to 16 bits, which
// holds up to 2184 pixels; the 800 x 600 stage ends at 12000 x 9000 twips. The text window at (60,
// 130), 680 x 385, becomes left 900, top 1950, width 10200, height 5775.
void Place(model::classMxWindow& window, const QRect& pixels)
{
    const QRect twips = layout::Twips(pixels);
    window.setLeft(qint16(twips.x()));
    window.setTop(qint16(twips.y()));
    window.setWidth(twips.width());
    window.setHeight(twips.height());
}

} // namespace

// A relative folder is resolved against the current directory here, so a later change of directory
// does not move the output. Nothing is written until Write.
DemoDocument::DemoDocument(const QString& folder, const QString& video)
    : m_folder(platform::SuitePath(QDir(folder).absolutePath())), m_video(video)
{
    // Suite puts in the separator itself, so every final one is removed here.
    while (m_folder.endsWith(QLatin1Char('\\')))
        m_folder.chop(1);
}

// Joins by plain text: name must be a bare file name, without a leading separator.
QString DemoDocument::Suite(const QString& name) const
{
    return m_folder + QLatin1Char('\\') + name;
}

// The macro must expand to a string literal, since QStringLiteral takes nothing else.
QString DemoDocument::DefaultVideo()
{
    return QStringLiteral(BREVANO_DEMO_VIDEO);
}

QString DemoDocument::DocumentFile() const
{
    return Suite(QString::fromLatin1(layout::kDocument));
}

void DemoDocument::Write()
{
    if (!platform::MakeFolderPath(m_folder))
        throw platform::Error(platform::ErrorNumber::DeviceIoError,
                              QStringLiteral("Impossibile creare la cartella ") + m_folder, QStringLiteral("make_demo"));
    // Media and text come before any node, so a missing video stops the run with no slide, path or
    // document written by it.
    WriteMedia();
    WriteText();

    const auto& nodes = layout::Nodes();
    const int count = int(nodes.size());
    auto document = std::make_shared<model::classOvdDocument>();
    document->setFileName(DocumentFile());
    // The document's resolution is in pixels, while the windows and buttons placed on it are in
    // twips.
    document->Prop()->setDocResX(layout::kStageWidth);
    document->Prop()->setDocResY(layout::kStageHeight);
    document->Prop()->setBackgColor(kBlack);
    // Numbers start at 1, as the jump targets and path entries expect, hence the index less one.
    // Nodes must be added in table order for a target of 2 to mean the second one.
    for (int number = 1; number <= count; ++number) {
        WriteSlide(nodes[size_t(number - 1)], number, count);
        AddNode(*document, nodes[size_t(number - 1)], number);
    }

    // The path visits every node once.
    std::vector<runtime::classRouteArray::Entry> entries;
    // Each entry names the document by its bare file name, not its full suite path. With five
    // nodes the entries run from demo.ovd node 1 to demo.ovd node 5, each with a wait of 1.
    for (int number = 1; number <= count; ++number)
        entries.push_back({QString::fromLatin1(layout::kDocument), qint16(number), layout::kPathWait});
    platform::WriteFileAtomically(Suite(QString::fromLatin1(layout::kPath)),
                                  runtime::classRouteArray::FileBytes(entries, false, false, false));

    // The document last: a folder holding it holds everything it names.
    document->Save();
    // The outcome of Save is judged by the modified flag: a document still marked as modified is
    // reported as not saved.
    if (document->Modified())
        throw platform::Error(platform::ErrorNumber::DeviceIoError,
                              QStringLiteral("Impossibile salvare il documento ") + DocumentFile(),
                              QStringLiteral("make_demo"));
}

void DemoDocument::WriteMedia() const
{
    platform::WriteFileAtomically(Suite(QString::fromLatin1(layout::kWelcomeSound)),
                                  DemoSounds::Tones({{523.25, 220}, {659.25, 220}, {783.99, 220}, {1046.5, 440}}));
    platform::WriteFileAtomically(Suite(QString::fromLatin1(layout::kClickSound)),
                                  DemoSounds::Tones({{1318.5, 60}}));
    platform::WriteFileAtomically(Suite(QString::fromLatin1(layout::kPicture)),
                                  Png(DemoPictures::Landscape(layout::kPictureSize)));

    // The source is a host path and is opened directly, while the copy goes to a suite path under
    // the fixed movie name, whatever the source was called.
    QFile video(m_video);
    if (!video.open(QIODevice::ReadOnly))
        throw platform::Error(platform::ErrorNumber::FileNotFound,
                              QStringLiteral("Filmato non trovato: ") + m_video, QStringLiteral("make_demo"));
    platform::WriteFileAtomically(Suite(QString::fromLatin1(layout::kMovie)), video.readAll());
}

void DemoDocument::WriteText() const
{
    QTextDocument text;
    text.setDefaultFont(QFont(QStringLiteral("DejaVu Sans"), 12));
    QTextCursor cursor(&text);
    QTextCharFormat title;
    title.setFontPointSize(18);
    title.setFontWeight(QFont::Bold);
    title.setForeground(QColor(0x16, 0x65, 0x34));
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // An empty QTextDocument already has one block, so the title formats that one instead of
    // inserting another, which would leave a blank line above it.
    cursor.setBlockFormat(centred);
    cursor.insertText(QStringLiteral("Come si legge un documento"), title);

    QTextCharFormat plain;
    plain.setFontPointSize(12);
    // Bold and italic start as copies of plain, so they keep its 12 point size.
    QTextCharFormat bold = plain;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat italic = plain;
    italic.setFontItalic(true);
    QTextBlockFormat left;
    left.setAlignment(Qt::AlignLeft);
    left.setTopMargin(8);

    // The block format is passed explicitly because a new block otherwise takes over the current
    // one's, and the paragraphs would stay centred like the title.
    cursor.insertBlock(left);
    cursor.insertText(QStringLiteral("Ogni pagina del documento è un "), plain);
    cursor.insertText(QStringLiteral("nodo"), bold);
    cursor.insertText(QStringLiteral(": uno sfondo disegnato, i pulsanti in basso e le finestre "
                                     "che mostrano testi, immagini e filmati."),
                      plain);
    cursor.insertBlock(left);
    cursor.insertText(QStringLiteral("I pulsanti "), plain);
    cursor.insertText(QStringLiteral("Avanti"), bold);
    cursor.insertText(QStringLiteral(", "), plain);
    cursor.insertText(QStringLiteral("Indietro"), bold);
    cursor.insertText(QStringLiteral(" e "), plain);
    cursor.insertText(QStringLiteral("Inizio"), bold);
    cursor.insertText(QStringLiteral(" portano da un nodo all'altro; il percorso del primo nodo li mostra "
                                     "tutti da sé, uno dopo l'altro."),
                      plain);
    cursor.insertBlock(left);
    cursor.insertText(QStringLiteral("Per uscire basta premere Esc e rispondere Sì."), italic);
    platform::richtext::SaveTextFile(text, Suite(QString::fromLatin1(layout::kText)),
                                     platform::richtext::TypeAtx);
}

// Writes the node's picture first, then the one-object slide that shows it across the whole stage,
// 12000 x 9000 twips.
void DemoDocument::WriteSlide(const layout::Node& node, int number, int count) const
{
    platform::WriteFileAtomically(Suite(layout::PictureName(number)),
                                  Png(DemoPictures::NodePicture(node, number, count)));

    model::classPlyDocument slide;
    slide.setFileName(Suite(layout::SlideName(number)));
    auto background = std::make_shared<model::classMxObjBackg>();
    background->Initialize();
    background->setWidth(layout::kStageWidth * layout::kTwipsPerPixel);
    background->setHeight(layout::kStageHeight * layout::kTwipsPerPixel);
    // The picture is named without its folder, unlike the full paths given to the node's windows.
    background->setFileName(layout::PictureName(number));
    background->setAutosize(2);
    slide.AddObj(background);
    if (!slide.Save(false))
        throw platform::Error(platform::ErrorNumber::DeviceIoError,
                              QStringLiteral("Impossibile salvare la diapositiva ") + slide.FileName(),
                              QStringLiteral("make_demo"));
}

// Adds one node with its background window, the buttons on that background and at most one more
// window. Each object is initialised, attached to its owner and then filled in. The number only
// selects the slide file; it is not stored in the node, so the caller's order decides the node's
// position.
void DemoDocument::AddNode(model::classOvdDocument& document, const layout::Node& node, int number) const
{
    auto mxNode = std::make_shared<model::classMxNode>();
    mxNode->Initialize();
    document.AddNode(mxNode);
    mxNode->Prop()->setDescription(node.title);
    if (node.welcomeSound)
        mxNode->setSndFile(Suite(QString::fromLatin1(layout::kWelcomeSound)));

    auto background = std::make_shared<model::classMxWinBackg>();
    background->Initialize();
    mxNode->AddWindow(background, true);
    background->setFileName(Suite(layout::SlideName(number)));
    background->setWidth(layout::kStageWidth * layout::kTwipsPerPixel);
    background->setHeight(layout::kStageHeight * layout::kTwipsPerPixel);

    for (const layout::Button& spec : node.buttons) {
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        background->AddButton(button);
        // The fourth bar slot, (590, 535) and 170 x 45 pixels, becomes (8850, 8025) and 2550 x 675
        // twips.
        const QRect twips = layout::Twips(spec.place);
        button->setLeft(qint16(twips.x()));
        button->setTop(qint16(twips.y()));
        button->setWidth(twips.width());
        button->setHeight(twips.height());
        button->setCaption(spec.caption);
        button->setFontName(QStringLiteral("DejaVu Sans"));
        button->setFontSize(14);
        button->setFontBold(true);
        button->setFontColor(kWhite);
        button->setShape(4); // rounded rectangle
        button->setBorderStyle(1);
        button->setUpColor(RecordColor(node.band));
        // darker(140) divides the colour's HSV value by 1.4, so the first node's band drops from
        // 138 to about 98 while pressed and keeps its hue.
        button->setDownColor(RecordColor(QColor(node.band).darker(140).rgb()));
        button->setEffectOnMouseMove(1);
        // There is no default case, so a compiler that checks enum switches can point out an
        // action added to the layout without links here.
        switch (spec.action) {
        case layout::Action::Jump:
            // The click sound is added ahead of the jump, and its file goes into the link data by
            // bare name.
            button->AddLink(Link(classLinker::ActPlaySound, QStringLiteral("0|%1|0").arg(QLatin1String(layout::kClickSound))),
                            true);
            // The data is the target's number as text, "2" for the first node's forward button.
            // The layout must keep targets within the nodes it lists.
            button->AddLink(Link(classLinker::ActJumpToNode, QString::number(spec.target)), true);
            break;
        case layout::Action::Sound:
            button->AddLink(Link(classLinker::ActPlaySound,
                                 QStringLiteral("0|%1|0").arg(QLatin1String(layout::kWelcomeSound))),
                            true);
            break;
        case layout::Action::Path:
            button->AddLink(Link(classLinker::ActPlayPath, QString::fromLatin1(layout::kPath)), true);
            break;
        case layout::Action::Quit:
            button->AddLink(Link(classLinker::ActQuitProgram, QStringLiteral("1|1|")), true);
            break;
        }
    }

    switch (node.window) {
    case layout::Window::None:
        break;
    case layout::Window::Text: {
        auto text = std::make_shared<model::classMxWinText>();
        text->Initialize();
        mxNode->AddWindow(text, true);
        text->setFileName(Suite(QString::fromLatin1(layout::kText)));
        Place(*text, node.windowPlace);
        text->setBackColor(kWhite);
        text->setScrollBars(2);
        break;
    }
    case layout::Window::Image: {
        auto image = std::make_shared<model::classMxWinImage>();
        image->Initialize();
        mxNode->AddWindow(image, true);
        image->setFileName(Suite(QString::fromLatin1(layout::kPicture)));
        Place(*image, node.windowPlace);
        image->setImageMode(0);
        image->setBackColor(kBlack);
        model::classZoom& zoom = *image->ZoomProp();
        // Whole in its window at first; a click zooms in, the right button out.
        zoom.setActive(true);
        // The layout sizes this window from the same constant: 45 percent of 1200 x 800 is 540 x
        // 360 pixels, so changing the zoom there keeps picture and window in step.
        zoom.setFactor(layout::kPictureZoom);
        zoom.setActionMode(3); // zoom and move
        zoom.setZoomMode(1);   // by clicks
        zoom.setMoveMode(0);
        zoom.setMoveStep(20);
        zoom.setGlassesWidth(120);
        zoom.setGlassesHeight(120);
        zoom.setGlassesFactor(200);
        break;
    }
    case layout::Window::Movie: {
        auto movie = std::make_shared<model::classMxWinMovie>();
        movie->Initialize();
        mxNode->AddWindow(movie, true);
        movie->setFileName(Suite(QString::fromLatin1(layout::kMovie)));
        Place(*movie, node.windowPlace);
        // The clip starts by itself and repeats, so it is shown without a toolbar.
        movie->setAutoPlay(true);
        movie->setOptLoop(true);
        movie->setOptToolBar(false);
        movie->setEnabled(true);
        break;
    }
    }
}

} // namespace demo
