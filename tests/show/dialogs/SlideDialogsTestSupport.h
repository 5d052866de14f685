#pragma once

#include "tests/support/ScopedModelProgram.h"
#include "tests/support/Typing.h"

#include <QByteArray>
#include <QColor>
#include <QDialog>
#include <QSize>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QLineEdit;
class QWidget;

inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace slidedialogstest {

// A program with the slide-show program's object dialogs, and a folder of
// its own as the slide's folder and the current folder.
class SlideDialogsTest : public ::testing::Test
{
protected:
    SlideDialogsTest();
    ~SlideDialogsTest() override;

    testsupport::ScopedModelProgram& program() { return *m_program; }
    platform::ScriptedPrompts& prompts() { return m_program->prompts(); }
    // Fills and closes the next dialogs: the handler gets each as its own form.
    template <class Form>
    void OnDialog(std::function<void(Form&)> handler)
    {
        m_program->onDialog<Form>(std::move(handler));
    }

    // The slide's folder as a suite path, and files in it.
    QString Folder() const;
    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    QString Write(const QString& name, const QByteArray& bytes) const;
    // A picture of one colour, saved as a bitmap.
    QString Picture(const QString& name, const QColor& colour, QSize size = QSize(40, 30)) const;
    // A folder beside the slide's, for files chosen from elsewhere.
    QString Elsewhere(const QString& name) const;

private:
    std::unique_ptr<testsupport::ScopedModelProgram> m_program;
    QTemporaryDir m_dir;
};

// Runs the click with the suite's file dialog answered with the file
// (cancelled for ""); expects one file dialog.
void WithFileDialog(const QString& suitePath, const std::function<void()>& click);
// Runs the action as soon as the form's preview plays (checked each time
// events run), so that a test can close a dialog in the middle of a preview.
void WhenPlaying(QWidget& form, std::function<bool()> playing, std::function<void()> action);
using testsupport::TypeAndLeave;
QString RangeMessage(int lower, int upper);
// A wave file of PCM 16-bit mono at the rate, written field by field.
QByteArray WaveBytes(int rate, int samples);

} // namespace slidedialogstest
