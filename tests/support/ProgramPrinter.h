#pragma once

#include "common/AppContext.h"
#include "common/classPrinter.h"
#include "platform/print/PrintBackend.h"
#include "platform/print/PrintModule.h"

#include <QPagedPaintDevice>
#include <QPrinter>
#include <memory>

namespace testsupport {

// The program's printer as the print module made it, for the tests that set
// its paper, its output format or its file.
inline QPrinter& ProgramPrinter()
{
    return dynamic_cast<QPrinter&>(*common::classPrinter::Device());
}

// Gives the program a fresh printer that writes PDF files and has no file
// named yet.
inline void UseFreshPdfPrinter()
{
    std::shared_ptr<platform::print::Printer> pdf = platform::print::Backend()->MakePrinter();
    pdf->UsePdf();
    common::App().Set(pdf);
}

} // namespace testsupport
