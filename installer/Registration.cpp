// The registration tables. No component registry exists here: a file of the
// tables is "registered" by being there, and the bar still moves through the
// table's positions.
#include "installer/StartUp.h"

#include "installer/SetupRun.h"
#include "installer/frmCopyProgress.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/Events.h"

namespace installer::StartUp {

const QList<RegistrationRow>& SystemFileRows()
{
    static const QList<RegistrationRow> rows{
        {QStringLiteral("libstdc++.so.6"), false, 100, 0}, {QStringLiteral("StdOle2.tlb"), false, 200, 0},
        {QStringLiteral("OleAut32.dll"), false, 100, 0},   {QStringLiteral("OlePro32.dll"), false, 100, 0},
        {QStringLiteral("ComCat.dll"), false, 100, 0},     {QStringLiteral("MFC40.dll"), false, 100, 0},
        {QStringLiteral("MFC42.dll"), false, 100, 0},      {QStringLiteral("FXLBL50G.OCX"), false, 100, 0},
        {QStringLiteral("CPWCTL32.OCX"), false, 100, 0},
    };
    return rows;
}

const QList<RegistrationRow>& ComponentRows()
{
    static const QList<RegistrationRow> rows{
        {QStringLiteral("COMDLG32.OCX"), false, 100, 10},  {QStringLiteral("TABCTL32.OCX"), false, 100, 12},
        {QStringLiteral("COMCTL32.OCX"), false, 100, 14},  {QStringLiteral("MFC42.DLL"), true, 100, 72},
        {QStringLiteral("MSFLXGRD.OCX"), false, 100, 20},  {QStringLiteral("DAO350.DLL"), false, 100, 22},
        {QStringLiteral("MSJET35.DLL"), false, 100, 24},   {QStringLiteral("MSRD2X35.DLL"), false, 100, 26},
        {QStringLiteral("MXSTARTUP.DLL"), true, 100, 30},  {QStringLiteral("MX3DLIB.OCX"), true, 100, 32},
        {QStringLiteral("URLMON.DLL"), true, 100, 40},     {QStringLiteral("RIVET200.DLL"), true, 100, 42},
        {QStringLiteral("FXSND50G.OCX"), true, 100, 50},   {QStringLiteral("FXRTX50G.OCX"), true, 100, 52},
        {QStringLiteral("FXSHP50G.OCX"), true, 100, 54},   {QStringLiteral("FXVID50G.OCX"), true, 100, 56},
        {QStringLiteral("FXIMG50G.OCX"), true, 100, 58},   {QStringLiteral("ATX32.OCX"), true, 100, 60},
        {QStringLiteral("IMOCX32.OCX"), true, 100, 70},    {QStringLiteral("SHDOCVW.DLL"), false, 100, 80},
    };
    return rows;
}

void RegisterFile(const QString& path, int, int percent)
{
    if (percent > 0 && Setup().Progress)
        Setup().Progress->setPercentage(percent);
    // Nothing is run: a library here needs no registration to be found.
    Q_UNUSED(path)
}

void RegisterSystemFiles()
{
    const SetupRun& run = Setup();
    for (const RegistrationRow& row : SystemFileRows())
        RegisterFile(run.SystemPath + row.file, row.kind, 0);
}

void RegisterComponents()
{
    SetupRun& run = Setup();
    if (run.Progress)
        run.Progress->setStepText(
            run.Text(QStringLiteral("Registrazione dei controlli in corso..."), QStringLiteral("Components registration...")));
    platform::DoEvents();
    for (const RegistrationRow& row : ComponentRows())
        RegisterFile((row.inTarget ? run.TargetPath : run.SystemPath) + row.file, row.kind, row.percent);
}

} // namespace installer::StartUp
