#pragma once

#include "common/DialogForm.h"
#include "model/LinkActions.h"
#include "model/classMxLink.h"

#include "platform/ui/ControlArray.h"
#include "platform/ui/Prompt.h"

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace platform {
class CommonDialog;
class ScrollBar;
namespace richtext {
class ATX32;
}
} // namespace platform

namespace editor {

// The link editor "Collegamenti": a set of up to four links (one per tab,
// each ticked to take part), a tree of the actions by category and one
// settings panel per action, shared by the four tabs. The caller sets
// IsStartLink, calls CreateLinkList and SetLinks, shows the form modally and,
// when it was confirmed with Modified, calls GetLinks with the same
// collection (ModelDialogs::ShowLink does all of it).
//
// The panels are split by family over frmLinkNavigation.cpp (codes 0 to 5,
// 12), frmLinkDisplay.cpp (6 to 11), frmLinkMedia.cpp (13 to 15, 17, 19 to
// 29) and frmLinkAnchor.cpp (16, the anchor tags, and the OLE conversion).
class frmLink : public common::DialogForm
{
    Q_OBJECT

public:
    // The numbers of the panels of the action codes 0 to 29; -1 for 18,
    // which the editor does not offer.
    static int PanelOfAction(int code);
    // The tree key of an action code, "" for none.
    static QString KeyOfAction(int code);

    explicit frmLink(QWidget* parent = nullptr);
    ~frmLink() override;

    void CreateLinkList();
    // Widens the tree, and the form with it, where an entry would not show
    // whole beside a scroll bar.
    void FitTree();
    void setIsStartLink(bool value);
    // Copies the caller's links into the four working links and loads tab 1.
    void SetLinks(const model::MxLinks& links);
    // Replaces the caller's links with the ticked working links that the
    // combination rule keeps.
    void GetLinks(const model::MxLinks& links);
    // The working link of a tab (0 to 3).
    const std::shared_ptr<model::classMxLink>& WorkingLink(int tab) const { return m_links[size_t(tab)]; }
    // The number of the panel shown (0 the information panel).
    int CurrentPanel() const { return m_currentPanel; }

    // ---- the frame
    QTabWidget* TabColleg = nullptr;
    platform::ControlArray<QCheckBox> chkLink{QStringLiteral("chkLink")};
    QTreeWidget* TrvType = nullptr;
    platform::ControlArray<QFrame> PicColleg{QStringLiteral("PicColleg")};
    QLabel* LblInfo = nullptr;
    QPushButton* CmbOK = nullptr;
    QPushButton* CmbAnnulla = nullptr;
    platform::CommonDialog* dlgDialog = nullptr;
    // The pictures of the tree and the tabs.
    enum Picture { PicCategory, PicAction, PicActionSelected, PicDelay, PicVideo, PicQuestion, PicTicked, PicUnticked };
    std::vector<QIcon> ImlColleg;

    // ---- panel 11 (code 1)
    platform::ControlArray<QRadioButton> OptNodo{QStringLiteral("OptNodo")};
    QLineEdit* txtIncNodo = nullptr;
    // ---- panel 12 (code 2)
    QLineEdit* txtDmiNodo = nullptr;
    QLineEdit* txtDmiFile = nullptr;
    QPushButton* cmdDmiFile = nullptr;
    // ---- panel 13 (code 3)
    QLineEdit* txtNavFile = nullptr;
    QPushButton* cmdNavFile = nullptr;
    // ---- panel 15 (code 4)
    platform::ControlArray<QRadioButton> OptLingua{QStringLiteral("OptLingua")};
    // ---- panel 14 (code 5)
    QLineEdit* TxtTempoUscita = nullptr;
    platform::ScrollBar* vsbTempoUscita = nullptr;
    QLineEdit* txtEndFile = nullptr;
    QPushButton* cmbEndFile = nullptr;
    QCheckBox* ChkTempoUscita = nullptr;
    // ---- panel 26 (code 12)
    QLineEdit* TxtWait = nullptr;
    platform::ScrollBar* vsbWait = nullptr;

    // ---- panel 20 (code 6)
    QComboBox* cboWinType = nullptr;
    QLineEdit* txtWinFile = nullptr;
    QPushButton* cmdWinFile = nullptr;
    QLineEdit* txtWinSound = nullptr;
    QPushButton* cmdWinSound = nullptr;
    QGroupBox* fraHideWin = nullptr;
    platform::ControlArray<QRadioButton> optHideWin{QStringLiteral("optHideWin")};
    QLineEdit* TxtFinDelay = nullptr;
    platform::ScrollBar* vsbFinDelay = nullptr;
    QCheckBox* chkRemoveLast = nullptr;
    // ---- panel 21 (code 7)
    QLineEdit* txtNoteFile = nullptr;
    QPushButton* cmdNoteFile = nullptr;
    platform::ControlArray<QRadioButton> OptNoteFile{QStringLiteral("OptNoteFile")};
    QPushButton* cmbNoteFont = nullptr;
    QLabel* lblNoteBackColor = nullptr;
    // ---- panel 23 (code 9)
    QCheckBox* ChkIndice = nullptr;
    QCheckBox* chkMemNodes = nullptr;
    // ---- panel 24 (code 10)
    platform::ControlArray<QRadioButton> optShellFile{QStringLiteral("optShellFile")};
    QLineEdit* txtExeFile = nullptr;
    QPushButton* cmdExeFile = nullptr;
    QLineEdit* TxtExeCmdLine = nullptr;
    QLineEdit* txtExeFile2 = nullptr;
    QPushButton* cmdExeFile2 = nullptr;
    QLineEdit* txtExePath = nullptr;
    // ---- panel 25 (code 11)
    platform::ControlArray<QRadioButton> OptPrint{QStringLiteral("OptPrint")};
    QLineEdit* TxtPrintFile = nullptr;
    QPushButton* CmbPrint = nullptr;
    QLineEdit* txtLeft = nullptr;
    QLineEdit* txtTop = nullptr;
    QCheckBox* chkStretch = nullptr;
    QCheckBox* chkCenter = nullptr;

    // ---- panel 30 (code 13)
    platform::ControlArray<QRadioButton> OptZoom{QStringLiteral("OptZoom")};
    QLineEdit* txtZoomSteps = nullptr;
    platform::ScrollBar* vsbZoomSteps = nullptr;
    // ---- panel 31 (code 14)
    platform::ControlArray<QRadioButton> optMoveImage{QStringLiteral("optMoveImage")};
    QLineEdit* TxtMoveImage = nullptr;
    platform::ScrollBar* vsbMoveImage = nullptr;
    // ---- panel 50 (code 15)
    platform::ControlArray<QRadioButton> OptVideo{QStringLiteral("OptVideo")};
    // ---- panel 41 (code 17)
    platform::ControlArray<QRadioButton> optTxtSearch{QStringLiteral("optTxtSearch")};
    platform::ControlArray<QRadioButton> optTxtSrcInNode{QStringLiteral("optTxtSrcInNode")};
    // ---- panel 60 (code 19)
    QLineEdit* TxtURL = nullptr;
    platform::ControlArray<QRadioButton> optInternet{QStringLiteral("optInternet")};
    // ---- panel 61 (code 20)
    QLineEdit* txtEmail = nullptr;
    QLineEdit* TxtEmailObject = nullptr;
    // ---- panel 70 (code 21)
    platform::ControlArray<QRadioButton> OptSuono{QStringLiteral("OptSuono")};
    QLineEdit* txtSndFile = nullptr;
    QPushButton* cmdSndFile = nullptr;
    QLineEdit* TxtCDAudio = nullptr;
    QPushButton* CmdCDAudio = nullptr;
    QLineEdit* TxtRec = nullptr;
    QCheckBox* chkNoDirectSound = nullptr;
    // ---- panel 71 (code 22)
    QLineEdit* txtRecSound = nullptr;
    // ---- panel 72 (code 23)
    platform::ControlArray<QRadioButton> optSpeak{QStringLiteral("optSpeak")};
    QLineEdit* TxtSpkFile = nullptr;
    QPushButton* CmdSpkFile = nullptr;
    QSlider* sldSpkPit = nullptr;
    QLineEdit* txtSpkPit = nullptr;
    QSlider* sldSpkRate = nullptr;
    QLineEdit* txtSpkRate = nullptr;
    // ---- panel 73 (code 24)
    platform::ControlArray<QRadioButton> optVolume{QStringLiteral("optVolume")};
    // ---- panel 74 (code 25)
    platform::ControlArray<QCheckBox> chkSwithSound{QStringLiteral("chkSwithSound")};
    // ---- panel 80 (code 26)
    platform::ControlArray<QRadioButton> OptQuestion{QStringLiteral("OptQuestion")};
    platform::ControlArray<QRadioButton> OptQSTReport{QStringLiteral("OptQSTReport")};
    platform::ControlArray<QRadioButton> OptQSTSave{QStringLiteral("OptQSTSave")};
    QLineEdit* txtQSTSave = nullptr;
    // ---- panels 90 and 91 (codes 27, 28)
    QLineEdit* txtLstAz = nullptr;
    QLineEdit* txtLstCode = nullptr;
    QLineEdit* txtLstSubcode = nullptr;
    QCheckBox* chkListAlwaysOnTop = nullptr;

    // ---- panel 40 (code 16)
    QFrame* picAnchor = nullptr;
    platform::richtext::ATX32* AtxAnchor = nullptr;

    // The path a file box keeps for Data (its text is the bare name).
    QString KeptPath(const QLineEdit* box) const;
    // The default address and mail of the Internet panels.
    static const QString kDefaultUrl;
    static const QString kDefaultEmail;
    // The number of the numbered tags the editor uses.
    static constexpr int kMaxAnchorTag = 1000;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The value of a text: its leading number, as a whole number.
    static int ValueOf(const QString& text);
    // How a panel's store went.
    enum class Stored { Ok, Failed, Unknown };

    // ---- the frame (frmLink.cpp)
    void BuildFrame();
    QFrame* AddPanel(int number);
    QLabel* AddLabel(QWidget* panel, const QString& caption, int left, int top, int width, int height);
    QRadioButton* AddOption(platform::ControlArray<QRadioButton>& options, QButtonGroup*& group, int index,
                            QWidget* panel, const QString& caption, int left, int top, int width, int height);
    QLineEdit* AddBox(QWidget* panel, const QString& name, int left, int top, int width, int height, int maxLength,
                      bool separatorGuard);
    // A locked box showing a chosen file's bare name, with its button.
    QLineEdit* AddFileBox(QWidget* panel, const QString& name, const QString& button, QPushButton*& command,
                          int left, int top, int width);
    // A number box with its upside-down scroll bar: low to high, value.
    void BindNumber(QLineEdit* box, platform::ScrollBar* bar, int low, int high, int value);
    // Places a box in the blank gap of a caption, after `before`.
    void PlaceInGap(QWidget* captioned, int textOffset, const QString& before, QWidget* box);
    // Calls the handler when the Delete key is pressed in the box.
    void OnDeleteKey(QLineEdit* box, std::function<void()> handler);
    // Every change of the control sets Modified.
    void Watch(QObject* control);
    void SetKeptPath(QLineEdit* box, const QString& path);
    // Runs the file choice of a "Scegli..." button; true when a file was
    // taken into the box.
    struct FileChoice
    {
        QString title;
        QStringList types;
        int preview = 0;
        bool collectLocked = false;  // the copy box ticked and locked
        bool keepFullPath = false;   // no copy; the box keeps the full path
        // Why the chosen file (a suite path) cannot serve; empty when it can.
        std::function<QString(const QString&)> refusal = nullptr;
    };
    bool ChooseFile(QLineEdit* box, const FileChoice& choice, QString* chosen = nullptr);
    // Fails a store with the message.
    Stored Fail(const QString& message);
    int GetAction() const;
    void ShowActionPanel(const model::classMxLink& link);
    void ShowPanel(int number);
    bool StoreLink(model::classMxLink& link);
    void LoadLink(const model::classMxLink& link);
    void ResetPanels();
    void TabColleg_Click(int previousTab);
    void chkLink_Click(int index);
    void TrvType_NodeClick(QTreeWidgetItem* item);
    void CmbOK_Click();
    void CmbAnnulla_Click();
    // The focused number box's check before OK; false keeps the dialog open.
    bool CheckFocusedNumber();
    QTreeWidgetItem* FindTreeItem(const QString& key) const;
    QString DocumentFolder() const;
    int NodeSlots() const;

    // ---- codes 0 to 5 and 12 (frmLinkNavigation.cpp)
    void BuildNavigationPanels();
    void ResetNavigationPanels();
    bool LoadNavigation(int code, const QString& data);
    Stored StoreNavigation(int code, model::classMxLink& link);
    // ---- codes 6 to 11 (frmLinkDisplay.cpp)
    void BuildDisplayPanels();
    void ResetDisplayPanels();
    bool LoadDisplay(int code, const QString& data);
    Stored StoreDisplay(int code, model::classMxLink& link);
    void cboWinType_Click();
    // The kind of window chosen in the list.
    model::ShowKind ChosenWindowKind() const;
    void ShowWindowKindLayout(model::ShowKind kind);
    void cmdWinFile_Click();
    void ShowNoteSample();
    // The picture types of the file choices, in their order.
    static QStringList PictureTypes();
    static QStringList FurtherPictureTypes();
    // ---- codes 13 to 29 (frmLinkMedia.cpp)
    void BuildMediaPanels();
    void ResetMediaPanels();
    bool LoadMedia(int code, const QString& data);
    Stored StoreMedia(int code, model::classMxLink& link);
    void OptSuono_Click(int index);
    void OptQuestion_Click(int index);
    void txtQSTSave_LostFocus();
    bool CheckQuestionFolder(bool warn);
    // ---- code 16 and OLE files (frmLinkAnchor.cpp)
    void BuildAnchorPanel();
    void ResetAnchorPanel();
    Stored StoreAnchor(model::classMxLink& link);
    void LoadAnchorText(int tag);
    // The tag of the selection, tagging it when it has none; 0 when it failed
    // (its message shown).
    int SetAnchorTag();
    void ShowAnchorMessage(const QString& rtf);
    QString AnchorFile() const;
    int FirstFreeTag();
    void ConvertOleFile(model::classMxLink& link);

    std::array<std::shared_ptr<model::classMxLink>, 4> m_links;
    int m_currentPanel = 0;
    qint32 m_loadedAction = 0;
    bool m_tabGuard = false;
    bool m_IsStartLink = false;
    int m_currentTab = 0;
    std::map<const QLineEdit*, QString> m_kept;
    std::map<QLineEdit*, platform::ScrollBar*> m_numbers;
    std::map<QObject*, std::function<void()>> m_deleteKeys;

    // Panel 20: the kind last chosen (-1 none) and the window the link showed
    // when loaded (its Data, when it named a window).
    int m_rememberedKind = -1;
    std::optional<model::LinkData<model::ActShowWindow>> m_loadedWindow;
    // Panel 21: the note's font, text colour and background colour.
    QFont m_noteFont;
    qint32 m_noteForeColor = 0;
    qint32 m_noteBackColor = 0xFFFFFF;
    // Panel 40: the file the view shows ("" for a message).
    QString m_anchorFile;
};

} // namespace editor
