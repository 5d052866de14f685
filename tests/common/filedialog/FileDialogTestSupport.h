#pragma once

#include "common/AppContext.h"
#include "common/DocumentViews.h"
#include "common/Utility.h"

#include "platform/core/HostPaths.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedModelProgram.h"

#include <QDialog>
#include <QDir>
#include <QImage>
#include <QLocale>
#include <QTemporaryDir>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace filedialogtest {

// The program's views of documents as the runtime will give them, built on
// the model: a slide is drawn as its background's colour at the asked
// scale, a document's first node gives its background window's file. The
// node on the stage, its picture and the document's folder are whatever the
// test sets.
class ModelViews : public common::DocumentViews
{
public:
    Picture DrawSlide(const QString& path, const QString& baseFolder, int language, int widthTwips) override;
    Background DocumentBackground(const QString& path) override;
    std::vector<NodeWindow> CurrentNodeWindows() override { return windows; }
    QImage StagePicture() override { return stage; }
    QString DocumentFolder() override { return folder; }

    // What the views were asked.
    int slidesDrawn = 0;
    QString lastBaseFolder;
    int lastLanguage = -1;
    int lastWidth = -1;

    std::vector<NodeWindow> windows;
    QImage stage;
    QString folder;
};

// A test in a program of its own that shows documents, with a folder of its
// own, the model's views installed and the user's locale Italian.
class FileDialogTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    platform::ScriptedPrompts& Prompts() { return m_program.prompts(); }
    // Scripts the OK of each box the code is expected to show.
    void ExpectBoxes(int count);

    // The suite path and the host path of a name in the test's folder.
    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    void Write(const QString& name, const QByteArray& bytes) const;
    QByteArray Read(const QString& name) const;
    // Every file and folder under the test's folder, for "nothing was touched".
    QStringList Tree() const;

    // Files of each kind, written in the test's folder.
    void WritePicture(const QString& name, QSize pixels, QColor colour, const char* format = nullptr) const;
    // A slide whose background has that colour (0x00BBGGRR) and size in twips.
    void WriteSlide(const QString& name, qint32 colour, int width = 9000, int height = 6000) const;
    // A document whose first node's background window shows that file;
    // without a file its first node has an image window and no background.
    void WriteDocument(const QString& name, const QString& backgroundFile, const QString& password = QString()) const;
    // A mono 16-bit wave of that many milliseconds at 8000 Hz.
    void WriteWave(const QString& name, int milliseconds) const;

    testsupport::ScopedModelProgram m_program;
    std::shared_ptr<ModelViews> m_views = std::make_shared<ModelViews>();
    QTemporaryDir m_dir;
    QString m_host;
    QString m_suite;

private:
    QLocale m_locale;
};

// The widget among these that lies on top of the others (the last raised).
const QWidget* Topmost(std::initializer_list<const QWidget*> widgets);

// The colour of the pixel in the middle of a picture.
QRgb Middle(const QImage& image);

} // namespace filedialogtest
