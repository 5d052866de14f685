#pragma once

#include "editor/dialogs/DialogSupport.h"

#include "model/LinkActions.h"
#include "model/classMxLink.h"
#include "model/classMxWindow.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/HelpKey.h"

#include <QIcon>
#include <QString>
#include <memory>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class ScrollBar;
} // namespace platform

namespace editor {

// "Oggetti": the one settings link of a choice key or a text field. The
// author picks the setting in a tree (what the key or field does for the
// questionnaire, or a description, web address or speech field) and fills
// its panel; OK checks the panel and writes the link's Action (a setting
// code) and its "|"-separated Data. Choice keys that answer the same
// question share whether only one answer is true and whether correction is
// on: the dialog rewrites those two tokens in the window's other keys.
//
// The caller's order: CheckIfOnlyOneTextField (text fields), ObjCheckButton,
// CreateLinkList, SetLink, Buttons (choice keys); after a confirmed dialog
// with Modified, Buttons and GetLink.
class frmObject : public PropertyDialog
{
    Q_OBJECT

public:
    // The setting codes, named in the model's catalogue of link actions.
    using enum model::ActionCode;
    // The tree key and the panel of a code; "" and -1 for none.
    static QString KeyOfCode(int code);
    static int PanelOfCode(int code);

    explicit frmObject(QWidget* parent = nullptr);

    // The other text fields of the window: a second speech or description
    // field is refused.
    void setCheckIfOnlyOneTextField(const model::MxTextFields& fields);
    bool ObjCheckButton() const { return m_objCheckButton; }
    void setObjCheckButton(bool value) { m_objCheckButton = value; }
    void CreateLinkList();
    void SetLink(const model::classMxLink& link);
    void GetLink(model::classMxLink& link) const;
    // Write: the window's buttons (the same objects), filling the lists of
    // questions and data. Read: the same buttons, the choice keys of the
    // edited question given its tokens 3 and 4.
    void setButtons(const model::MxButtons& buttons);
    model::MxButtons Buttons();
    // Checks the shown panel and writes the link; false, after a message,
    // when the panel is refused.
    bool StoreObjectLink();

    int HelpContextID() const { return platform::HelpContextOf(this); }
    int CurrentPanel() const { return m_currentPanel; }
    // The form's own link.
    const model::classMxLink& Link() const { return *m_link; }
    // Selects the tree entry of a key as a click on it does.
    void ClickEntry(const QString& key);

    QTabWidget* TabObject = nullptr;
    QTreeWidget* TrvType = nullptr;
    platform::ControlArray<QFrame> PicColleg{QStringLiteral("PicColleg")};
    QLabel* LblInfo = nullptr;
    QPushButton* CmbOK = nullptr;
    QPushButton* CmbAnnulla = nullptr;
    // The pictures of the tree, numbered from 1.
    std::vector<QIcon> imlObject;

    // panel 10
    QComboBox* cboChkQuestion = nullptr;
    QLineEdit* txtChkAnswer = nullptr;
    QCheckBox* chkOnlyOneTrue = nullptr;
    QCheckBox* chkChkVerify = nullptr;
    QGroupBox* fmeChkAnswer = nullptr;
    QRadioButton* optChkTrue = nullptr;
    QRadioButton* optChkFalse = nullptr;
    QLineEdit* txtChkPointTrue = nullptr;
    platform::ScrollBar* vsbchkPointTrue = nullptr;
    QLineEdit* txtChkPointFalse = nullptr;
    platform::ScrollBar* vsbchkPointFalse = nullptr;
    // panel 11
    QComboBox* cboChkUtentData = nullptr;
    QLineEdit* txtChkUtentAnswer = nullptr;
    // panel 20
    QLineEdit* txtTxfQuestion = nullptr;
    QCheckBox* chkTxfOnlyOneWord = nullptr;
    QCheckBox* chkTxfVerify = nullptr;
    QGroupBox* fmeTxfAnswer = nullptr;
    QPlainTextEdit* txtTxfAnswer = nullptr;
    QLineEdit* txtTxfPointTrue = nullptr;
    platform::ScrollBar* vsbTxfPointTrue = nullptr;
    QLineEdit* txtTxfPointFalse = nullptr;
    platform::ScrollBar* vsbTxfPointFalse = nullptr;
    // panel 21
    QComboBox* cboUtentData = nullptr;
    // panel 22
    platform::ControlArray<QRadioButton> optScore{QStringLiteral("optScore")};
    // panel 50
    platform::ControlArray<QRadioButton> optInternet{QStringLiteral("optInternet")};

private:
    QFrame* AddPanel(int number);
    QLabel* AddText(QWidget* panel, const QString& caption, int left, int top, int width, int height);
    QComboBox* AddEditableList(QWidget* panel, const QString& name, int left, int top, int width);
    void AddPoints(QWidget* frame, QLineEdit*& box, platform::ScrollBar*& bar, const QString& boxName,
                   const QString& barName, const QString& caption, int top);
    void BuildPanels();
    void Watch(QObject* control);
    void ShowPanel(int number);
    void ResetPanels();
    void ApplyChkEnabling();
    void ApplyTxfEnabling();
    void TrvType_NodeClick(QTreeWidgetItem* item);
    void cboChkQuestion_Click();
    void SetPoints(QLineEdit* box, platform::ScrollBar* bar, const QString& token);
    QString SelectedKey() const;
    QTreeWidgetItem* ItemOfKey(const QString& key) const;
    bool Refuse(const QString& message) const;

    std::shared_ptr<model::classMxLink> m_link;
    model::MxButtons m_buttons;
    bool m_objCheckButton = false;
    int m_currentPanel = 0;
    int m_speakFields = 0;
    int m_descriptionFields = 0;
    QButtonGroup* m_scoreGroup = nullptr;
    QButtonGroup* m_internetGroup = nullptr;
};

} // namespace editor
