/*
 * Prints stage pictures, slides, picture files and rich texts on one shared printer, and hands
 * other files to the desktop's print queue. ShowDialog lets the user choose a window of the
 * current node and the layout, then calls PrintFile, which resolves the path and picks the route
 * by extension. For its own printing, ReadyToPrint must succeed first, since it settles the device
 * and, for PDF, the output file. PrintOnPage then loads the content into the tools on the print
 * form, so a form must exist even when no dialog is shown. Sizes are computed in twips and
 * converted to device units last.
 */
#include "common/classPrinter.h"

#include "common/AppContext.h"
#include "common/DocumentViews.h"
#include "common/FileQuestion.h"
#include "common/FileKinds.h"
#include "common/LocaleNumbers.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/WindowKinds.h"
#include "common/classCountry.h"
#include "common/frmPrint.h"

#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxPicture.h"
#include "platform/imaging/ImageView.h"
#include "platform/print/PrintBackend.h"
#include "platform/print/PrintModule.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/ATXLibrary.h"
#include "platform/shell/Opener.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/Prompt.h"
#include "platform/ui/ScreenPointer.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

namespace common {

namespace {

constexpr int kTwipsPerInch = 1440;

void Exclamation(const QString& text)
{
    platform::MsgBox(text, platform::MsgIcon::Exclamation);
}

const QString& NoPrinterMessage()
{
    static const QString text =
        QStringLiteral("Nessuna stampante predefinita è stata installata. Non sarà possibile stampare.");
    return text;
}

void PrintFailed()
{
    Exclamation(QStringLiteral("Errore durante la stampa."));
}

// The warning of a file that cannot be shown, with the error that stopped it.
void LoadFailed(const QString& path, const platform::Error& error)
{
    Exclamation(QStringLiteral("Errore nel caricamento del file: ") + platform::ShownPath(path) + QLatin1Char('.')
                    + QChar(10)
                + QStringLiteral("Errore ") + QString::number(error.number()) + QStringLiteral(" (")
                + error.description() + QStringLiteral(")."));
}

// The PDF file first proposed for a printout: in the user's documents
// folder, or else the home folder.
QString FirstPdfName()
{
    // The home folder also serves when the documents folder is named by the system but does not
    // exist on disk.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QDir::homePath();
    return QDir(folder).filePath(QStringLiteral("Stampa.pdf"));
}

// A number of twips as the 16-bit value the placing works in.
int Twips16(double value)
{
    // An infinite or undefined number gives 0; other values are held within -32768 to 32767 before
    // rounding. A page wider than 32767 twips, about 22.7 inches, is therefore placed as if it
    // were that wide.
    if (!std::isfinite(value))
        return 0;
    return static_cast<int>(platform::RoundHalfEven(std::clamp(value, -32768.0, 32767.0)));
}

bool IsTextExtension(const QString& extension)
{
    return extension == QLatin1String("txt") || extension == QLatin1String("rtf") || extension == QLatin1String("atx")
        || extension == QLatin1String("ole");
}

// Holds the pointer as busy while a print runs, and gives the arrow back
// however it ends.
class BusyPointer
{
public:
    // Being a local object, it restores the arrow on early returns and exceptions as well. It sets
    // the arrow whatever pointer was shown before.
    BusyPointer() { platform::SetScreenPointer(platform::MousePointer::Hourglass); }
    ~BusyPointer() { platform::SetScreenPointer(platform::MousePointer::Arrow); }
};

} // namespace

classPrinter::classPrinter() = default;

classPrinter::~classPrinter()
{
    if (m_form)
        m_form->Unload();
}

// Returns the one printer of the program, made on first use and kept by the application context.
// It is null while no print backend exists, and each later call tries again.
platform::print::Printer* classPrinter::Printer()
{
    auto printer = App().Get<platform::print::Printer>();
    if (!printer) {
        platform::print::PrintBackend* backend = platform::print::Backend();
        if (!backend)
            return nullptr;
        printer = backend->MakePrinter();
        App().Set(printer);
    }
    return printer.get();
}

bool classPrinter::PrintingAvailable()
{
    if (Printer())
        return true;
    Exclamation(QStringLiteral("Impossibile stampare: il modulo di stampa non si carica."));
    return false;
}

QPagedPaintDevice* classPrinter::Device()
{
    platform::print::Printer* printer = Printer();
    return printer ? &printer->Device() : nullptr;
}

// Makes sure a printout has somewhere to go, and returns false when there is no print module or
// the user cancels the PDF question. Callers must not touch the device before it returns true.
bool classPrinter::ReadyToPrint(const QString& document)
{
    if (!PrintingAvailable())
        return false;
    platform::print::Printer& printer = *Printer();
    if (!printer.ToPdf()) {
        if (printer.IsValid() && !printer.QueueName().isEmpty())
            return true;
        // Without a valid, named print queue the printer is switched to PDF output. It stays
        // switched even if the file question below is cancelled.
        printer.UsePdf();
    }
    // The file the user named last time is named again; one the printer
    // setup chose is kept.
    static QString named;
    const QString current = printer.FileName();
    // A file name that differs from the last answer did not come from this question, so it is used
    // without asking. The remembered answer is static and lasts for the run of the program.
    if (!current.isEmpty() && current != named)
        return true;
    QString proposed = current.isEmpty() ? FirstPdfName() : current;
    // A document's printout goes beside it, under its name, unless the
    // user already named a file in its folder.
    const QString host = document.isEmpty() ? QString() : platform::HostPath(document);
    if (!host.isEmpty()) {
        const QFileInfo printed(host);
        // Only the last extension is dropped: "lesson.v2.ply" proposes "lesson.v2.pdf" in the same
        // folder. If the current file already lies in that folder, its name is proposed again
        // instead.
        if (current.isEmpty() || QFileInfo(current).absolutePath() != printed.absolutePath())
            proposed = printed.absolutePath() + QLatin1Char('/') + printed.completeBaseName() + QStringLiteral(".pdf");
    }
    const QString chosen = FileQuestion{.title = QStringLiteral("Stampa su file PDF"),
                                        .types = {QStringLiteral("Documento PDF (*.pdf)|*.pdf|")},
                                        .action = 1,
                                        .proposed = platform::SuitePath(proposed),
                                        .collectTicked = false}
                               .Ask();
    if (chosen.isEmpty())
        return false;
    // The answer is remembered in the same host form that the printer receives, so that the
    // comparison above can recognise it next time.
    named = platform::HostPath(chosen);
    printer.SetFileName(named);
    return true;
}

void classPrinter::ShowSetup(QWidget* parent)
{
    if (!PrintingAvailable())
        return;
    // The backend is there, because the printer checked just above can only have been made by it.
    QPointer<QDialog> setup = platform::print::Backend()->NewSetupDialog(*Printer(), parent);
    setup->setObjectName(QStringLiteral("dlgDialog"));
    setup->setWindowTitle(QStringLiteral("Imposta stampante"));
    // It sets the printer up; nothing is printed when it closes.
    if (auto* buttons = setup->findChild<QDialogButtonBox*>()) {
        if (QPushButton* ok = buttons->button(QDialogButtonBox::Ok))
            ok->setText(QStringLiteral("OK"));
    }
    platform::RunModal(setup);
    // The guarded pointer is null if the dialog was already destroyed, and deleting null does
    // nothing.
    delete setup.data();
}

// Computes the rectangle, in twips, that a picture takes on the page, keeping its proportions. An
// empty size stands for text and gives the whole area between the margins. Margins apply to text
// and to uncentred pictures; a centred picture may use the full page.
QRect classPrinter::Place(const QSize& picture, const QSize& page) const
{
    const int pageWidth = page.width();
    const int pageHeight = page.height();
    // A margin never reaches past the middle of the page, less half a centimetre.
    const int x = std::clamp(Twips16(double(m_Left) * kTwipsPerCm), 0, std::max(0, (pageWidth - kTwipsPerCm) / 2));
    const int y = std::clamp(Twips16(double(m_top) * kTwipsPerCm), 0, std::max(0, (pageHeight - kTwipsPerCm) / 2));
    // Also protects the division below, since a size counts as empty when its width or height is
    // 0.
    if (picture.isEmpty())
        return QRect(x, y, pageWidth - 2 * x, pageHeight - 2 * y);

    // An uncentred picture stays inside the page from its margins on.
    const int roomWidth = m_CenterOnPage ? pageWidth : pageWidth - x;
    const int roomHeight = m_CenterOnPage ? pageHeight : pageHeight - y;
    const double ratio = double(picture.height()) / picture.width();
    int w = 0;
    int h = 0;
    // The longer side is set first and the other follows from the ratio; if that one does not fit,
    // it is cut to the room and the first is recomputed. A stretched, centred 4000 x 3000 picture
    // on a 10000 x 6000 page has ratio 0.75: w is 10000 and h 7500, too tall, so h becomes 6000
    // and w 8000.
    if (ratio < 1) {
        // Without stretching, a picture is never enlarged, only reduced when it exceeds the room.
        w = m_StretchToFit ? roomWidth : std::min(picture.width(), roomWidth);
        h = Twips16(ratio * w);
        if (h > roomHeight) {
            h = roomHeight;
            w = Twips16(h / ratio);
        }
    } else {
        h = m_StretchToFit ? roomHeight : std::min(picture.height(), roomHeight);
        w = Twips16(h / ratio);
        if (w > roomWidth) {
            w = roomWidth;
            h = Twips16(ratio * w);
        }
    }
    // In the example of 8000 x 6000 on 10000 x 6000, the corner lands at x 1000 and y 0.
    if (m_CenterOnPage)
        return QRect(Twips16((pageWidth - w) / 2.0), Twips16((pageHeight - h) / 2.0), w, h);
    return QRect(x, y, w, h);
}

void classPrinter::ShowDialog()
{
    DocumentViews* views = InstalledDocumentViews();
    const std::vector<DocumentViews::NodeWindow> windows =
        views ? views->CurrentNodeWindows() : std::vector<DocumentViews::NodeWindow>();
    // A node without windows is told so as one without printable windows:
    // a beep alone is not heard on every machine.
    const auto nothingToPrint = [] {
        Exclamation(QStringLiteral("Nessuna finestra da stampare presente in questo nodo"));
    };
    if (windows.empty()) {
        nothingToPrint();
        return;
    }
    // The form stays loaded until printing is over, because PrintFile uses the tools on it.
    m_form = new frmPrint;
    m_form->Form_Load();
    for (const DocumentViews::NodeWindow& window : windows) {
        if (!window.shown)
            continue;
        QString entry = window.kindCaption;
        if (entry.isEmpty())
            continue;
        // Windows that are not primary get their file name in brackets, which tells apart entries
        // of the same kind.
        if (!window.primary)
            entry += QStringLiteral(" (") + Utility::StripPath(window.fileName) + QLatin1Char(')');
        m_form->cboWindow->addItem(entry, window.id);
    }
    // Windows may exist and still all be skipped above, being hidden or without a caption.
    if (m_form->cboWindow->count() == 0) {
        nothingToPrint();
        m_form->Unload();
        return;
    }
    m_form->cboWindow->setCurrentIndex(0);
    m_form->txtLeft->setText(LocaleNumber(m_Left));
    m_form->txtTop->setText(LocaleNumber(m_top));
    m_form->chkCenter->setChecked(m_CenterOnPage);
    m_form->chkStretch->setChecked(m_StretchToFit);
    // Run by hand, because setChecked does not emit Qt's clicked signal.
    m_form->chkCenter_Click();

    platform::RunModal(m_form);

    if (m_form && Utility::DialogOk(m_form)) {
        // A margin that cannot be read as a number keeps its former value.
        m_Left = float(ParseLocaleNumber(m_form->txtLeft->text()).value_or(m_Left));
        m_top = float(ParseLocaleNumber(m_form->txtTop->text()).value_or(m_top));
        m_CenterOnPage = m_form->chkCenter->isChecked();
        m_StretchToFit = m_form->chkStretch->isChecked();
        const int id = m_form->cboWindow->currentData().toInt();
        // The windows are asked for afresh and matched by the id stored with the entry, as the
        // list may have changed while the dialog was open. If the window is gone, nothing is
        // printed.
        for (const DocumentViews::NodeWindow& window : views->CurrentNodeWindows()) {
            if (window.id != id)
                continue;
            if (window.winType == kWinTypeBackg) {
                // The stage has no file: its picture is put on the form, and the empty path tells
                // PrintFile to print what the form's image control holds.
                m_form->fxiImage->setDib(views->StagePicture());
                PrintFile(QString());
            } else {
                PrintFile(window.fileName);
            }
            break;
        }
    }
    if (m_form)
        m_form->Unload();
}

// Turns a name into an absolute suite path. A name with a colon as its second character already
// has a drive and needs no base folder; other names are based on the document's folder, or on the
// current folder when no document folder is known.
QString classPrinter::ResolvePath(const QString& path) const
{
    const QString name = Utility::TrimBlanks(path);
    if (name.size() >= 2 && name.at(1) == QLatin1Char(':'))
        return platform::AbsoluteSuitePath(name);
    // A name the document stores relative to its own folder, siblings too ("..\suoni\a.txt").
    DocumentViews* views = InstalledDocumentViews();
    const QString folder = views ? views->DocumentFolder() : QString();
    const QString absolute = platform::AbsoluteSuitePath(name, folder.isEmpty() ? platform::CurrentFolder() : folder);
    const QString normal = Utility::NormalizePath(absolute);
    // If the path cannot be normalised, the unnormalised one is used, so a later message can still
    // name it.
    return normal.isEmpty() ? absolute : normal;
}

// Checks the file, chooses the route and lends a form when none is open. An empty path skips the
// file checks and goes straight to the image control.
void classPrinter::PrintFile(const QString& path)
{
    const BusyPointer busy;
    QString file;
    QString extension;
    if (!Utility::TrimBlanks(path).isEmpty()) {
        file = ResolvePath(path);
        extension = Utility::GetExtension(file);
        if (!platform::IsFile(file)) {
            Exclamation(QStringLiteral("Manca il file: ") + platform::ShownPath(path) + QLatin1Char('.'));
            return;
        }
    }
    // A file without an extension is no picture of the stage: the print queue decides.
    if (!file.isEmpty() && extension.isEmpty()) {
        PrintThroughQueue(file);
        return;
    }
    // These files bypass ReadyToPrint, so no PDF question is asked for them.
    if (!file.isEmpty() && extension != QLatin1String("ply") && !IsPictureExtension(extension)
        && !IsTextExtension(extension)) {
        PrintThroughQueue(file);
        return;
    }
    if (!ReadyToPrint())
        return;
    // The tools stand on the print form; a direct print loads it unseen.
    const bool ownForm = !m_form;
    // Remembering who made the form decides who unloads it: a form opened by ShowDialog is left
    // for ShowDialog to unload.
    if (ownForm)
        m_form = new frmPrint;
    PrintOnPage(file, extension);
    if (ownForm && m_form)
        m_form->Unload();
}

// A queued file gives no message; each other result tells the user why nothing was printed.
void classPrinter::PrintThroughQueue(const QString& file)
{
    using platform::shell::PrintResult;
    switch (platform::shell::Desktop().PrintFile(file)) {
    case PrintResult::Queued:
        return;
    case PrintResult::NotFound:
        Exclamation(QStringLiteral("Manca il file: ") + platform::ShownPath(file) + QLatin1Char('.'));
        return;
    case PrintResult::NotPrintable:
        Exclamation(QStringLiteral("Non è possibile stampare del file ") + platform::ShownPath(file)
                    + QStringLiteral(" poichè la funzione di stampa non è attivata per questo tipo di file"));
        return;
    case PrintResult::NoDefaultQueue:
        Exclamation(NoPrinterMessage());
        return;
    case PrintResult::Failed:
        PrintFailed();
        return;
    }
}

// Draws one item on the current page device. ReadyToPrint must have succeeded and m_form must be
// set, since both are used here without a check.
void classPrinter::PrintOnPage(const QString& file, const QString& extension)
{
    QPagedPaintDevice& printer = *Device();
    // Device units per twip: at 600 dpi this is 600 / 1440, so 2880 twips become 1200 units, and a
    // width of 4960 units is 11904 twips.
    const double twipsToDevice = double(printer.logicalDpiX()) / kTwipsPerInch;
    const QSize page(Twips16(printer.width() / twipsToDevice), Twips16(printer.height() / twipsToDevice));
    const auto device = [twipsToDevice](const QRect& twips) {
        return QRect(QPoint(platform::RoundHalfEven(twips.x() * twipsToDevice),
                            platform::RoundHalfEven(twips.y() * twipsToDevice)),
                     QSize(platform::RoundHalfEven(twips.width() * twipsToDevice),
                           platform::RoundHalfEven(twips.height() * twipsToDevice)));
    };

    if (IsTextExtension(extension)) {
        platform::richtext::ATX32& text = *m_form->atxText;
        try {
            // LoadFile takes no arguments, so the name and the type must be set on the control
            // first.
            text.setFileName(file);
            text.setTextFileType(RichTextFileType(extension));
            text.ClearText();
            text.LoadFile();
        } catch (const platform::Error& error) {
            LoadFailed(file, error);
            return;
        }
        // The empty size asks Place for the area between the margins instead of a picture's
        // rectangle.
        const QRect place = Place(QSize(), page);
        const int options = static_cast<qint16>(text.Property(132).toInt());
        if (platform::richtext::PRINT_ATEXT(text, place.y(), place.y(), place.x(), place.width(), 0, options, 0,
                                            &printer)
            != 0)
            PrintFailed();
        return;
    }

    // A picture: the stage's, a slide's or a picture file's, sized in twips.
    QSize picture;
    bool imaging = false;
    if (IsPictureExtension(extension)) {
        try {
            // Assigning the name can throw when the picture cannot be loaded; the user is then
            // told and the printer stays untouched.
            m_form->immImage->setFileName(file);
        } catch (const platform::Error& error) {
            LoadFailed(file, error);
            return;
        }
        // Pixels are turned into twips by the screen's measure: at 15 twips per pixel, a 640 pixel
        // wide picture is 9600 twips wide.
        picture = QSize(m_form->immImage->PictureWidth() * platform::ScreenMetrics::TwipsPerPixelX(),
                        m_form->immImage->PictureHeight() * platform::ScreenMetrics::TwipsPerPixelY());
        imaging = true;
    } else {
        // With an empty extension nothing is loaded, and the image control is printed with the
        // picture it already holds.
        if (extension == QLatin1String("ply") && !LoadSlide(file))
            return;
        platform::fx::FxPicture& image = *m_form->fxiImage;
        picture = QSize(image.FXWidth(), image.FXHeight());
        // The control's look is the picture itself, stretched to whatever rectangle it prints into.
        image.Move(image.Left(), image.top(), picture.width(), picture.height());
    }
    // Checked before the painter starts, so an empty picture does not begin a print job.
    if (picture.isEmpty()) {
        Exclamation(QStringLiteral("Nessuna immagine da stampare."));
        return;
    }
    const QRect target = device(Place(picture, page));
    QPainter painter;
    if (!painter.begin(&printer)) {
        PrintFailed();
        return;
    }
    if (imaging)
        m_form->immImage->Print(painter, target);
    else
        m_form->fxiImage->PrintPicture(painter, target);
    // Finishing the job can fail even after the drawing went through, so its result is checked
    // too.
    if (!painter.end())
        PrintFailed();
}

// Has the slide drawn by the installed document views, with the slide's own folder and the current
// language, and puts the picture on the form's image control. Language 0 is used when no language
// object is registered.
bool classPrinter::LoadSlide(const QString& path)
{
    DocumentViews* views = InstalledDocumentViews();
    const auto country = App().Get<classCountry>();
    const DocumentViews::Picture picture =
        views ? views->DrawSlide(path, Utility::GetPath(path), country ? country->Current() : 0, 0)
              : DocumentViews::Picture();
    // Missing document views leave a null image, so that case ends in the same message as a slide
    // that could not be drawn.
    if (picture.outcome != DocumentViews::Outcome::Drawn || picture.image.isNull()) {
        Exclamation(QStringLiteral("Errore nella lettura della diapositiva"));
        return false;
    }
    m_form->fxiImage->setDib(picture.image);
    return true;
}

} // namespace common
