#pragma once

#include "designer/ObjectDialog.h"

#include "common/classCountry.h"
#include "platform/ui/HelpKey.h"

#include <array>
#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSlider;

namespace model {
class classMovement;
} // namespace model

namespace platform::backdrop {
class Backdrop;
} // namespace platform::backdrop

namespace platform::fx {
class FxControl;
class FxLabel;
class FxRotText;
} // namespace platform::fx

namespace show::dialogs {

// The movement modes of the text dialog's list, "0 - Nessun movimento" to
// the mode given; the animation dialog offers 0 to 16.
QStringList MovementModeItems(int last);

// "Proprietà - Testo ...": every property of a text, rotating text (6) or
// moving text (7) but its place, size, effect, border, sound and drag
// settings, with a live preview on the backdrop pgsPreview: the label
// fxtPreview, or fxrPreview for a rotating text. The dialog works on its own
// copy of the movement record and keeps the whole multilingual text apart
// (Text); one box per language stands in front at a time. The preview keeps
// the full path of the picture in its Tag.
//
// Closing the dialog while a movement or rotation plays requests the stop
// first; the preview ends before the dialog goes.
class frmTextProp : public designer::ObjectDialog
{
    Q_OBJECT

public:
    explicit frmTextProp(QWidget* parent = nullptr);
    ~frmTextProp() override;

    // The kind being edited (5, 6 or 7), written first: it lays the dialog out.
    int TextType() const { return m_textType; }
    void setTextType(int type);
    // The help topic of the kind: 300 normal, 310 rotating, 320 moving text.
    int HelpContextID() const { return platform::HelpContextOf(this); }
    // The dialog's own movement record: written, it is a new record
    // initialised from the one given.
    model::classMovement& MoveEffect() { return *m_moveEffect; }
    void setMoveEffect(const model::classMovement& movement);
    void setCountry(int code) { m_country.setCurrent(code); }
    const common::classCountry& Country() const { return m_country; }
    platform::fx::FxControl* ctlPreview() const { return m_preview; }
    // The whole multilingual text (the Tag of txtText(0)).
    const QString& Text() const { return m_text; }
    void setText(const QString& text) { m_text = text; }
    // Fill helpers of ShowDialog: a language box set without rebuilding.
    void FillLanguageBox(int language, const QString& text);

    // The alignment code of the two lists for the kind.
    int AlignmentCode() const;
    void ShowAlignment(int code);
    // Selects the fill options of the two styles and ticks "Traslucido".
    void ShowForeStyle(int style);
    void ShowBackStyle(int style);
    bool ImageFillChosen() const;
    // Plays the preview as a click on it does.
    void PlayPreview();
    // Puts the moving text's preview at rest.
    void ResetPreview();
    // The preview's backdrop in a colour the text's colour shows on.
    void ShowPreviewBehind();
    bool Playing() const { return m_playing; }

    QTabWidget* tabProperties;
    std::array<QPlainTextEdit*, 6> txtText{};
    QComboBox* cboCountry;
    QPushButton* cmdFont;
    QComboBox* cboFont3D;
    QLineEdit* txtShadowDropX;
    platform::ScrollBar* vsbShadowDropX;
    QLineEdit* txtShadowDropY;
    platform::ScrollBar* vsbShadowDropY;
    QLabel* lblShadowX;
    QLabel* lblShadowY;
    QLabel* lblShadowColor;
    QLabel* lblOutlineColor;
    QLabel* lblFontShadowColor;
    QLabel* lblFontOutlineColor;
    QGroupBox* fraScale;
    QCheckBox* ChkScaleEnabled;
    QLabel* lblScaleHeight;
    QLineEdit* txtScaleHeight;
    platform::ScrollBar* vsbScaleHeight;
    QLabel* lblScaleWidth;
    QLineEdit* txtScaleWidth;
    platform::ScrollBar* vsbScaleWidth;
    QGroupBox* fraMovText;
    QLabel* lblMovTxtColor;
    // The fill options in the order "Colorato", "Trasparente", "Sfumato",
    // "Immagine", of the characters and of the box.
    std::array<QRadioButton*, 4> optFore{};
    std::array<QRadioButton*, 4> optBack{};
    QLabel* lblFontColor;
    QLabel* lblBackColor;
    QPushButton* cmdForeGradient;
    QPushButton* cmdForeImage;
    QPushButton* cmdBackGradient;
    QPushButton* cmdBackImage;
    QCheckBox* chkForeTranslucent;
    QCheckBox* chkBackTranslucent;
    QComboBox* cboAlignmentX;
    QLabel* lblAlignmentY;
    QComboBox* cboAlignmentY;
    QLineEdit* txtTextX;
    platform::ScrollBar* vsbTextX;
    QLineEdit* txtTextY;
    platform::ScrollBar* vsbTextY;
    QRadioButton* optRotFixed;
    QRadioButton* optRotAnimated;
    QLineEdit* txtAngle;
    platform::ScrollBar* vsbAngle;
    QLineEdit* txtRotStart;
    platform::ScrollBar* vsbRotStart;
    QLineEdit* txtRotStop;
    platform::ScrollBar* vsbRotStop;
    QLineEdit* txtRotStep;
    platform::ScrollBar* vsbRotStep;
    QLineEdit* txtRotLaps;
    platform::ScrollBar* vsbRotLaps;
    QRadioButton* optCounterClockwise;
    QRadioButton* optClockwise;
    QCheckBox* chkRotTrace;
    QCheckBox* chkRotColorChange;
    QCheckBox* chkMovImage;
    QLineEdit* txtImage;
    QPushButton* cmdMovImage;
    QCheckBox* chkMovTransparent;
    QLabel* lblTransparentColor;
    QComboBox* cobMovImageAlign;
    QComboBox* cboMovMode;
    QCheckBox* chkMovStartVisible;
    QCheckBox* chkMovStopVisible;
    QCheckBox* chkMovTrace;
    QCheckBox* chkMovColorChange;
    QGroupBox* fraJumps;
    QLineEdit* txtJumpText;
    platform::ScrollBar* vsbJumpText;
    QLineEdit* txtJumpImage;
    platform::ScrollBar* vsbJumpImage;
    QLineEdit* txtMovStep;
    QSlider* sldMovStep;
    QLineEdit* txtFocus;
    platform::backdrop::Backdrop* pgsPreview;
    platform::fx::FxLabel* fxtPreview;
    platform::fx::FxRotText* fxrPreview;
    QPushButton* cmdOk;
    QPushButton* cmdCancel;

protected:
    void OnActivate() override;
    void OnUnload() override;
    void keyPressEvent(QKeyEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void BuildGeneral(QWidget* page);
    void BuildStyle(QWidget* page);
    void BuildLook(QWidget* page);
    void BuildFormat(QWidget* page);
    void BuildRotation(QWidget* page);
    void BuildImage(QWidget* page);
    void BuildMovement(QWidget* page);
    void ShowPage(int page);

    void LanguageChosen();
    void BoxChanged();
    void Font3DChosen();
    void ScaleSwitched();
    void ForeChosen(int option);
    void BackChosen(int option);
    void ForeTranslucent();
    void BackTranslucent();
    void EnableFillControls();
    void RotationChosen();
    void EnableRotation();
    void MoveModeChosen();
    void MovImageSwitched();
    void ChooseFillPicture();
    void ChooseMovPicture();
    void RequestStop();
    void PreviewChange(const std::function<void()>& change);

    int m_textType = 0;
    std::unique_ptr<model::classMovement> m_moveEffect;
    common::classCountry m_country;
    platform::fx::FxControl* m_preview = nullptr;
    QString m_text;
    std::array<bool, 7> m_listsFilled{};
    bool m_filling = false;
    bool m_playing = false;
    bool m_askingRotation = false;
};

} // namespace show::dialogs
