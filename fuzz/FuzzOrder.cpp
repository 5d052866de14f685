// An order file, drawn as the print window draws it: its first and its last
// page on a page picture.
#include "fuzz/FuzzSupport.h"

#include "dbforms/OrderSheet.h"
#include "dbforms/TwipsPrinter.h"

#include <QDate>
#include <QImage>
#include <QPainter>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    dbforms::OrderSheet sheet;
    static QImage page(400, 566, QImage::Format_RGB32);
    try {
        sheet.Read(fuzz::SharedFolder().Write(QStringLiteral("Ordine001a-99.txt"), bytes));
        (void)sheet.ComputeTotals();
        for (int number : {1, int(sheet.PageCount())}) {
            page.fill(Qt::white);
            QPainter painter(&page);
            // The preview's scale: an A4 sheet of 11,906 twips on 400 pixels.
            painter.scale(page.width() / 11906.0, page.width() / 11906.0);
            dbforms::TwipsPrinter out(painter, QSizeF(11906.0, 16838.0));
            sheet.Draw(out, number, QDate(1999, 5, 12), 3000);
        }
    } catch (const std::exception&) {
    }
    return 0;
}
