#pragma once

#include "builder/HtmlExporter.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QtGlobal>
#include <memory>
#include <vector>

namespace model {
class classMxLink;
class classMxNode;
class classMxWindow;
class classOvdDocument;
} // namespace model

namespace builder {

class HtmlPage;
class frmHtmlLayout;

// The HTML export of one document: static pages and JPEG pictures in a
// folder, browsed from "index.htm". Every node reached from node 1 by jump
// links gets a background page with a picture map of its buttons
// ("sfondo"), a link list ("colleg") and the frame set that joins them with
// its text window ("nodo"); image, movie and text windows get pages of their
// own. Pages are Windows-1252 text with CR LF line ends, written whole.
//
// Pictures and texts are rendered through hidden controls on an instance of
// the settings window of its own, made on first use and never shown.
//
// The properties keep the values last set for the whole run; a value out of
// range is reported and the old one kept.
class classOvd2Html : public HtmlExporter
{
public:
    classOvd2Html();
    ~classOvd2Html() override;
    classOvd2Html(const classOvd2Html&) = delete;
    classOvd2Html& operator=(const classOvd2Html&) = delete;

    // Exports the document into the folder (which the caller made). False
    // after a failure, which was reported, or when the user stopped it.
    bool ExportToHtml(const QString& documentFile, const QString& destFolder) override;

    // ---- properties
    const QString& DocTitle() const { return m_DocTitle; }
    void setDocTitle(const QString& title) { m_DocTitle = title; }
    qint16 BackgWidth() const { return m_BackgWidth; }
    void setBackgWidth(qint16 pixels);
    qint16 BackgHeight() const { return m_BackgHeight; }
    void setBackgHeight(qint16 pixels);
    qint16 JPegQuality() const { return m_JPegQuality; }
    void setJPegQuality(qint16 quality);
    bool ExportSound() const { return m_ExportSound; }
    void setExportSound(bool on) { m_ExportSound = on; }
    bool ExportMovie() const { return m_ExportMovie; }
    void setExportMovie(bool on) { m_ExportMovie = on; }
    // 1: links on the left, background above the text; 2: links above the
    // text on the left, background on the right.
    qint16 Layout() const { return m_Layout; }
    void setLayout(qint16 layout);
    // Percent of the window.
    qint16 LinkFrameSize() const { return m_LinkFrameSize; }
    void setLinkFrameSize(qint16 percent);
    qint16 TextFrameSize() const { return m_TextFrameSize; }
    void setTextFrameSize(qint16 percent);
    // Colours 0x00BBGGRR.
    qint32 LinkBackColor() const { return m_LinkBackColor; }
    void setLinkBackColor(qint32 colour);
    qint32 LinkNotVisitedColor() const { return m_LinkNotVisitedColor; }
    void setLinkNotVisitedColor(qint32 colour);
    qint32 LinkVisitedColor() const { return m_LinkVisitedColor; }
    void setLinkVisitedColor(qint32 colour);
    qint32 TitleBackColor() const { return m_TitleBackColor; }
    void setTitleBackColor(qint32 colour);
    qint32 TitleFontColor() const { return m_TitleFontColor; }
    void setTitleFontColor(qint32 colour);

    // Nodes handled by the export under way, for the progress bar.
    int NodesDone() const { return m_NodesDone; }

    // "#RRGGBB" of a 0x00BBGGRR colour, the bytes taken as they are.
    static QString HtmlColor(qint32 colour);
    // The FONT SIZE of a point size: (points - 10) / 3 rounded, with its sign.
    static QString FontSizeCode(double points);
    // The name of a text window's page: the bare name with "htm", and "_t_"
    // before it when it would take the name of one of the export's own pages.
    static QString TextPageName(const QString& fileName);

    // The hidden renderers (made on first use).
    frmHtmlLayout& Renderers();

private:
    bool Export(const QString& documentFile, const QString& destFolder);
    bool AskPassword() const;
    void WriteBack() const;
    void WriteTitle() const;
    void WriteIndex() const;
    // Node n and the nodes its jumps reach, depth first.
    void ExportNodes();
    // The pages of node n; the jump targets to follow, none when the node
    // is passed over.
    std::vector<int> ExportNode(int n);
    void WriteImageMap(HtmlPage& page, const model::classMxWindow& window);
    void WriteLinkList(HtmlPage& page, int n);
    QString LinkAnchor(const model::classMxLink& link, QString& label);
    void WriteMoviePage(const QString& page, const QString& movie) const;

    QString ExportBackground(int n);
    void ExportImageWindows(int n);
    QString ExportTextWindows(int n);
    // False when the user chose to stop the node's image windows.
    bool ExportImageWindow(const model::classMxWindow& window, bool& resumeNext);
    void ExportTextWindow(const model::classMxWindow& window);

    std::shared_ptr<model::classMxNode> NodeAt(int n) const;
    // The document's file, named as the page names it, copied into the
    // folder when it is not there yet (always with overwrite). The name in
    // the page: the name itself, or its bare name when it would leave the
    // folder; "" when no copy can be named.
    QString CopyIntoFolder(const QString& name, bool overwrite = false) const;
    QString InFolder(const QString& name) const;
    // Writes a page of that name into the folder; throws platform::Error.
    void WritePage(const HtmlPage& page, const QString& name) const;
    // The name of a file the export writes into the folder, checked: a
    // name with a separator, "." or ".." throws platform::Error.
    static const QString& OwnName(const QString& name);
    // The picture size in pixels of a length in twips at the scale.
    static int ToPixels(int twips, float scale, int twipsPerPixel);

    QString m_DocTitle;
    qint16 m_BackgWidth = 640;
    qint16 m_BackgHeight = 480;
    qint16 m_JPegQuality = 80;
    bool m_ExportSound = true;
    bool m_ExportMovie = true;
    qint16 m_Layout = 1;
    qint16 m_LinkFrameSize = 30;
    qint16 m_TextFrameSize = 50;
    qint32 m_LinkBackColor = 0x00C00000;
    qint32 m_LinkNotVisitedColor = 0x0080FFFF;
    qint32 m_LinkVisitedColor = 0x000000FF;
    qint32 m_TitleBackColor = 0x00C0FFFF;
    qint32 m_TitleFontColor = 0x00000000;

    // State of one export.
    QString m_SourceFile;
    std::shared_ptr<model::classOvdDocument> m_Document;
    QString m_DestFolder;
    QString m_hostFolder;
    float m_ScaleX = 1;
    float m_ScaleY = 1;
    bool m_Aborted = false;
    int m_NodesDone = 0;
    // Whether the document exported is one of the linked ones, whose
    // folder lies beside the other linked documents' folders.
    bool m_linkedDocument = false;

    // Made on first use; a program ending may take it down with its other
    // windows before the exporter goes.
    QPointer<frmHtmlLayout> m_renderers;
};

} // namespace builder
