#include "builder/wizard/frmMain.h"

#include "builder/BuilderProgram.h"
#include "builder/wizard/FolderDefaults.h"
#include "builder/wizard/WizardStartUp.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/AppContext.h"
#include "platform/core/HostPaths.h"
#include "platform/core/IniFile.h"
#include "platform/core/UserPaths.h"
#include "platform/fx/FxLabel.h"
#include "platform/fx/FxPicture.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QStyleOptionComboBox>

namespace builder {

frmMain::frmMain(QWidget* parent) : platform::Form(parent)
{
    BuildWindow();
    ConnectHandlers();
    // The window previews every key: Escape anywhere in it asks a running
    // analysis or export to stop.
    qApp->installEventFilter(this);
    FormLoad();
}

frmMain::~frmMain()
{
    qApp->removeEventFilter(this);
    // The analysis and the export never reach a window that is gone.
    if (&Program().Wizard() == static_cast<WizardView*>(this))
        Program().setWizard(std::make_shared<HeadlessWizard>());
}

classSetupDef& frmMain::Def() const
{
    return Program().SetupDef;
}

void frmMain::FormLoad()
{
    common::Utility::CenterForm(this);
    // The disks an export may go on: the drives this computer maps (A: and
    // B: only where they are), each shown as the system writes its place,
    // never the system's own root.
    // A place longer than the box keeps its start and its end, whole in
    // the box's tip.
    QStyleOptionComboBox option;
    option.initFrom(cboDestDrive);
    const int room = cboDestDrive->style()
                         ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, cboDestDrive)
                         .width();
    for (const QString& letter : platform::Drives()) {
        if (letter == QLatin1String("C"))
            continue;
        const QString drive = letter + QLatin1Char(':');
        const QString shown = platform::ShownPath(drive + QLatin1Char('\\'));
        cboDestDrive->addItem(cboDestDrive->fontMetrics().elidedText(shown, Qt::ElideMiddle, room), drive);
        cboDestDrive->setItemData(cboDestDrive->count() - 1, shown, Qt::ToolTipRole);
    }
    cboDestDrive->setCurrentIndex(cboDestDrive->count() > 0 ? 0 : -1);
    cboTitleSize->addItems({QStringLiteral("1 - Piccolo"), QStringLiteral("2 - Medio"), QStringLiteral("3 - Grande")});
    cboTitleSize->setCurrentIndex(1);
    cboAutorunLegend->addItems({QStringLiteral("1 - Non mostrare mai la legenda"),
                                QStringLiteral("2 - Mostra solo al passaggio del puntatore"),
                                QStringLiteral("3 - Mostra sempre tutta la legenda")});
    cboAutorunLegend->setCurrentIndex(1);

    // The small preview starts from the package definition's look.
    txtTitle->setText(Def().StpTitle);
    ShowTitleColor(quint32(Def().StpTitleColor));
    fxlTitle->setCaption(Def().StpTitle);
    fxlTitle->setFont3D(Def().StpTitleShadow ? 5 : 0);
    SetPreviewGradient();
    ApplyBackgroundStyle();

    txtIconCaption->setText(QStringLiteral("Documento Brevano"));
    txtDefaultInstallDir->setText(platform::ShownPath(ProposedInstallFolder(QStringLiteral("Brevano"))));

    const auto settings = common::App().Get<common::classAppEnvirom>();
    const QString iniFile = settings ? settings->IniFile() : QStringLiteral("Brevano.ini");
    for (int i = 0; i < 5; ++i) {
        m_RecentDoc[size_t(i)] = platform::GetProfileString(QStringLiteral("Parcelon"),
                                                            QStringLiteral("Recent") + QString::number(i), QString(),
                                                            iniFile)
                                     .left(1000);
        if (!m_RecentDoc[size_t(i)].isEmpty())
            cboDocFile->addItem(platform::ShownPath(m_RecentDoc[size_t(i)]), m_RecentDoc[size_t(i)]);
    }
    // The box shows no document until one is chosen.
    cboDocFile->setCurrentIndex(-1);
    cboDocFile->setEditText(QString());

    m_CurrentPage = 0;
    ShowPage(0, true);
}

// ---- window events

void frmMain::OnActivate()
{
    platform::Form::OnActivate();
}

void frmMain::OnUnload()
{
    platform::Form::OnUnload();
    // The close box ends the program without asking and without writing the
    // recent documents.
    if (!m_ending) {
        m_ending = true;
        QMetaObject::invokeMethod(qApp, [] { Global::UnloadAllAndEnd(); }, Qt::QueuedConnection);
    }
}

void frmMain::OnEscape()
{
    // The key preview has set EscPressed; the window has no cancel button.
}

void frmMain::closeEvent(QCloseEvent* event)
{
    // The window stays while an analysis or an export uses it.
    if (Busy()) {
        event->ignore();
        return;
    }
    platform::Form::closeEvent(event);
}

bool frmMain::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* widget = qobject_cast<QWidget*>(watched);
        if (key->key() == Qt::Key_Escape && widget && widget->window() == this)
            m_EscPressed = true;
    }
    if (ControlEvent(watched, event))
        return true;
    return platform::Form::eventFilter(watched, event);
}

// ---- WizardView

void frmMain::setProgressMsg(const QString& text)
{
    lblProgressMsg->setText(text);
}

void frmMain::setProgress(int percent)
{
    prgProgress->setValue(std::clamp(percent, 0, 100));
}

void frmMain::setProgress2(int percent)
{
    prgProgress2->setValue(std::clamp(percent, 0, 100));
}

namespace {

// A path on its one line: shortened in its middle where longer than the
// label, keeping its start and the file's name; whole in the label's tip.
void ShowPathOnOneLine(QLabel* label, const QString& path)
{
    const QString shown = platform::ShownPath(path);
    label->setText(label->fontMetrics().elidedText(shown, Qt::ElideMiddle, label->contentsRect().width()));
    label->setToolTip(shown);
}

} // namespace

void frmMain::setSource(const QString& text)
{
    ShowPathOnOneLine(lblSource, text);
}

void frmMain::setDest(const QString& text)
{
    ShowPathOnOneLine(lblDest, text);
}

void frmMain::ShowProgressArea(bool show)
{
    Picture1->setVisible(show);
}

QStringList frmMain::LinkedDocAll() const
{
    QStringList items;
    for (int i = 0; i < lstLinkedDocAll->count(); ++i)
        items << lstLinkedDocAll->item(i)->text();
    return items;
}

void frmMain::AddLinkedDoc(const QString& path)
{
    lstLinkedDocAll->addItem(path);
}

void frmMain::RemoveLinkedDoc(const QString& path)
{
    for (int i = lstLinkedDocAll->count() - 1; i >= 0; --i) {
        if (lstLinkedDocAll->item(i)->text() == path)
            delete lstLinkedDocAll->takeItem(i);
    }
}

void frmMain::ClearLinkedDocs()
{
    lstLinkedDocAll->clear();
}

QStringList frmMain::FontsSel() const
{
    QStringList items;
    for (int i = 0; i < lstFontsSel->count(); ++i)
        items << lstFontsSel->item(i)->text();
    return items;
}

void frmMain::AddFontSel(const QString& name)
{
    lstFontsSel->addItem(name);
}

void frmMain::ClearFontsSel()
{
    lstFontsSel->clear();
}

QString frmMain::HtmlDestDir() const
{
    return common::Utility::SetBackslash(platform::TypedPath(txtHtmlDestDir->text()).trimmed(), true);
}

} // namespace builder
