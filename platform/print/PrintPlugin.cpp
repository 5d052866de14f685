/*
 * Implements the print interfaces on QPrinter and QPrintDialog and exports one C function that
 * hands out the backend. The setup dialog works directly on the QPrinter inside a ModulePrinter.
 */
#include "platform/print/PrintBackend.h"

#include <QPrintDialog>
#include <QPrinter>

namespace platform::print {

namespace {

class ModulePrinter final : public Printer
{
public:
    ModulePrinter() : m_printer(QPrinter::HighResolution) {}

    QPagedPaintDevice& Device() override { return m_printer; }
    bool ToPdf() const override { return m_printer.outputFormat() == QPrinter::PdfFormat; }
    void UsePdf() override { m_printer.setOutputFormat(QPrinter::PdfFormat); }
    QString QueueName() const override { return m_printer.printerName(); }
    bool IsValid() const override { return m_printer.isValid(); }
    QString FileName() const override { return m_printer.outputFileName(); }
    void SetFileName(const QString& path) override { m_printer.setOutputFileName(path); }

    QPrinter& Qt() { return m_printer; }

private:
    QPrinter m_printer;
};

class ModuleBackend final : public PrintBackend
{
public:
    std::unique_ptr<Printer> MakePrinter() override { return std::make_unique<ModulePrinter>(); }

    QDialog* NewSetupDialog(Printer& printer, QWidget* parent) override
    {
        // The cast is unchecked: the printer must come from this backend's MakePrinter. The dialog
        // keeps a pointer to its QPrinter, so the printer must outlive it.
        return new QPrintDialog(&static_cast<ModulePrinter&>(printer).Qt(), parent);
    }

    bool Usable(QPaintDevice* device) override
    {
        // A null device, or one that is no QPrinter, gives a null cast and counts as usable.
        const auto* printer = dynamic_cast<QPrinter*>(device);
        return !printer || printer->isValid();
    }
};

} // namespace

} // namespace platform::print

// C linkage keeps the symbol as kPrintBackendFunction spells it. The backend is a static object,
// so the caller must not delete it.
extern "C" Q_DECL_EXPORT platform::print::PrintBackend* brevano_print_backend()
{
    static platform::print::ModuleBackend backend;
    return &backend;
}
