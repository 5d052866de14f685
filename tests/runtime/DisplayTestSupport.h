#pragma once

#include "tests/runtime/RuntimeFakes.h"
#include "tests/support/ScopedProgram.h"

#include "model/classFrxDocument.h"

#include <QByteArray>
#include <QImage>
#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>
#include <ostream>

namespace model {
class classMxLink;
class classMxNode;
class classMxWindow;
class classOvdDocument;
} // namespace model

namespace runtime {
class frmBuilder;
} // namespace runtime

// Texts in failures as they read.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace runtimetest {

// A link of the action, its Data and its Id.
std::shared_ptr<model::classMxLink> Link(qint16 id, qint32 action = 1, const QString& data = QStringLiteral("2"));

// A test of the display procedures and the stage form in a program of its
// own (the authoring program unless a test says otherwise), with every
// service the runtime reaches given as a recording fake, a document
// "doc.ovd" in a folder of the test's with one node shown, and an error log
// in that folder. Prompts go to the program's script: a box the test did not
// expect fails it. Entrance effects play without pauses.
class DisplayTest : public ::testing::Test
{
protected:
    // Without withDatabaseForms the program has the runtime's null database
    // forms.
    explicit DisplayTest(common::AppContext::Variant variant = common::AppContext::Variant(),
                       bool withDatabaseForms = true);
    ~DisplayTest() override;

    platform::ScriptedPrompts& Prompts();
    // Answers the next message box with OK (a warning the test expects).
    void ExpectBox() { Prompts().AnswerMessage(platform::MsgResult::Ok); }
    void SetPlayMode(bool play);
    void SetWinPositionMode(bool on);

    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    // Writes the bytes into the folder; the file's suite path.
    QString Write(const QString& name, const QByteArray& bytes) const;
    QString WriteImage(const QString& name, const QSize& size) const;
    QString Log() const;

    // Adds a window of the kind to the node, its file a name in the folder
    // (or ""), at a place and size in twips.
    std::shared_ptr<model::classMxWindow> AddWindow(qint32 kind, const QString& name, bool primary,
                                                    const QRect& place = QRect(600, 300, 3000, 2000));
    // The stage form, shown with the stage of the document's size.
    runtime::frmBuilder& Stage();

    QTemporaryDir m_dir;
    QString m_host;
    QString m_suite;
    std::shared_ptr<RecordingNavigator> navigator = std::make_shared<RecordingNavigator>();
    std::shared_ptr<RecordingLinkExecutor> linker = std::make_shared<RecordingLinkExecutor>();
    std::shared_ptr<RecordingNodeStart> nodeStart = std::make_shared<RecordingNodeStart>();
    std::shared_ptr<RecordingPathPlayer> paths = std::make_shared<RecordingPathPlayer>();
    std::shared_ptr<RecordingPlayerWindow> player = std::make_shared<RecordingPlayerWindow>();
    std::shared_ptr<FakeDatabaseForms> forms = std::make_shared<FakeDatabaseForms>();
    std::shared_ptr<RecordingEditor> editor = std::make_shared<RecordingEditor>();
    std::shared_ptr<RecordingModelEditor> modelEditor = std::make_shared<RecordingModelEditor>();
    std::shared_ptr<RecordingMover> mover = std::make_shared<RecordingMover>();
    // The objects of the form documents that database windows load, and
    // whether they load.
    model::classFrxDocument::Objects formObjects;
    bool formLoads = true;
    // Whether the web engine starts: without it the Internet viewers' form
    // cannot be made.
    bool webEngine = true;
    std::shared_ptr<model::classOvdDocument> document;
    std::shared_ptr<model::classMxNode> node;

private:
    std::unique_ptr<testsupport::ScopedProgram> m_program;
    QString m_previousFolder;
    int m_previousStep;
};

} // namespace runtimetest
