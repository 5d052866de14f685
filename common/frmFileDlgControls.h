#pragma once

#include "controls/MxCoolButton.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <functional>

namespace platform::richtext {
class ATX32;
}
namespace platform::sound {
class FxSound;
}

namespace common {

// The holder of the file dialog's preview controls, never shown: the
// rich-text preview and the sound panel, which the file dialog borrows while
// it runs (classFileDialog::SetPreviewControl), and the sound control that
// plays the previewed wave or MIDI file. Slides, form documents and documents
// are drawn off screen by the program's DocumentViews, never grabbed from a
// hidden widget.
class frmFileDlgControls : public QWidget
{
    Q_OBJECT

public:
    explicit frmFileDlgControls(QWidget* parent = nullptr);
    ~frmFileDlgControls() override;

    // Where the play button takes the file from: the file the dialog names.
    void setSoundSource(std::function<QString()> source) { m_soundSource = std::move(source); }

    // cmbStop: the previewed sound stops.
    void cmbStop_Click();
    // cmbPlay: stops, then plays the wave or MIDI file of the dialog and
    // shows its length. Other kinds of file do nothing.
    void cmbPlay_Click();
    // "Durata:" of a wave file before it plays, as the play button shows it
    // ("1.15 (min.sec)"); empty for another file or one that cannot be read.
    void ShowLength(const QString& path);

    // Borrowed controls come back to this holder when the dialog returns
    // them; a control whose borrower was deleted meanwhile is gone.
    QPointer<platform::richtext::ATX32> atxPreview;
    QPointer<QWidget> picSound;
    QPointer<QLabel> lblLenght;
    QPointer<QLabel> lblSoundSize;
    QPointer<mx3d::MxCoolButton> cmbPlay;
    QPointer<mx3d::MxCoolButton> cmbStop;
    platform::sound::FxSound* fxdPreview = nullptr;

private:
    std::function<QString()> m_soundSource;
};

} // namespace common
