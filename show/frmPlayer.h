#pragma once

#include <QSize>
#include <QWidget>
#include <memory>

namespace model {
class classPlyDocument;
} // namespace model

namespace runtime {
class MxSlide;
} // namespace runtime

namespace show {

// The full-screen, borderless, black player window on which a slide is
// tried out ("&Prova diapositiva") with its effects and sounds. The main
// window hides while it plays; Esc ends the test and brings the main window
// back.
class frmPlayer : public QWidget
{
    Q_OBJECT

public:
    frmPlayer();
    ~frmPlayer() override;

    runtime::MxSlide* MxsSlide;

    // Plays the slide centred on the screen at the editing surface's size, in
    // the language given. The window is made at first use.
    static void PlaySlide(const std::shared_ptr<model::classPlyDocument>& slide, qint32 country, QSize size);
    // The window while it is loaded, else null.
    static frmPlayer* Loaded();
    static void Unload();
    // Ends the test: the stage stops, the window hides, the main window returns.
    void EndTest();

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

} // namespace show
