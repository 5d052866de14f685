// Writes one valid input of each kind into <folder>/<target>/, as the
// targets read them (side files joined by "--8<--" lines), so that the
// fuzzers start from files the readers accept.
#include "fuzz/FuzzSupport.h"

#include "common/classRefCntArray.h"
#include "model/classButtonLibrary.h"
#include "model/classMxButton.h"
#include "model/classMxLink.h"
#include "model/classMxNode.h"
#include "model/classMxTextField.h"
#include "model/classMxWinBackg.h"
#include "model/classMxWinText.h"
#include "model/classOvdDocument.h"
#include "model/classPlyDocument.h"

#include "platform/core/BinaryRecord.h"

#include <QDir>
#include <QFile>

#include <cstdio>
#include <memory>

namespace {

QByteArray ReadHost(const QString& host)
{
    QFile file(host);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteSeed(const QString& folder, const char* target, const QByteArray& bytes)
{
    QDir().mkpath(folder + QLatin1Char('/') + QLatin1String(target));
    QFile file(folder + QLatin1Char('/') + QLatin1String(target) + QStringLiteral("/seed"));
    if (file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        file.write(bytes);
}

const QByteArray kCut("\n--8<--\n");

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2) {
        std::fprintf(stderr, "fuzz_seeds <folder>\n");
        return 2;
    }
    const QString out = QString::fromLocal8Bit(argv[1]);
    fuzz::StartOnce();
    const fuzz::Folder& folder = fuzz::SharedFolder();

    // A document of two nodes with a button, a text field and a text window.
    auto doc = std::make_shared<model::classOvdDocument>();
    doc->setFileName(folder.Suite(QStringLiteral("doc.ovd")));
    for (int n = 1; n <= 2; ++n) {
        auto node = std::make_shared<model::classMxNode>();
        node->Initialize();
        doc->AddNode(node);
        auto backg = std::make_shared<model::classMxWinBackg>();
        backg->Initialize();
        node->AddWindow(backg, true);
        backg->setFileName(folder.Suite(QStringLiteral("sfondo.ply")));
        auto button = std::make_shared<model::classMxButton>();
        button->Initialize();
        backg->AddButton(button);
        button->setCaption(QStringLiteral("Avanti"));
        button->setFontName(QStringLiteral("Arial"));
        auto link = std::make_shared<model::classMxLink>();
        link->setAction(1);
        link->setData(QString::number(3 - n));
        button->AddLink(link, true);
        auto field = std::make_shared<model::classMxTextField>();
        field->Initialize();
        backg->AddTextField(field);
        auto text = std::make_shared<model::classMxWinText>();
        text->Initialize();
        node->AddWindow(text, false);
        text->setFileName(folder.Suite(QStringLiteral("testo.rtf")));
    }
    doc->Save();
    const QByteArray ovd = ReadHost(folder.Host(QStringLiteral("doc.ovd")));
    const QByteArray ovf = ReadHost(folder.Host(QStringLiteral("doc.ovf")));
    WriteSeed(out, "fuzz_document", ovd + kCut + ovf + kCut + ReadHost(folder.Host(QStringLiteral("doc.ovt"))));
    WriteSeed(out, "fuzz_namelist", ovf);

    // Counted strings.
    QByteArray strings;
    platform::BinaryWriter writer(&strings);
    writer.WriteString(QStringLiteral("Pulsante"));
    writer.WriteString(QString());
    writer.WriteString(QStringLiteral("C:\\Lavori\\demo.ovd"));
    WriteSeed(out, "fuzz_strings", strings);

    WriteSeed(out, "fuzz_ini", "[Brevano]\r\nInstallPath=C:\\Programmi\\Brevano\\\r\n[Orvanto]\r\nGraphEditor=\r\n"
                               "GridProp= 10, 10,0\r\nDoBackup=No\r\nHtxLinkColor=&H00008000\r\nLastOrder=3\r\n"
                               "MainWindow= 120, 90, 9600, 7200\r\nMainWindowState= 0\r\n");
    WriteSeed(out, "fuzz_document45", QByteArray(6975, ' ') + kCut + kCut + kCut + kCut + "1\r\n0 5\r\n1 10\r\nON\r\nLOOP\r\nKEY\r\n");
    std::printf("seeds written to %s\n", argv[1]);
    return 0;
}
