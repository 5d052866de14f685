#pragma once

// The package builder in a test: its program context and its own state,
// a wizard that records what it is shown, a scratch folder, and small
// documents, slides and texts made in code.
#include "builder/BuilderProgram.h"
#include "builder/StartUp.h"
#include "model/classMxLink.h"
#include "platform/core/HostPaths.h"
#include "tests/support/ScopedProgram.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>

namespace model {
class classMxButton;
class classMxNode;
class classMxWindow;
class classOvdDocument;
} // namespace model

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

namespace buildertest {

// The wizard: keeps the lists and flags, and records the progress it is shown.
class RecordingWizard : public builder::HeadlessWizard
{
public:
    void setProgressMsg(const QString& text) override { messages.append(text); }
    void setProgress2(int percent) override
    {
        progress2.append(percent);
        if (onProgress2)
            onProgress2(percent);
    }
    void ShowProgressArea(bool show) override { progressArea = show; }

    QStringList messages;
    QList<int> progress2;
    std::function<void(int)> onProgress2;
    bool progressArea = false;
};

class ScopedBuilder : public testsupport::ScopedProgram
{
public:
    ScopedBuilder()
        : ScopedProgram([]() -> common::AppContext& { return builder::StartUp::StartProgram(); })
    {
    }
};

class BuilderTest : public ::testing::Test
{
protected:
    BuilderTest();

    QString Host(const QString& relative) const { return m_dir.filePath(relative); }
    QString Suite(const QString& relative) const { return platform::SuitePath(Host(relative)); }
    void Put(const QString& relative, const QByteArray& bytes);
    QByteArray Read(const QString& relative) const;
    // The list file of a document below the scratch folder (in the
    // builder's own folder): its suite path, its bytes, written.
    QString ListOf(const QString& document) const;
    QByteArray ReadList(const QString& document) const;
    void PutList(const QString& document, const QByteArray& bytes);

    static std::shared_ptr<model::classMxLink> Link(qint32 action, const QString& data);
    // A document of `count` empty nodes named by a path below the scratch
    // folder.
    std::shared_ptr<model::classOvdDocument> NewDocument(const QString& relative, int count);
    // A button added to a window, with its font.
    static std::shared_ptr<model::classMxButton> NewButton(model::classMxWindow& window, const QString& font, bool bold);

    platform::ScriptedPrompts& prompts() { return m_program.prompts(); }
    RecordingWizard& wizard() { return *m_wizard; }

    QTemporaryDir m_dir;
    ScopedBuilder m_program;
    builder::ScopedBuilderProgram m_builder;
    std::shared_ptr<RecordingWizard> m_wizard = std::make_shared<RecordingWizard>();
};

} // namespace buildertest
