#pragma once

#include "editor/dialogs/DialogSupport.h"

#include "model/DialogOpener.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSlider;
class QTabWidget;

namespace platform::fx {
class FxControl;
class FxPicture;
} // namespace platform::fx

namespace editor {

class EffectPreview;

// "Altri effetti": the whole transition effect on four tabs - the main
// effect, the entrance with its starting background, the dissolve passes
// and the roll - played on a preview that holds every setting. Every choice
// in a list replays the effect. Its preview shows once the dialog is active.
class frmFxEffectMore : public PropertyDialog
{
    Q_OBJECT

public:
    explicit frmFxEffectMore(QWidget* parent = nullptr);

    // Shows or hides the tab "Entrata"; hidden, its settings pass unchanged.
    void setTEffectEnabled(bool value);
    // Fills the controls and the preview from the settings.
    void Fill(const model::FxEffectPreview& settings);
    // The settings as the dialog holds them: a roll of size 0 is off, with
    // size 1.
    model::FxEffectPreview Settings() const;
    int Replays() const;

    QTabWidget* tabEffects;
    QComboBox* cobMEffect;
    QLineEdit* txtMGrain;
    QSlider* sldMGrain;
    QLineEdit* txtMDelay;
    QSlider* sldMDelay;
    QComboBox* cobTEffect;
    QLineEdit* txtTGrain;
    QSlider* sldTGrain;
    QLineEdit* txtTDelay;
    QSlider* sldTDelay;
    QCheckBox* optGradient;
    QPushButton* cmdChangeGrad;
    QComboBox* cobDEffect1;
    QComboBox* cobDEffect2;
    QComboBox* cobDEffect3;
    QComboBox* cobDMode;
    QLabel* lblWandColor;
    QLineEdit* txtWandWidth;
    QSlider* sldWandWidth;
    platform::fx::FxPicture* fxiPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;

private:
    QComboBox* AddEffectList(const QString& name, QWidget* frame, int top, bool dissolve,
                             void (platform::fx::FxControl::*set)(int));
    void AddNumber(QWidget* frame, const QString& caption, const QString& name, int top, int lowest, int highest,
                   QLineEdit*& box, QSlider*& slider, const std::function<void(int)>& take);
    void Replay();
    void ChangeGradient();

    EffectPreview* m_preview;
};

} // namespace editor
