#pragma once

// A run of the suite's installed programs on a virtual screen with a window
// manager and no print queue: the suite installed from its installation set
// or a package made by the package builder, each with its "Setup.exe", into
// a folder of the run; then the installed programs started with the build
// folder out of their sight (a private mount namespace with an empty file
// system over it, where the machine allows one; else the run says why, and
// a test checks instead that they map no file below it).
#include "tests/support/ProgramScreen.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>

class InstalledRun : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The installation set the build made, and the build folder.
    static QString Set();
    static QString Build();
    // Whether the path lies in the build folder (or is it).
    static bool InBuild(const QString& path);

    // Starts an installed program with the build folder out of its sight;
    // false for a program of the build.
    bool StartInstalled(const QString& program, const QStringList& arguments = {});
    // The files below the build folder the running program maps: none.
    QStringList MappedFromTheBuild();

    // Runs an installer (a set's or a package's "Setup.exe") to its end:
    // the destination dialog, looked at first when asked, gets the folder,
    // typed as a user types it, when one is given, else keeps the folder it
    // proposes.
    void Install(const QString& setup, const QString& target,
                 const std::function<void(const testsupport::TracedWindow&)>& look = {});
    // The suite installed from its set into "Programmi/Brevano" of the run's
    // home: its folder.
    QString InstallSuite();
    // A package on CD with the player for the document, titled "Corso di
    // prova", made by the package builder from the installation set's files
    // as an installed suite keeps them; the fonts the analysis chose.
    void MakeCdPackage(const QString& document, const QString& cd, QStringList* fontsChosen);
    // The demonstration written into the run's "Lavori/corso", made into
    // such a package in its "CDRom": that folder.
    QString MakeDemoCdPackage();

    testsupport::ProgramScreen m_screen;
    bool m_unseen = false;
    QString m_why;

private:
    // The program's command line for unshare, with the build folder hidden.
    QStringList Hidden(const QString& program, const QStringList& arguments) const;
    void DecideHowTheBuildIsHidden();

    QString m_shell;
    QString m_mount;
};
