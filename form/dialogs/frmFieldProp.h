#pragma once

#include "form/dialogs/FieldDescription.h"

#include "editor/dialogs/DialogSupport.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/HelpKey.h"

#include <QString>
#include <QtGlobal>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;
class QWidget;

namespace mx3d {
class MxPanel;
class MxTextField;
} // namespace mx3d

namespace form {

// "Proprietà - Campo testo / lista / lista a discesa": the title, font,
// colours (and for a text field its alignment and scroll bar) of a form's
// field, edited on a preview of the field's kind (ctlPreview). In a list
// form a text field names its list in cboLinkedList in place of the title.
class frmFieldProp : public editor::PropertyDialog
{
    Q_OBJECT

public:
    explicit frmFieldProp(QWidget* parent = nullptr);

    // 10 text field, 13 list, 14 drop-down list: caption, preview and help topic.
    void setFieldType(qint32 value);
    qint32 FieldType() const { return m_fieldType; }
    // While True a choice in cboLinkedList gives no warning.
    void setAvoidEvent(bool value) { m_avoidEvent = value; }
    const FieldDescription& Description() const { return m_description; }
    int HelpContextID() const { return platform::HelpContextOf(this); }

    // The preview's look; every edit of the dialog is made here.
    QWidget* ctlPreview() const { return m_preview; }
    // A blank font name is refused: the preview takes "Arial" then.
    void setPreviewFont(const QString& name, int size, bool bold, bool italic, bool strikethru, bool underline);
    QString PreviewFontName() const { return m_fontName; }
    int PreviewFontSize() const { return m_fontSize; }
    bool PreviewFontBold() const { return m_fontBold; }
    bool PreviewFontItalic() const { return m_fontItalic; }
    bool PreviewFontStrikethru() const { return m_fontStrikethru; }
    bool PreviewFontUnderline() const { return m_fontUnderline; }
    void setPreviewForeColor(qint32 colour);
    qint32 PreviewForeColor() const { return m_foreColor; }
    void setPreviewBackColor(qint32 colour);
    qint32 PreviewBackColor() const { return m_backColor; }
    // The preview's height in twips.
    int PreviewHeight() const;

    mx3d::MxPanel* pnlPanel = nullptr;
    QGroupBox* fmeDescription = nullptr;
    QLineEdit* txtFieldName = nullptr;
    QComboBox* cboLinkedList = nullptr;
    QPushButton* cmdFont = nullptr;
    QLabel* lblForeColor = nullptr;
    QLabel* lblBackColor = nullptr;
    QGroupBox* fmeAlignment = nullptr;
    platform::ControlArray<QRadioButton> optAlignment{QStringLiteral("optAlignment")};
    QGroupBox* fmeScroolbar = nullptr;
    platform::ControlArray<QRadioButton> optscrollbar{QStringLiteral("optscrollbar")};
    QGroupBox* fraPreview = nullptr;
    mx3d::MxTextField* mxtPreview = nullptr;
    QListWidget* lstPreview = nullptr;
    QComboBox* cboPreview = nullptr;
    QPushButton* cmdOk = nullptr;
    QPushButton* cmdCancel = nullptr;

protected:
    void OnActivate() override;

private:
    FieldDescription m_description;
    void ApplyLook();

    qint32 m_fieldType = 10;
    bool m_avoidEvent = false;
    QWidget* m_preview = nullptr;
    QString m_fontName = QStringLiteral("Arial");
    int m_fontSize = 10;
    bool m_fontBold = false;
    bool m_fontItalic = false;
    bool m_fontStrikethru = false;
    bool m_fontUnderline = false;
    qint32 m_foreColor = 0;
    qint32 m_backColor = 0xFFFFFF;
};

} // namespace form
