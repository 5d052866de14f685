#pragma once

#include "editor/dialogs/DialogSupport.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace editor {

// "Effetto su finestra": the entrance effect of a window, its number in the
// list and its step size, with a preview played on a picture box at twice
// the step size. A preview stops when another starts or the dialog closes.
// Digits typed while the list has the focus choose the effect by number.
class frmMxEffect : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmMxEffect(QWidget* parent = nullptr);

    // How many previews were played to their end or cut short.
    int Previews() const { return m_previews; }
    // The steps the last preview played.
    int LastPreviewSteps() const { return m_lastSteps; }

    QListWidget* lstEffectType;
    QLineEdit* txtGrain;
    QSlider* sldGrain;
    QWidget* picPreview;
    QLabel* imgPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Preview();

    TypedNumber m_typed;
    bool m_playing = false;
    bool m_replay = false;
    int m_previews = 0;
    int m_rowAtPress = -1;
    int m_lastSteps = 0;
};

} // namespace editor
