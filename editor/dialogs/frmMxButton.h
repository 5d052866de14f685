#pragma once

#include "editor/dialogs/DialogSupport.h"

#include "common/classCountry.h"

#include "platform/ui/ControlArray.h"

#include <QString>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace common {
class classRefCntArray;
} // namespace common

namespace model {
class classMxButton;
} // namespace model

namespace platform {
class ScrollBar;
namespace backdrop {
class Backdrop;
} // namespace backdrop
namespace fx {
class FxShape;
} // namespace fx
} // namespace platform

namespace editor {

// "Proprietà - Stile pulsanti": the look of one button. The dialog works on a
// copy of the button with name lists of its own, drawn on the preview
// fxsButton as the author changes it; the preview reacts to the mouse as the
// button does when the document plays. "&Libreria..." takes the whole style
// from the button library.
class frmMxButton : public PropertyDialog
{
    Q_OBJECT

public:
    // The face style of a state from its option (0 "Colorato", 1
    // "Trasparente", 2 "Sfumato") and "Traslucido".
    static int FaceStyle(int option, bool translucent);
    // The entries of the lists, in order.
    static QStringList ShapeNames();
    static QStringList BorderStyleNames();
    static QStringList AlignNames();
    static QStringList Font3DNames();
    static QStringList EffectNames();
    static QStringList CountryNames();

    explicit frmMxButton(QWidget* parent = nullptr);
    ~frmMxButton() override;

    // The working copy.
    const std::shared_ptr<model::classMxButton>& Button() const { return m_button; }
    // Loads a copy of the button into the dialog.
    void setButton(const std::shared_ptr<model::classMxButton>& button);
    void setCountry(int code) { m_country.setCurrent(code); }
    int Country() const { return m_country.Current(); }
    // The caption as stored, every language in it.
    QString StoredCaption() const;
    // Draws the copy released on the preview, while the form is shown.
    void Redraw();

    QTabWidget* tabProperties = nullptr;
    QGroupBox* fraPreview = nullptr;
    platform::backdrop::Backdrop* pgsPreview = nullptr;
    platform::fx::FxShape* fxsButton = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdLibrary = nullptr;

    // tab 0
    QComboBox* cboShape = nullptr;
    QComboBox* cboBorderStyle = nullptr;
    QLineEdit* txtBorderWidth = nullptr;
    platform::ScrollBar* vsbBorderWidth = nullptr;
    QLabel* lblBorderColorCaption = nullptr;
    QLabel* lblBorderColor = nullptr;
    QGroupBox* fmeGradient = nullptr;
    QLabel* lblColor1 = nullptr;
    QLabel* lblColor2 = nullptr;
    QGroupBox* fmeShadow = nullptr;
    QLineEdit* txtDistance = nullptr;
    platform::ScrollBar* vsbDistance = nullptr;
    QLabel* lblShadow = nullptr;
    // tab 1
    QRadioButton* optUpColorStyle = nullptr;
    QLabel* lblUpColor = nullptr;
    QRadioButton* optUpTranspStyle = nullptr;
    QRadioButton* optUpGradientStyle = nullptr;
    QPushButton* cmdUpGradient = nullptr;
    QCheckBox* chkUpImageStyle = nullptr;
    QPushButton* cmdUpImage = nullptr;
    QCheckBox* chkUpOpaque = nullptr;
    QCheckBox* chkEnablePressed = nullptr;
    QRadioButton* optDownColorStyle = nullptr;
    QLabel* lblDownColor = nullptr;
    QRadioButton* optDownTranspStyle = nullptr;
    QRadioButton* optDownGradientStyle = nullptr;
    QPushButton* cmdDownGradient = nullptr;
    QCheckBox* chkDownImageStyle = nullptr;
    QPushButton* cmdDownImage = nullptr;
    QCheckBox* chkDownOpaque = nullptr;
    // tab 2
    platform::ControlArray<QPlainTextEdit> txtText{QStringLiteral("txtText")};
    QPushButton* cmdFont = nullptr;
    QComboBox* cboCountry = nullptr;
    // tab 3
    QComboBox* cboFont3D = nullptr;
    QLabel* lblFontColor = nullptr;
    QLabel* lblFontOutlineColor = nullptr;
    QLabel* lblFontShadowColor = nullptr;
    QComboBox* cboFontAlign = nullptr;
    QLineEdit* txtTextX = nullptr;
    platform::ScrollBar* vsbTextX = nullptr;
    QLineEdit* txtTextY = nullptr;
    platform::ScrollBar* vsbTextY = nullptr;
    // tab 4
    QComboBox* cboImageStyle = nullptr;
    QCheckBox* chkImageTransparent = nullptr;
    QLabel* lblImageTransparentColor = nullptr;
    QComboBox* cboImageAlign = nullptr;
    QLineEdit* txtImageX = nullptr;
    platform::ScrollBar* vsbImageX = nullptr;
    QLineEdit* txtImageY = nullptr;
    platform::ScrollBar* vsbImageY = nullptr;
    // tab 5
    QComboBox* cboEffectOnMouseMove = nullptr;
    QCheckBox* chkCaptionAsTip = nullptr;
    QCheckBox* chkCaptionAsPreview = nullptr;
    QLabel* lblEffectColor = nullptr;

    // The full path of a state's chosen picture (the Tag of its "Scegli...").
    static QString PictureTag(const QPushButton* command);

protected:
    void OnActivate() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void BuildShapeTab(QWidget* page);
    void BuildFaceTab(QWidget* page);
    void BuildTextTab(QWidget* page);
    void BuildTextStyleTab(QWidget* page);
    void BuildImageTab(QWidget* page);
    void BuildEffectTab(QWidget* page);
    void AddNumber(QWidget* frame, const QString& caption, QLineEdit*& box, platform::ScrollBar*& bar,
                   const QString& name, int top, int low, int high, int maxLength,
                   const std::function<void(int)>& apply);
    // A list whose choice goes into the copy, which is then drawn again.
    void OnChoice(QComboBox* list, const std::function<void(int)>& apply);
    QComboBox* AddList(QWidget* frame, const QString& name, const QStringList& entries, int left, int top,
                       int width);

    void UpdateFrames();
    void ApplyFace(bool pressed);
    void ApplyTranslucentEnabling();
    void ApplyPressedEnabling();
    void ApplyCaptionEnabling();
    void ChooseGradient(bool pressed);
    void ChoosePicture(bool pressed);
    void SetPicture(bool pressed, const QString& path);
    void cboCountry_Click();
    void CaptionTyped();
    void cmdLibrary_Click();
    void FitPreview();

    std::shared_ptr<model::classMxButton> m_button;
    std::shared_ptr<common::classRefCntArray> m_fileList;
    std::shared_ptr<common::classRefCntArray> m_fontList;
    common::classCountry m_country;
    QString m_caption;
    bool m_loading = false;
    bool m_formLoaded = false;
    bool m_pressedAtMouseDown = false;
};

} // namespace editor
