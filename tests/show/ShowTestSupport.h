#pragma once

#include "show/ShowProgram.h"
#include "tests/support/ProgramTest.h"

#include <QImage>
#include <QString>
#include <functional>
#include <memory>

namespace model {
class SlideObject;
class classPlyDocument;
} // namespace model

namespace show {
class frmBuilder;
class frmMain;
} // namespace show

namespace showtest {

// The slide-show program started in a test as it starts (StartUp.Main),
// offscreen, with a scripted start-up component, link names of its own and
// a folder of files.
class ShowTest : public testsupport::ProgramTest
{
protected:
    ShowTest();

    void Start(const QString& commandLine = QString(), const QString& startChoice = QStringLiteral("-1"),
               const std::function<void(platform::ScriptedPrompts&)>& script = {});

    show::frmMain& Main() const;
    show::frmBuilder& Surface() const;
    std::shared_ptr<model::classPlyDocument> Slide() const;
    std::shared_ptr<model::SlideObject> Object(int position) const;
    const show::LinkNames& Links() const { return m_links; }

    // The new-slide dialog answered with the file and a resolution (640,
    // 800 or another width, with the height).
    void NewSlide(const QString& name, int width = 800, int height = 600);
    void FillNewDocument(QDialog& dialog, const QString& name, int width = 800, int height = 600) const;
    // A small picture file of one colour.
    QString Picture(const QString& name, const QColor& colour, QSize size = QSize(40, 30)) const;
    // A slide file written with the model, of a background of that size
    // and the objects the function adds.
    QString SlideFile(const QString& name, int width, int height,
                      const std::function<void(model::classPlyDocument&)>& add = {}) const;

    // The stage's picture.
    QImage Stage() const;
    // Mouse on the surface in pixels, as the surface's handlers take it.
    void Press(int x, int y, int button = 1, int shift = 0);
    void Drag(int x, int y, int button = 1);
    void Release(int x, int y, int button = 1);
    void Key(int key, int shift);

private:
    show::LinkNames m_links;
};

} // namespace showtest
