#pragma once

#include "dbforms/DbForms.h"

#include "tests/support/ScopedModelProgram.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

// Readable texts in the reports of failed expectations.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QStringList& list, std::ostream* out)
{
    *out << '{';
    for (const QString& text : list)
        *out << ' ' << '"' << text.toStdString() << '"';
    *out << " }";
}

namespace dbformstest {

// A program with the database forms installed, and a folder of its own.
class ProgramWithForms
{
public:
    enum class Kind { Authoring, Designer, Player };

    explicit ProgramWithForms(Kind kind = Kind::Designer);

    testsupport::ScopedModelProgram& program() { return *m_program; }
    platform::ScriptedPrompts& prompts() { return m_program->prompts(); }

    QString Host(const QString& name) const;
    QString Suite(const QString& name) const;
    void Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::ScopedModelProgram> m_program;
};

// Records written from the field tables, little-endian, with a distinct
// value in every field.
extern const char* const kDefaultBorder;
extern const char* const kBorder;
extern const char* const kDefaultEffect;
extern const char* const kEffect;
// A text field: "Cognome", Verdana 14 bold underlined, place 120,-45, size
// 1500 x 390, Index 3, IdNumber 7.
QByteArray FieldBytes();
// An image field "  Foto  ", Index 2, IdNumber 9, transparent magenta.
QByteArray ImageFieldBytes();
// A grid keeping system colours for the workspace, the lines and the header.
QByteArray GridBytes();

// A test in the form designer, which creates databases.
class DesignerTest : public ::testing::Test, public ProgramWithForms
{
};

} // namespace dbformstest
