#pragma once

#include <QString>
#include <QStringList>

// The disc an autorun program runs from, as the package builder wrote it:
//   <disc>/Setup/Autorun/   the program, "Autorun.ini", "Autorun.bmp", "Autorun.wav"
//   <disc>/Setup/           the installer "Setup.exe" and "StpProp.ini"
//   <disc>/<folder>/        the document's files, in the folder named like the
//                           last folder of the package's installation folder
// and what its choices start. Every path here is a host path.
namespace autorun {

// The settings of section "Grafica" of "Autorun.ini", with the values the
// package builder writes when the file or a key is missing.
struct AutorunSettings
{
    int fontSize = 10;
    bool fontBold = true;
    int mode = 2;          // 0 no legend, 1 the legend of the button under the pointer, 2 all of them
    int legendX = 50;      // where the legends start on the picture
    int legendY = 0;
    int rightDistance = 100; // the strip on the picture's right that holds the buttons
    QString runLegend = QStringLiteral("Avvia il documento contenuto in questo CDROM.");
    QString installLegend = QStringLiteral("Installa i file necessari per visualizzare il documento contenuto nel CDROM.");
    QString uninstallLegend =
        QStringLiteral("Disinstalla i file copiati e toglie l'icona creata per lanciare il documento.");

    static AutorunSettings Read(const QString& iniFile);
};

// One program to start, with its arguments; empty program when there is none.
struct Launch
{
    QString program;
    QStringList arguments;
    QString problem; // why nothing can start, in the user's language
};

class AutorunDisc
{
public:
    // The autorun folder: the command line's folder when it is one (the disc
    // gives "\setup\Autorun\" or its host path), else the program's own.
    static QString FolderFrom(const QStringList& arguments, const QString& programFolder);

    explicit AutorunDisc(const QString& autorunFolder);

    const QString& Folder() const { return m_folder; }
    QString SetupFolder() const;
    QString Picture() const { return m_folder + QStringLiteral("/Autorun.bmp"); }
    QString Sound() const { return m_folder + QStringLiteral("/Autorun.wav"); }
    const AutorunSettings& Settings() const { return m_settings; }
    bool English() const { return m_english; }
    QString Title() const { return m_title; }
    // The Italian text, or the English one for a package in English.
    QString Text(const QString& italian, const QString& english) const { return m_english ? english : italian; }

    // The installer of the disc on its folder.
    Launch Install() const;
    // The installed player on the document of the disc.
    Launch Run() const;
    // The installer removing the installation of the document.
    Launch Uninstall() const;

private:
    // The folder the document's package was installed into ("" when none).
    QString InstalledFolder() const;

    QString m_folder;
    AutorunSettings m_settings;
    bool m_english = false;
    QString m_title;
    QString m_docFile;
    QString m_installDir;
};

} // namespace autorun
