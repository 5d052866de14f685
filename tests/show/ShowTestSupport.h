#pragma once

#include "common/AppContext.h"
#include "platform/startup/ScriptedStartupPanel.h"
#include "platform/ui/ScriptedPrompts.h"
#include "show/ShowProgram.h"
#include "tests/support/ScopedProgram.h"

#include <QByteArray>
#include <QImage>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QAction;
class QDialog;

namespace model {
class SlideObject;
class classPlyDocument;
} // namespace model

namespace show {
class frmBuilder;
class frmMain;
} // namespace show

// Texts print as text in the failures of these tests.
inline void PrintTo(const QString& text, std::ostream* out)
{
    *out << '"' << text.toStdString() << '"';
}

namespace showtest {

// The slide-show program started in a test as it starts (StartUp.Main),
// offscreen, with a scripted start-up component, link names of its own and
// a folder of files.
class ShowTest : public ::testing::Test
{
protected:
    ShowTest();
    ~ShowTest() override;

    void Start(const QString& commandLine = QString(), const QString& startChoice = QStringLiteral("-1"),
               const std::function<void(platform::ScriptedPrompts&)>& script = {});
    // Only the program's context, started by the function (no start-up).
    void StartContext(const std::function<common::AppContext&()>& start);
    void Stop();
    // The modal dialogs of the next start go to the function.
    void OnStartDialogs(std::function<void(QDialog&)> user) { m_startModal = std::move(user); }

    show::frmMain& Main() const;
    show::frmBuilder& Surface() const;
    std::shared_ptr<model::classPlyDocument> Slide() const;
    std::shared_ptr<model::SlideObject> Object(int position) const;
    platform::ScriptedPrompts& Prompts() { return m_program->prompts(); }
    platform::startup::ScriptedStartupPanel& Panel() { return *m_panel; }
    const show::LinkNames& Links() const { return m_links; }
    int Ends() const { return m_ends; }

    // The new-slide dialog answered with the file and a resolution (640,
    // 800 or another width, with the height).
    void NewSlide(const QString& name, int width = 800, int height = 600);
    void FillNewDocument(QDialog& dialog, const QString& name, int width = 800, int height = 600) const;
    // The next suite file dialog answered with the file (cancelled for "").
    void AnswerFileDialog(const QString& suitePath, const std::function<void()>& code);
    // Runs the code with the next modal dialog handled by the function.
    void WithDialog(const std::function<void(QDialog&)>& user, const std::function<void()>& code);

    // Files of the test's folder.
    QString Suite(const QString& name) const;
    QString Host(const QString& name) const;
    QString Write(const QString& name, const QByteArray& content) const;
    QByteArray Read(const QString& name) const;
    bool Exists(const QString& name) const;
    // A small picture file of one colour.
    QString Picture(const QString& name, const QColor& colour, QSize size = QSize(40, 30)) const;
    // A slide file written with the model, of a background of that size
    // and the objects the function adds.
    QString SlideFile(const QString& name, int width, int height,
                      const std::function<void(model::classPlyDocument&)>& add = {}) const;

    // Whether a menu entry shows where it stands (its menus too).
    static bool Shown(const QAction* entry);
    // The stage's picture.
    QImage Stage() const;
    // Mouse on the surface in pixels, as the surface's handlers take it.
    void Press(int x, int y, int button = 1, int shift = 0);
    void Drag(int x, int y, int button = 1);
    void Release(int x, int y, int button = 1);
    void Key(int key, int shift);

    QString IniText() const;
    void SetIni(const QString& key, const QString& value) const;

private:
    QTemporaryDir m_dir;
    show::LinkNames m_links;
    std::unique_ptr<testsupport::ScopedProgram> m_program;
    std::shared_ptr<platform::startup::ScriptedStartupPanel> m_panel;
    int m_ends = 0;
    std::function<void(QDialog&)> m_startModal;
};

} // namespace showtest
