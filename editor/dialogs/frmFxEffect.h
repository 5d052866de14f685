#pragma once

#include "editor/dialogs/DialogSupport.h"

class QLineEdit;
class QListWidget;
class QPushButton;
class QSlider;

namespace platform::fx {
class FxPicture;
} // namespace platform::fx

namespace editor {

class EffectPreview;

// "Proprietà - Effetti": the main transition effect, its step size and run
// time, played on a preview picture that holds every setting of the effect.
// Each replay (a click on the list or the preview, the list's choice, the
// dialog becoming active) sets Modified, so OK always hands the values back.
// "Alt&ri..." edits the whole effect in "Altri effetti" and then closes this
// dialog as with OK, whichever way "Altri effetti" ended; in a program
// without that dialog it does nothing.
class frmFxEffect : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmFxEffect(QWidget* parent = nullptr);

    bool EffectMoreEnabled() const { return m_EffectMoreEnabled; }
    void setEffectMoreEnabled(bool value) { m_EffectMoreEnabled = value; }
    void setTEffectEnabled(bool value) { m_TEffectEnabled = value; }

    // The replays so far; the picture shown is bitmap (count mod 2) + 1.
    int Replays() const;
    bool PreviewPlaying() const;

    QListWidget* lstEffectType;
    QLineEdit* txtGrain;
    QSlider* sldGrain;
    QLineEdit* txtDelay;
    QSlider* sldDelay;
    QPushButton* cmdMore;
    platform::fx::FxPicture* fxiPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Replay();
    void More();

    EffectPreview* m_preview;
    TypedNumber m_typed;
    bool m_EffectMoreEnabled = false;
    bool m_TEffectEnabled = false;
    int m_rowAtPress = -1;
};

} // namespace editor
