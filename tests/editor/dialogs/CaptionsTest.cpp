#include "tests/editor/dialogs/DialogsTestSupport.h"

#include "editor/dialogs/frmButtonLibrary.h"
#include "editor/dialogs/frmButtonOrder.h"
#include "editor/dialogs/frmFxBorder.h"
#include "editor/dialogs/frmFxEffect.h"
#include "editor/dialogs/frmFxEffectMore.h"
#include "editor/dialogs/frmGradient.h"
#include "editor/dialogs/frmMxButton.h"
#include "editor/dialogs/frmMxEffect.h"
#include "editor/dialogs/frmMxTextField.h"
#include "editor/dialogs/frmObject.h"
#include "editor/dialogs/frmSize.h"
#include "editor/dialogs/frmVideoProp.h"
#include "editor/dialogs/frmWinOrder.h"
#include "editor/dialogs/frmZoom.h"

#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabBar>
#include <QTabWidget>
#include <functional>

namespace {

QString Shown(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

// The captions of the visible page that do not fit their control: the text
// of labels, check and option boxes, buttons and frame titles.
QStringList CutCaptions(QWidget& form)
{
    QStringList cut;
    const auto report = [&cut](const QWidget* widget, const QString& text, int needed, int has) {
        if (needed > has)
            cut << QStringLiteral("%1 \"%2\": %3 > %4").arg(widget->objectName(), text).arg(needed).arg(has);
    };
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisibleTo(&form) || !widget->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap())
                report(label, label->text(), label->heightForWidth(label->width()), label->height());
            else
                report(label, label->text(), label->sizeHint().width(), label->width());
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            const auto* box = static_cast<QAbstractButton*>(widget);
            if (!box->text().trimmed().isEmpty())
                report(box, box->text(), box->sizeHint().width(), box->width());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            report(button, button->text(), button->fontMetrics().horizontalAdvance(Shown(button->text())) + 8,
                   button->width());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget)) {
            int needed = 0;
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->isTabVisible(i))
                    needed += tabs->tabBar()->tabRect(i).width();
            report(tabs, QStringLiteral("tabs"), needed, tabs->width());
        } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
            if (frame->title().isEmpty())
                continue;
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxLabel;
            const QRect title =
                frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
            report(frame, frame->title(), title.right(), frame->width());
        }
    }
    return cut;
}

// Checks each page of the shown form; with BREVANO_DIALOG_SHOTS naming a
// folder, each page is also written there as a picture to look at.
void CheckPages(QWidget& form, const QString& name)
{
    form.show();
    platform::DoEvents();
    const QString folder = qEnvironmentVariable("BREVANO_DIALOG_SHOTS");
    const auto page = [&](const QString& pageName) {
        const QStringList cut = CutCaptions(form);
        EXPECT_TRUE(cut.isEmpty()) << pageName.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            form.grab().save(QDir(folder).filePath(pageName + QStringLiteral(".png")));
        }
    };
    auto* tabs = form.findChild<QTabWidget*>();
    if (!tabs) {
        page(name);
    } else {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabEnabled(i))
                tabs->setTabEnabled(i, true);
            tabs->setCurrentIndex(i);
            platform::DoEvents();
            page(name + QLatin1Char('-') + QString::number(i + 1));
        }
    }
    form.hide();
    platform::DoEvents();
}

using CaptionsTest = dialogstest::DialogsTest;

TEST_F(CaptionsTest, EveryDialogAndTabShowsItsCaptionsWhole)
{
    const std::vector<std::pair<QString, std::function<QWidget*()>>> forms = {
        {QStringLiteral("frmSize"), [] { return new editor::frmSize; }},
        {QStringLiteral("frmGradient"), [] { return new editor::frmGradient; }},
        {QStringLiteral("frmFxBorder"), [] { return new editor::frmFxBorder; }},
        {QStringLiteral("frmFxEffect"), [] { return new editor::frmFxEffect; }},
        {QStringLiteral("frmFxEffectMore"), [] { return new editor::frmFxEffectMore; }},
        {QStringLiteral("frmMxEffect"), [] { return new editor::frmMxEffect; }},
        {QStringLiteral("frmZoom"), [] { return new editor::frmZoom; }},
        {QStringLiteral("frmVideoProp"), [] { return new editor::frmVideoProp; }},
        {QStringLiteral("frmWinOrder"), [] { return new editor::frmWinOrder; }},
        {QStringLiteral("frmButtonOrder"), [] { return new editor::frmButtonOrder; }},
        {QStringLiteral("frmMxButton"), [] { return new editor::frmMxButton; }},
        {QStringLiteral("frmMxTextField"), [] { return new editor::frmMxTextField; }},
        {QStringLiteral("frmButtonLibrary"), [] { return new editor::frmButtonLibrary; }},
    };
    for (const auto& [name, make] : forms) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> form = make();
        CheckPages(*form, name);
        delete form.data();
    }
}

TEST_F(CaptionsTest, EverySettingsPanelShowsItsCaptionsWhole)
{
    for (const bool checkButton : {true, false}) {
        editor::frmObject form;
        form.setObjCheckButton(checkButton);
        form.CreateLinkList();
        const QStringList keys = checkButton
            ? QStringList{QStringLiteral("n"), QStringLiteral("ActChkQuestion"), QStringLiteral("ActChkUtentData")}
            : QStringList{QStringLiteral("ActTxfQuestion"), QStringLiteral("ActTxfUtentData"),
                          QStringLiteral("ActTxfScore"), QStringLiteral("ActTxfDescription"),
                          QStringLiteral("ActTxfInternet"), QStringLiteral("ActTxfSpeak")};
        for (const QString& key : keys) {
            SCOPED_TRACE(key.toStdString());
            form.ClickEntry(key);
            if (key == QLatin1String("ActChkQuestion"))
                form.chkChkVerify->setChecked(true);
            CheckPages(form, QStringLiteral("frmObject-") + key);
        }
        form.Unload();
    }
}

} // namespace
