#pragma once

#include "builder/WizardView.h"
#include "platform/ui/Form.h"

#include <QString>
#include <array>
#include <vector>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QRadioButton;

namespace platform {
class CommonDialog;
} // namespace platform
namespace platform::archive {
class MhZip;
} // namespace platform::archive
namespace platform::fx {
class FxLabel;
class FxPicture;
} // namespace platform::fx
namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace builder {

class classSetupDef;

// The package builder's wizard: one window of seventeen pages (picPanel(0)
// to picPanel(16)) that leads through the choice of the file, the export
// kind and its settings to the export. Next follows the table of the export
// kinds, Back the history of the pages reached; every setting is written at
// once into the package definition, and UpdateControls fills the controls
// from it after a template is loaded. The window previews every key: Escape
// asks a running analysis or export to stop. It is the WizardView the
// analysis and the export report to.
class frmMain : public platform::Form, public WizardView
{
    Q_OBJECT

public:
    static constexpr int kPages = 17;

    explicit frmMain(QWidget* parent = nullptr);
    ~frmMain() override;

    // ---- wizard state
    qint16 CurrentPage() const { return m_CurrentPage; }
    // One entry per page reached forward: two digits and a blank.
    const QString& PageHistory() const { return m_PageHistory; }
    // 1 for an authoring document, 0 for a presentation.
    qint32 DocKind() const { return m_DocKind; }
    const std::array<QString, 5>& RecentDoc() const { return m_RecentDoc; }
    qint16 HelpContext() const { return m_HelpContext; }
    // True while an analysis or an export runs: the wizard's buttons wait.
    bool Busy() const { return m_busy > 0; }

    void ShowPage(qint16 page, bool push);
    bool CheckFolderName(const QString& path);
    void UpdateControls();
    void ShowSetupPreview();

    // ---- handlers of navigation, file choice, templates, help and quit
    void cmdNext_Click();
    void cmdBack_Click();
    void cmdHelp_Click();
    void cmdQuit_Click();
    void cboDocFile_Click(int index);
    void cmdDocFile_Click();
    void cmdTemplateFile_Click();
    void cmdTemplFile_Click();
    void cmdSaveTemplFile_Click();
    // Sets the document box's text as code does: the change handling runs
    // when the text changes.
    void SetDocFileText(const QString& text);
    // A path typed into the document box, taken at "Avanti >" (as the
    // system writes it or in the drive form): analysed as a chosen one. False, the user told, when it names no document or presentation
    // or its analysis failed; true when nothing new was typed.
    bool TakeTypedDocument();

    // ---- handlers of the settings controls
    void cmdIconFile_Click();
    void cmdGradient_Click();
    void cmdImage_Click();
    void cmdFxEffect_Click();
    void lblTitleColor_Click();
    void cmdTitleEffect_Click();
    void cmdAutorunImage_Click();
    void cmdAutorunSound_Click();
    void cmdReadmeFile_Click();
    void cmdAddFont_Click();
    void cmdRemoveFont_Click();
    void cmdHtmlLayout_Click();
    void cboHtmlLanguage_Click();
    // A click on the small preview: the full-screen preview, then the small
    // one again.
    void fxiPreview_Click();

    // ---- WizardView
    void setProgressMsg(const QString& text) override;
    void setProgress(int percent) override;
    void setProgress2(int percent) override;
    void setSource(const QString& text) override;
    void setDest(const QString& text) override;
    void ShowProgressArea(bool show) override;
    QStringList LinkedDocAll() const override;
    void AddLinkedDoc(const QString& path) override;
    void RemoveLinkedDoc(const QString& path) override;
    void ClearLinkedDocs() override;
    QStringList FontsSel() const override;
    void AddFontSel(const QString& name) override;
    void ClearFontsSel() override;
    bool EscPressed() const override { return m_EscPressed; }
    void setEscPressed(bool pressed) override { m_EscPressed = pressed; }
    QString HtmlDestDir() const override;

    // ---- controls
    QLabel* Immagine;
    QLabel* imgDownLoad;
    std::vector<QFrame*> picPanel;
    std::vector<QLabel*> lblTitle; // by index; null where the array has no element
    QPushButton* cmdHelp;
    QPushButton* cmdBack;
    QPushButton* cmdNext;
    QPushButton* cmdQuit;
    platform::richtext::ATX32* atxTemp;
    QLabel* imgTemp;
    platform::CommonDialog* dlgCommon;
    platform::archive::MhZip* zipArchive;

    // page 1
    QLabel* lblDocPrompt;
    QComboBox* cboDocFile;
    QPushButton* cmdDocFile;
    QLineEdit* txtTemplateFile;
    QPushButton* cmdTemplateFile;
    QLabel* lblProgressMsg;
    QProgressBar* prgProgress;
    // page 2
    QRadioButton* optExpDocOnFd;
    QRadioButton* optExpDocOnHd;
    QRadioButton* optExpDocToHtml;
    QRadioButton* optExpDocOnFdWithRuntime;
    QRadioButton* optExpDocOnCdWithRuntime;
    // page 3
    QListWidget* lstLinkedDocAll;
    // page 4
    QListWidget* lstFontsAll;
    QListWidget* lstFontsSel;
    QPushButton* cmdAddFont;
    QPushButton* cmdRemoveFont;
    // page 5
    QComboBox* cboDestDrive;
    QRadioButton* optLinkedFiles;
    QRadioButton* optAllFiles;
    QCheckBox* chkRecurse;
    // page 6
    QLineEdit* txtDestPathCD;
    QRadioButton* optLinkedFilesCd;
    QRadioButton* optAllFilesCd;
    QCheckBox* chkRecurseCd;
    // page 7
    QFrame* Picture1;
    QLabel* lblSource;
    QLabel* lblDest;
    QProgressBar* prgProgress2;
    // page 8
    QRadioButton* optPersonalPref;
    QRadioButton* optDefaultPref;
    // page 9
    QLabel* imgIconPreview;
    QLabel* imgPreview;
    QLabel* lblDefaultDir;
    QLineEdit* txtIconFile;
    QPushButton* cmdIconFile;
    QLineEdit* txtIconCaption;
    QLineEdit* txtDefaultInstallDir;
    QCheckBox* chkProtectDoc;
    QCheckBox* chkWin98;
    QRadioButton* optCountryItaly;
    QRadioButton* optCountryUK;
    // page 10 and the panels over it
    QLabel* lblPageText; // page 10's text, changed by pages 11 and 12
    QLabel* imgMonitor;
    platform::fx::FxPicture* fxiPreview;
    platform::fx::FxLabel* fxlTitle;
    QLabel* imgAutorun;
    QGroupBox* fraBackgType;
    QGroupBox* fraEffect;
    QRadioButton* optGradient;
    QPushButton* cmdGradient;
    QRadioButton* optImage;
    QPushButton* cmdImage;
    QCheckBox* chkFxEffect;
    QPushButton* cmdFxEffect;
    // page 11
    QLineEdit* txtTitle;
    QLabel* lblTitleColor;
    QComboBox* cboTitleSize;
    QCheckBox* chkTitleShadow;
    QCheckBox* chkTitleEffect;
    QPushButton* cmdTitleEffect;
    // page 12
    QCheckBox* chkAutorun;
    QLineEdit* txtAutorunImage;
    QPushButton* cmdAutorunImage;
    QLineEdit* txtAutorunSound;
    QPushButton* cmdAutorunSound;
    QComboBox* cboAutorunLegend;
    // page 13
    QCheckBox* chkShowReadme;
    QLineEdit* txtReadmeFile;
    QPushButton* cmdReadmeFile;
    // page 14
    QLineEdit* txtSaveTemplFile;
    QPushButton* cmdTemplFile;
    QPushButton* cmdSaveTemplFile;
    // page 15
    QLabel* Testo0;      // Testo(0)
    QLabel* lblLabel14;  // lblLabel(14)
    // page 16
    QLineEdit* txtHtmlDestDir;
    QPushButton* cmdHtmlLayout;
    // The language of the pages, shown when the document's texts are
    // tagged by language: its entries' data are classCountry codes.
    QLabel* lblHtmlLanguage;
    QComboBox* cboHtmlLanguage;

protected:
    void OnActivate() override;
    void OnUnload() override;
    void OnEscape() override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Building the pages (frmMainPages.cpp).
    void BuildWindow();
    QFrame* NewPanel(int page, int left, int top, int width, int height, const QString& title);
    // A page's title, in a size that shows it whole.
    void SetTitle(int page, const QString& title);
    void BuildPages0To4();
    void BuildPages5To9();
    void BuildPages10To12();
    void BuildPages13To16();
    // Gives each wrapped text of the pages its room (platform::FitWrappedText).
    void FitPageTexts();
    void ConnectHandlers();
    void FormLoad();

    // Flow helpers (frmMainFlow.cpp).
    void cboDocFile_Change();
    // The document goes first into the recent documents, once.
    void RememberRecentDocument(const QString& path);
    void HidePanel(int page);
    void ShowPanel(int page);
    // An analysis or an export runs: Next, Back and Esci wait for its end.
    void BeginBusy();
    void EndBusy();
    bool NextPage(qint16 page, qint16& next);
    // Page 16: the document's title proposed for the pages, and the
    // languages of its tagged texts offered.
    void PrepareHtmlPage();
    // Leaving page 16: nodes protected by a password, in the document or a
    // linked one, are left out of the site unless the user chooses to
    // publish them (a question naming them, default No).
    void AskProtectedNodes();

    // Settings helpers (frmMainSettings.cpp).
    // The suite's file dialog for one file (action 0 open, 1 save), without
    // copying into a document folder; the chosen file, "" when cancelled.
    static QString ChooseFile(const QString& title, const QStringList& types, qint32 preview, qint32 action = 0,
                              const QString& initial = QString());
    // Events of controls without a signal of their own (the colour swatch,
    // the autorun sound's Delete and Backspace), seen by the window's key
    // preview; true when handled.
    bool ControlEvent(QObject* watched, QEvent* event);
    void SetExportType(qint32 kind);
    void SetAllFiles(bool allFiles, bool fromAllOption);
    void ApplyBackgroundStyle();
    void SetPreviewGradient();
    void SetPreviewTitleSize(int index);
    void ResetPreviewEffects(bool picture, bool title);
    void MoveFonts(QListWidget* from, QListWidget* to, QPushButton* button);
    void ShowTitleColor(quint32 colour);
    classSetupDef& Def() const;

    qint16 m_CurrentPage = 0;
    QString m_PageHistory;
    qint32 m_DocKind = 1;
    std::array<QString, 5> m_RecentDoc;
    qint16 m_HelpContext = 100;
    bool m_EscPressed = false;
    int m_busy = 0;
    bool m_ending = false;
    bool m_previewPlaying = false;
    // The design text of the document prompt.
    QString m_docPromptText;
    // The last effects chosen, which the effect boxes bring back when ticked.
    qint16 m_lastBackgEffect = 111;
    qint16 m_lastTitleEffect = 96;
};

} // namespace builder
