#pragma once

#include "dbforms/DbForms.h"

#include "common/Asker.h"
#include "tests/support/ScopedModelProgram.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>
#include <utility>
#include <vector>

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

// Answers the questions a lower layer asks, in order (No past the answers),
// and keeps what it was asked.
class Answers
{
public:
    explicit Answers(std::initializer_list<platform::MsgResult> answers = {}) : m_answers(answers) {}

    common::Asker Asker()
    {
        return [this](const common::Notice& question, platform::MsgButtons buttons, const QString&) {
            m_asked << question.text;
            m_questions.push_back({question, buttons});
            const size_t next = size_t(m_asked.size()) - 1;
            return next < m_answers.size() ? m_answers[next] : platform::MsgResult::No;
        };
    }
    const QStringList& Asked() const { return m_asked; }
    const std::vector<std::pair<common::Notice, platform::MsgButtons>>& Questions() const { return m_questions; }

private:
    std::vector<platform::MsgResult> m_answers;
    QStringList m_asked;
    std::vector<std::pair<common::Notice, platform::MsgButtons>> m_questions;
};

// A test in the form designer, which creates databases.
class DesignerTest : public ::testing::Test, public ProgramWithForms
{
};

} // namespace dbformstest
