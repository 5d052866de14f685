#pragma once

#include <QString>
#include <memory>

class QDialog;
class QPagedPaintDevice;
class QPaintDevice;
class QWidget;

// What the print module (libbrevano_print.so) does for the programs: the
// printers and the print dialog. The module alone links the print support
// and the print system's client library with theirs; a program loads it
// with its first printout or printer setup (PrintModule.h), and one that
// prints nothing never loads it. Printouts are painted on the printer's
// page device, as on any other.
//
// Everything crosses between program and module through the virtual
// functions of these classes: the module calls nothing of the program's.
namespace platform::print {

// A printer: a print queue, or a PDF file written with each printout.
class Printer
{
public:
    virtual ~Printer() = default;
    // What a printout is painted on, page after page.
    virtual QPagedPaintDevice& Device() = 0;
    // It prints into a PDF file rather than through a print queue.
    virtual bool ToPdf() const = 0;
    // It writes a PDF file from now on.
    virtual void UsePdf() = 0;
    // The print queue's name; empty for none.
    virtual QString QueueName() const = 0;
    // The print queue is there (a PDF file always is).
    virtual bool IsValid() const = 0;
    // The PDF file a printout is written into, in the system's spelling.
    virtual QString FileName() const = 0;
    virtual void SetFileName(const QString& path) = 0;
};

class PrintBackend
{
public:
    virtual ~PrintBackend() = default;
    // A printer of high resolution on the default print queue (a PDF file
    // without one).
    virtual std::unique_ptr<Printer> MakePrinter() = 0;
    // The print dialog that sets that printer up: the print queues with the
    // PDF file beside them, the paper and its margins. Accepted, it changes
    // the printer; its owner shows it and deletes it.
    virtual QDialog* NewSetupDialog(Printer& printer, QWidget* parent) = 0;
    // False for a printer of the module whose print queue is gone; true for
    // any other device.
    virtual bool Usable(QPaintDevice* device) = 0;
};

using PrintBackendFunction = PrintBackend* (*)();
inline constexpr char kPrintBackendFunction[] = "brevano_print_backend";

} // namespace platform::print
