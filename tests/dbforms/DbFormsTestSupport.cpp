/*
 * Supplies form tests with known byte records and with a program that has the database forms
 * installed over a temporary folder. Start turns the chosen kind into a variant and options,
 * installs the forms into the model services and only then hands those services to the scoped
 * program. The file helpers all go through Host, so a plain name lands in that folder, while Suite
 * gives the same file in the path form the documents take.
 */
#include "DbFormsTestSupport.h"

#include "platform/core/HostPaths.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/model/slides/SlideTestSupport.h"

#include <QDir>
#include <QFile>

namespace dbformstest {

using modeltest::Hex;
using slidetest::B;
using slidetest::I16;
using slidetest::I32;
using slidetest::S;

const char* const kDefaultBorder = "0000 00000000 0000 0000 0100 80808000 FFFFFF00"
                                   " 0000 0000 0100 80808000 FFFFFF00";
// Width 2, blue, inner sunken single gradient 3 wide, outer raised double gradient 4 wide.
const char* const kBorder = "0200 0000FF00 0100 0100 0300 11111100 22222200"
                            " 0200 0200 0400 33333300 44444400";
const char* const kDefaultEffect = "0000 0500 0A00 0000";
const char* const kEffect = "0300 0400 0C00 0000"; // effect 3, grain 4, delay 12, no further settings

// Numbers are written low byte first. The tail holds height 390, Index 3, left 120, top -45, width
// 1500 and IdNumber 7, so the two sizes are not neighbours.
QByteArray FieldBytes()
{
    return S("Cognome") + B(true) + B(false) + S("Verdana") + I16(14) + B(false) + B(true) + I32(0x000080) + I16(2)
           + I32(0xC0FFEE) + Hex(kBorder) + I16(390) + I16(3) + I16(120) + I16(-45) + I16(1500) + I16(7);
}

QByteArray ImageFieldBytes()
{
    return I32(0x00FF00) + S("  Foto  ") + Hex(kBorder) + Hex(kEffect) + I16(2100) + I16(2) + I16(300) + I16(400)
           + B(true) + I32(0xFF00FF) + I16(2600) + I16(9);
}

QByteArray GridBytes()
{
    return I16(80) + I16(20) + I16(2) + I32(0x8000000C) + I32(0x8000000F) + I32(0x000001) + S("Tahoma") + I16(9)
           + B(true) + B(false) + I16(3) + I16(2) + I32(0x000002) + I32(0x8000000F) + I16(4) + I16(1)
           + I32(0x000003) + I32(0xFFFFFF) + Hex(kBorder) + I16(2000) + I16(50) + I16(60) + I16(3000);
}

namespace {

std::unique_ptr<testsupport::ScopedModelProgram> Start(ProgramWithForms::Kind kind)
{
    common::AppContext::Variant variant;
    dbforms::Options options;
    switch (kind) {
    case ProgramWithForms::Kind::Authoring:
        break;
    case ProgramWithForms::Kind::Designer:
        variant.programName = QStringLiteral("form");
        variant.iniSection = QStringLiteral("Form");
        options.createsDatabases = true;
        break;
    case ProgramWithForms::Kind::Player:
        variant.programName = QStringLiteral("OrvPlayer");
        variant.version = 2;
        variant.dialogsEnabled = false;
        break;
    }
    model::ModelServices services;
    dbforms::Install(services, options);
    return std::make_unique<testsupport::ScopedModelProgram>(variant, common::ProgramServices(), services);
}

} // namespace

// The folder member is declared before the program, so it is created first and removed last, after
// the program has ended.
ProgramWithForms::ProgramWithForms(Kind kind)
    : m_program(Start(kind))
{
}

QString ProgramWithForms::Host(const QString& name) const
{
    return QDir(m_dir.path()).filePath(name);
}

QString ProgramWithForms::Suite(const QString& name) const
{
    return platform::SuitePath(Host(name));
}

void ProgramWithForms::Write(const QString& name, const QByteArray& bytes) const
{
    QFile file(Host(name));
    // A failed ASSERT only leaves this function; the calling test runs on without the file.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray ProgramWithForms::Read(const QString& name) const
{
    QFile file(Host(name));
    // An empty result can mean an empty file or one that could not be opened.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool ProgramWithForms::Exists(const QString& name) const
{
    return QFile::exists(Host(name));
}

} // namespace dbformstest
