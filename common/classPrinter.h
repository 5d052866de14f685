#pragma once

#include <QPointer>
#include <QRect>
#include <QSize>
#include <QString>

class QPagedPaintDevice;
class QWidget;

namespace platform::print {
class Printer;
}

namespace common {

class frmPrint;

// Prints what a window of the current node shows: the stage's picture, an
// image, a slide, a rich text, or a file of another kind through the print
// queue. A picture is fitted or stretched to the page, centred or placed at
// the margins. The editor's print command and the player's print button call
// ShowDialog; the print link sets the options and calls ShowDialog or
// PrintFile.
class classPrinter
{
public:
    // A centimetre in twips.
    static constexpr int kTwipsPerCm = 567;

    classPrinter();
    ~classPrinter();
    classPrinter(const classPrinter&) = delete;
    classPrinter& operator=(const classPrinter&) = delete;

    // Margins in centimetres (2.0 each at first).
    float Left() const { return m_Left; }
    void setLeft(float centimetres) { m_Left = centimetres; }
    float top() const { return m_top; }
    void setTop(float centimetres) { m_top = centimetres; }
    // A picture is enlarged to fill the page.
    bool StretchToFit() const { return m_StretchToFit; }
    void setStretchToFit(bool value) { m_StretchToFit = value; }
    // A picture is centred on the page; the margins are then not used for it.
    bool CenterOnPage() const { return m_CenterOnPage; }
    void setCenterOnPage(bool value) { m_CenterOnPage = value; }

    // The print dialog for the printable windows of the current node.
    void ShowDialog();
    // Prints a file by its extension; an empty path prints the stage's
    // picture that ShowDialog took. A relative name lies in the document's
    // folder. Every step that fails is told, and nothing is printed then.
    void PrintFile(const QString& path);

    // Where a picture of that size (twips; empty for a text) lands on a
    // printable area of that size (twips): left, top, width and height in
    // twips. The margins are kept inside the page.
    QRect Place(const QSize& picture, const QSize& page) const;

    // The program's printer, which the printer setup changes; it lasts for
    // the whole run. The print module is loaded with the first call; null
    // when it cannot be, the loader's words in the log.
    static platform::print::Printer* Printer();
    // Whether printing can be done: when the print module cannot be loaded
    // the user is told so, and false comes back.
    static bool PrintingAvailable();
    // The printer's page device; null as for Printer().
    static QPagedPaintDevice* Device();
    // Makes the program's printer ready for one printout. A print queue
    // prints as it is. Without one the printer writes a PDF file, a printer
    // that is always there: the user names the file for each printout, the
    // last name proposed, unless the printer setup named it. False when the
    // user named none; nothing is printed then, and nothing more is said.
    // False as well, the user told, when printing cannot be loaded. Given
    // the document printed (a suite path), the file proposed is its name
    // with ".pdf" in its folder, unless the name last given lies there.
    static bool ReadyToPrint(const QString& document = QString());
    // The printer setup: the print queues with the PDF file beside them,
    // the paper and its margins. A cancel leaves the printer as it was.
    // When printing cannot be loaded the user is told so.
    static void ShowSetup(QWidget* parent);

private:
    // Draws the slide at scale 1 into the print form's picture control.
    bool LoadSlide(const QString& path);
    QString ResolvePath(const QString& path) const;
    void PrintOnPage(const QString& path, const QString& extension);
    void PrintThroughQueue(const QString& path);

    float m_Left = 2.0f;
    float m_top = 2.0f;
    bool m_StretchToFit = false;
    bool m_CenterOnPage = false;
    QPointer<frmPrint> m_form;
};

} // namespace common
