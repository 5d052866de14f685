// make_dist: the suite's installation set, made from an installed tree of the
// build (cmake --install --strip). Writes into OUT:
//   Setup/          the installation files: "Setup.exe" (the installer),
//                   "StpProp.ini" of the suite, the archives the installer
//                   and the package builder read (the shared libraries and
//                   the modules the programs load at run time, the
//                   programs, the button library ...), the installer's help
//                   pages in "MxSetup", and in "Autorun" the unpacker and
//                   the autorun program as the installed suite keeps them,
//                   which the package builder copies into packages
//   Demo Brevano/   the demonstration document, its "Icona.ico" and its
//                   "Font" folder with "Font.lst"
//
//   make_dist STAGE DEMO_DIR FONT_FILE FONT_VALUE_NAME OUT
// STAGE: the installed tree (bin, lib, share/brevano/Help); DEMO_DIR: the
// demonstration document's folder ("demo.ovd" and its files); FONT_FILE: the
// font the demonstration carries, and its name as the font list gives it
// ("DejaVu Sans (TrueType)").
#include "platform/archive/MhZip.h"
#include "platform/archive/ZipNames.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>

namespace {

[[noreturn]] void Fail(const QString& text)
{
    std::fprintf(stderr, "make_dist: %s\n", qUtf8Printable(text));
    std::exit(1);
}

void CopyReal(const QString& from, const QString& to)
{
    const QString real = QFileInfo(from).canonicalFilePath();
    QFile::remove(to);
    QDir().mkpath(QFileInfo(to).absolutePath());
    if (real.isEmpty() || !QFile::copy(real, to))
        Fail(QStringLiteral("non posso copiare %1 in %2").arg(from, to));
    QFile::setPermissions(to, QFile::permissions(real));
}

// An archive with no entries: a ZIP file's end record alone.
void WriteEmptyArchive(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        Fail(QStringLiteral("non posso scrivere ") + path);
    QByteArray end("PK\x05\x06", 4);
    end.append(18, '\0');
    file.write(end);
}

// One archive of the files (host paths) under the names given, or with the
// folders of a tree when keepFolders.
void WriteArchive(const QString& path, const QList<std::pair<QString, QString>>& files, const QString& work,
                  bool keepFolders = false)
{
    QFile::remove(path);
    if (files.isEmpty()) {
        WriteEmptyArchive(path);
        return;
    }
    const QString base = work + QStringLiteral("/") + QFileInfo(path).fileName();
    QDir(base).removeRecursively();
    QStringList list;
    for (const auto& [name, source] : files) {
        CopyReal(source, base + QLatin1Char('/') + name);
        if (!keepFolders || !name.contains(QLatin1Char('/')))
            list.append(platform::archive::QuoteListEntry(name));
    }
    if (keepFolders) {
        list.clear();
        for (const QString& entry : QDir(base).entryList(QDir::AllEntries | QDir::NoDotAndDotDot))
            list.append(platform::archive::QuoteListEntry(entry));
    }
    platform::archive::MhZip zip;
    zip.setArchiveFile(platform::SuitePath(path));
    zip.setBaseFolder(platform::SuitePath(base));
    zip.setKeepFolders(keepFolders);
    zip.setFileList(list.join(QLatin1Char(' ')));
    zip.setAction(platform::archive::ZipAction::Compress);
    if (zip.Result() != platform::archive::ZipCode::Ok)
        Fail(QStringLiteral("archivio %1: errore %2").arg(path).arg(zip.Result()));
}

QList<std::pair<QString, QString>> Present(const QString& folder, const QStringList& names)
{
    QList<std::pair<QString, QString>> files;
    for (const QString& name : names) {
        if (QFileInfo::exists(folder + QLatin1Char('/') + name))
            files.append({name, folder + QLatin1Char('/') + name});
    }
    return files;
}

// Files the set cannot go without: missing ones end the run.
QList<std::pair<QString, QString>> Needed(const QString& folder, const QStringList& names)
{
    const QList<std::pair<QString, QString>> files = Present(folder, names);
    if (files.size() != names.size() || names.isEmpty())
        Fail(QStringLiteral("mancano file in %1: %2").arg(folder, names.join(QLatin1Char(' '))));
    return files;
}

QImage DemoIcon()
{
    QImage icon(32, 32, QImage::Format_ARGB32);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(0, 128, 128));
    painter.setPen(QPen(Qt::white, 2));
    painter.drawEllipse(2, 2, 28, 28);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(18);
    painter.setFont(font);
    painter.drawText(icon.rect(), Qt::AlignCenter, QStringLiteral("B"));
    return icon;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication application(argc, argv);
    const QStringList arguments = application.arguments();
    if (arguments.size() != 6)
        Fail(QStringLiteral("uso: make_dist STAGE DEMO_DIR FONT_FILE FONT_VALUE_NAME OUT"));
    const QString stage = QFileInfo(arguments.at(1)).absoluteFilePath();
    const QString demo = QFileInfo(arguments.at(2)).absoluteFilePath();
    const QString fontFile = QFileInfo(arguments.at(3)).absoluteFilePath();
    const QString fontValue = arguments.at(4);
    const QString out = QFileInfo(arguments.at(5)).absoluteFilePath();
    const QString setup = out + QStringLiteral("/Setup");
    const QString work = out + QStringLiteral(".work");
    QDir(out).removeRecursively();
    QDir(work).removeRecursively();
    QDir().mkpath(setup);
    const QString bin = stage + QStringLiteral("/bin");
    const QString lib = stage + QStringLiteral("/lib");

    // The installer is its own bootstrapper.
    CopyReal(bin + QStringLiteral("/MxSetup"), setup + QStringLiteral("/Setup.exe"));
    platform::WriteProfileString(QStringLiteral("Brevano"), QStringLiteral("SetupType"), QStringLiteral("MxProgramFiles"),
                                 platform::SuitePath(setup + QStringLiteral("/StpProp.ini")));

    // Shared files, installed by version into the installation's "lib":
    // the control library, and the modules the programs load with their
    // first sound, video or printout, which they find there.
    QList<std::pair<QString, QString>> common{{QStringLiteral("MxSetup"), bin + QStringLiteral("/MxSetup")}};
    for (const QString& name : QDir(lib).entryList({QStringLiteral("libMx3DLib.so.*")}, QDir::Files | QDir::System)) {
        // The name the programs ask for: the one with the major version.
        if (name.count(QLatin1Char('.')) == 2)
            common.append({name, lib + QLatin1Char('/') + name});
    }
    common += Needed(lib, {QStringLiteral("libbrevano_media.so"), QStringLiteral("libbrevano_print.so")});
    WriteArchive(setup + QStringLiteral("/CmnFiles.001"), common, work);
    WriteArchive(setup + QStringLiteral("/WebFiles.001"), Needed(lib, {QStringLiteral("libbrevano_webengine.so")}),
                 work);
    for (const char* name : {"ShwFiles.001", "OvdFiles.001", "MdbFiles.001", "AtxFiles.001", "MdbFiles.002",
                             "EngFiles.001", "StpFiles.001", "StpFiles.002"})
        WriteArchive(setup + QLatin1Char('/') + QLatin1String(name), {}, work);

    // Programs, extracted whole into the installation folder.
    WriteArchive(setup + QStringLiteral("/SpkFiles.001"), Present(bin, {QStringLiteral("CTV")}), work);
    WriteArchive(setup + QStringLiteral("/SpkFiles.002"), {}, work);
    WriteArchive(setup + QStringLiteral("/ExeFiles.001"),
                 Present(bin, {QStringLiteral("Orvanto"), QStringLiteral("show"), QStringLiteral("text"),
                               QStringLiteral("form"), QStringLiteral("Parcelon"), QStringLiteral("MxHelp")}),
                 work);
    // The player with the helper programs every program runs beside it: the
    // one that tells whether the web engine starts here (for Internet
    // windows) and the one that reads databases of the older desktop format
    // (for forms over them). A package with the player carries them all.
    WriteArchive(setup + QStringLiteral("/PluFiles.001"),
                 Present(bin, {QStringLiteral("OrvPlayer")})
                     + Needed(bin, {QStringLiteral("webenginecheck"), QStringLiteral("mdbconvert")}),
                 work);
    // The button library, into the installation's "Pulsanti".
    const QString buttons = stage + QStringLiteral("/share/brevano/Pulsanti");
    WriteArchive(setup + QStringLiteral("/BtnFiles.001"),
                 Needed(buttons, QDir(buttons).entryList(QDir::Files, QDir::Name)), work);
    WriteArchive(setup + QStringLiteral("/PlsFiles.001"), Present(bin, {QStringLiteral("Slidevue")}), work);
    // The unpacker and the autorun program that packages carry.
    WriteArchive(setup + QStringLiteral("/AutFiles.001"),
                 {{QStringLiteral("Setup.exe"), bin + QStringLiteral("/MxSetup")},
                  {QStringLiteral("Autorun.exe"), bin + QStringLiteral("/Autorun")}},
                 work);
    CopyReal(bin + QStringLiteral("/MxSetup"), setup + QStringLiteral("/Autorun/Setup.exe"));
    CopyReal(bin + QStringLiteral("/Autorun"), setup + QStringLiteral("/Autorun/Autorun.exe"));
    QList<std::pair<QString, QString>> help;
    const QString helpRoot = stage + QStringLiteral("/share/brevano/Help");
    QDirIterator pages(helpRoot, QDir::Files, QDirIterator::Subdirectories);
    while (pages.hasNext()) {
        const QString page = pages.next();
        help.append({QDir(helpRoot).relativeFilePath(page), page});
    }
    WriteArchive(setup + QStringLiteral("/HlpFiles.001"), help, work, true);
    // The installer's own help beside it, for F1 before anything is installed.
    QDirIterator setupHelp(helpRoot + QStringLiteral("/MxSetup"), QDir::Files);
    while (setupHelp.hasNext()) {
        const QString page = setupHelp.next();
        CopyReal(page, setup + QStringLiteral("/MxSetup/") + QFileInfo(page).fileName());
    }

    // The demonstration document beside the installation files.
    const QString demoOut = out + QStringLiteral("/Demo Brevano");
    QDir().mkpath(demoOut + QStringLiteral("/Font"));
    if (QFileInfo::exists(demo + QStringLiteral("/demo.ovd"))) {
        for (const QFileInfo& file : QDir(demo).entryInfoList(QDir::Files)) {
            static const QStringList kinds{QStringLiteral("ovd"), QStringLiteral("ovf"), QStringLiteral("ovt"),
                                           QStringLiteral("nav"), QStringLiteral("ply"), QStringLiteral("png"),
                                           QStringLiteral("wav"), QStringLiteral("avi"), QStringLiteral("atx")};
            if (!kinds.contains(file.suffix().toLower()))
                continue;
            const QString name = file.completeBaseName() == QLatin1String("demo")
                                     ? QStringLiteral("Documento001.") + file.suffix()
                                     : file.fileName();
            CopyReal(file.absoluteFilePath(), demoOut + QLatin1Char('/') + name);
        }
    }
    QImageWriter icon(demoOut + QStringLiteral("/Icona.ico"), "ico");
    if (!icon.write(DemoIcon()))
        Fail(QStringLiteral("Icona.ico: ") + icon.errorString());
    if (QFileInfo::exists(fontFile)) {
        CopyReal(fontFile, demoOut + QStringLiteral("/Font/") + QFileInfo(fontFile).fileName());
        QFile list(demoOut + QStringLiteral("/Font/Font.lst"));
        if (!list.open(QIODevice::WriteOnly))
            Fail(QStringLiteral("Font.lst"));
        list.write(QStringLiteral("%1\r\n%2\r\n").arg(fontValue, QFileInfo(fontFile).fileName()).toLatin1());
    }
    QDir(work).removeRecursively();
    std::printf("make_dist: %s\n", qUtf8Printable(out));
    return 0;
}
