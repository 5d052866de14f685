#pragma once

#include "builder/HtmlExporter.h"
#include "model/classMxLink.h"
#include "model/classMxWindow.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace model {
class classMxButton;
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
// own, and so do the pictures, texts and notes that links show. Pages are
// Windows-1252 text with CR LF line ends, written whole, that say so in their
// head, with a doctype and a title. Every reference of a page names a file
// the export wrote, percent-encoded; a sound a link plays is played by the
// entry page, which stays while the frames change and keeps the trail of
// the nodes shown for "back" (HtmlPage::PlayerScript). A button is drawn on
// its picture only when a click on it does something in the pages; the
// pictures with buttons shrink to their frame, so that every button is in
// view. Films are given a copy that browsers play (WebM, made by the media
// module), the original offered beside it. The site shows one language of
// the document's tagged texts; nodes protected by a password are left out
// unless published. The files written are listed in the folder
// (SiteManifest.h), so that a later export replaces them alone.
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
    // A folder with a site of an earlier export: asks whether to replace it
    // (default No) and removes the files that export listed.
    bool ReplaceEarlierSite(const QString& folder) override;

    // What the author is told of a document before its export: its nodes
    // protected by a password ("3", "5 (Riservato)"), and the languages of
    // its tagged texts (classCountry codes) in the order it first uses them.
    // Empty when the document cannot be read.
    struct Survey
    {
        QStringList protectedNodes;
        std::vector<int> languages;
    };
    static Survey SurveyDocument(const QString& documentFile);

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
    // Whether nodes protected by a password get pages, readable by all
    // (a site cannot ask for the password); else a link to them leads
    // nowhere.
    bool PublishProtected() const { return m_PublishProtected; }
    void setPublishProtected(bool on) { m_PublishProtected = on; }
    // The language of the site (a classCountry code, 1 to 5): of a text
    // tagged by language only that part shows. 0: the document's first
    // (SurveyDocument), which is also taken by a document that does not use
    // the language chosen.
    qint16 Language() const { return m_Language; }
    void setLanguage(qint16 code);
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
    bool AskPassword() const;
    void WriteBack();
    void WriteTitle();
    void WriteIndex();
    // The list of the files written (SiteManifest.h), into the batch.
    void WriteManifest();
    // A document's text in the site's language.
    QString InLanguage(const QString& text) const;
    // The title of node n's pages: its description, or "Pagina n° n".
    QString NodeTitle(int n) const;
    // The title of the pages written now: the node's, or the site's
    // outside a node.
    QString PageTitle() const;
    // Whether node n has no pages: protected by a password, not published.
    bool LeftOut(int n) const;
    // Node n and the nodes its jumps reach, depth first.
    void ExportNodes();
    // The pages of node n; the jump targets to follow, none when the node
    // is passed over.
    std::vector<int> ExportNode(int n);
    void WriteImageMap(HtmlPage& page, const model::classMxWindow& window);
    // A page of a picture with the map of the window's buttons, which
    // shrinks to its frame; with no picture, the page's body is empty.
    void WriteMapPage(const QString& name, const QString& picture, const model::classMxWindow& window,
                      const QString& bodyColour);
    // The window's buttons that do something in the pages, which its
    // picture draws.
    model::MxButtons WorkingButtons(const model::classMxWindow& window);
    void WriteLinkList(HtmlPage& page, int n);
    QString LinkAnchor(const model::classMxLink& link, QString& label);
    // What a click on a button does in the pages: its first link that has
    // a page (a jump, another document, a window, a note) and its first
    // sound, as one entry. The HREF text (with its TARGET), the label that
    // link gave and the attribute that plays the sound ("" when none); an
    // empty HREF when the button does nothing in the pages.
    struct Entry
    {
        QString href;
        QString label;
        QString sound;
        // The ALT of its area.
        QString Alt(const QString& caption) const;
    };
    Entry ButtonEntry(const model::classMxButton& button);
    // The same of any links (a tagged word's).
    Entry LinksEntry(const model::MxLinks& links);
    // The sound file of a sound link, copied into the folder: its name
    // there, "" when the link plays no file or sounds are not exported.
    QString LinkSound(const model::classMxLink& link);
    // The HREF text of a link that plays a sound alone.
    static QString SoundOnly(const QString& sound);
    // The ONCLICK attribute of an entry that goes where the HREF text says:
    // playing its sound ("" for none) on the way; back along the entry
    // page's trail for the back page. "" when there is nothing to do.
    static QString OnClick(const QString& href, const QString& sound);
    // Whether the user chose to stop, when the Escape key asked (the
    // question "Vuoi interrompere l'esportazione ?").
    bool StopAsked();
    // The ONCLICK attribute that plays the sound and, with follow, goes on
    // to the link's page.
    static QString PlaysSound(const QString& sound, bool follow);
    // The film's page: its copy that browsers play, when there is one, and
    // the original (a name in the folder) to download.
    void WriteMoviePage(const QString& page, const QString& movie, const QString& played);
    // The copy of a film that browsers play, converted through the media
    // module into the folder, once; its name there, "" when the film cannot
    // be converted (said once, at the end of the export) or the user stopped.
    QString PlayableFilm(const QString& film, const QString& movie);
    // A page of the common head whose body is the lines given.
    void WriteOneLinePage(const QString& page, const QString& body);
    // Records a file written into the folder (its name there).
    void Written(const QString& name);
    // The pages a show-window link names, written once: a picture's page
    // with its picture, a text's page; their names.
    QString ShownPicturePage(const QString& file);
    QString ShownTextPage(const QString& file);
    // The page of a text note's file; "" when it cannot be read.
    QString NotePage(const QString& file);
    // A file a link names: its suite path against the document's folder;
    // "" when it lies outside the document's folder tree (logged).
    QString LinkedFile(const QString& name) const;

    QString ExportBackground(int n);
    void ExportImageWindows(int n);
    QString ExportTextWindows(int n);
    // False when the user chose to stop the node's image windows.
    bool ExportImageWindow(const model::classMxWindow& window, bool& resumeNext);
    void ExportTextWindow(const model::classMxWindow& window);
    // Converts a text file into its page, its links (when it has a window)
    // the window's.
    void ExportText(const QString& file, qint32 backColour, const model::classMxWindow* window);

    std::shared_ptr<model::classMxNode> NodeAt(int n) const;
    // The document's file, named as the page names it, copied into the
    // folder when it is not there yet (always with overwrite). The name in
    // the page: its bare name, or with keepFolder the name itself unless it
    // would leave the folder; "" when no copy can be named or the file lies
    // outside the document's folder tree.
    QString CopyIntoFolder(const QString& name, bool keepFolder = false, bool overwrite = false);
    QString InFolder(const QString& name) const;
    // Writes a page of that name into the folder; throws platform::Error.
    void WritePage(const HtmlPage& page, const QString& name);
    // The host file of a name the export writes into the folder, in the
    // folder resolved once.
    QString HostFileOf(const QString& name) const;
    // The name of a file the export writes into the folder, checked: a
    // name with a separator, "." or ".." throws platform::Error.
    static const QString& OwnName(const QString& name);
    // The picture size in pixels of a length in twips at the scale.
    static int ToPixels(int twips, float scale, int twipsPerPixel);
    // What the export makes of a file of the document (a role: its page,
    // its picture, its copy) gets a name of its own in the folder: the name
    // the layout gives it (preferred), or, when another file or one of the
    // export's own pages has that name, the name with the file's extension
    // and then a number added before its own extension. The same file in the
    // same role always gets the same name.
    QString NameFor(const QString& role, const QString& file, const QString& preferred);
    // The page of an image window's file, and of a text window's.
    QString ImagePageName(const QString& file);
    QString TextPageOf(const QString& file);

    QString m_DocTitle;
    qint16 m_BackgWidth = 640;
    qint16 m_BackgHeight = 480;
    qint16 m_JPegQuality = 80;
    bool m_ExportSound = true;
    bool m_ExportMovie = true;
    bool m_PublishProtected = false;
    qint16 m_Language = 0;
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
    // The names given (NameFor), by role and file, and the names taken (in
    // lower case); the pages written for links.
    std::map<QString, QString> m_names;
    std::set<QString> m_takenNames;
    std::set<QString> m_linkPages;
    // The copies made, by the names the pages give them.
    std::set<QString> m_copies;
    // The node whose pages are being written, and its buttons' entries.
    int m_node = 0;
    std::map<const model::classMxButton*, Entry> m_buttonEntries;
    // The language and title of this document's site.
    int m_language = 0;
    QString m_title;
    // The files written into the folder, by their names there, in order.
    QStringList m_written;
    std::set<QString> m_writtenKeys;
    // The films converted (the original's key: the copy's name, "" for
    // one that could not be), and those that could not, as the user reads
    // them.
    std::map<QString, QString> m_films;
    QStringList m_filmsNotConverted;

    // Made on first use; a program ending may take it down with its other
    // windows before the exporter goes.
    QPointer<frmHtmlLayout> m_renderers;
};

} // namespace builder
