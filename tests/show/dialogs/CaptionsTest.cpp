#include "tests/show/dialogs/SlideDialogsTestSupport.h"

#include "show/dialogs/frmAnimationProp.h"
#include "show/dialogs/frmBackgProp.h"
#include "show/dialogs/frmDragDrop.h"
#include "show/dialogs/frmDragDropProp.h"
#include "show/dialogs/frmFXSound.h"
#include "show/dialogs/frmImageProp.h"
#include "show/dialogs/frmLineProp.h"
#include "show/dialogs/frmShapeMenu.h"
#include "show/dialogs/frmShapeProp.h"
#include "show/dialogs/frmTextProp.h"

#include "platform/ui/Events.h"

#include <QCheckBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QTabWidget>

namespace {

// The captions of the shown page that do not fit their control: labels,
// check and option boxes, buttons and frame titles.
QStringList CutCaptions(QWidget& form)
{
    QStringList cut;
    const auto report = [&cut](const QWidget* widget, const QString& text, int needed, int has) {
        if (needed > has)
            cut << QStringLiteral("%1 \"%2\": %3 > %4").arg(widget->objectName(), text).arg(needed).arg(has);
    };
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        if (!widget->isVisible())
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
            const QString shown = button->text().remove(QRegularExpression(QStringLiteral("&(?!&)")));
            report(button, button->text(), button->fontMetrics().horizontalAdvance(shown) + 8, button->width());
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

using CaptionsTest = slidedialogstest::SlideDialogsTest;

// Every page of every dialog shows its captions whole; with
// BREVANO_DIALOG_SHOTS naming a folder each page is saved there as a picture.
TEST_F(CaptionsTest, EveryDialogAndPageShowsItsCaptionsWhole)
{
    using namespace show::dialogs;
    const std::vector<std::pair<QString, std::function<QWidget*()>>> forms = {
        {QStringLiteral("frmTextProp5"), [] { auto* f = new frmTextProp; f->setTextType(5); return f; }},
        {QStringLiteral("frmTextProp6"), [] { auto* f = new frmTextProp; f->setTextType(6); return f; }},
        {QStringLiteral("frmTextProp7"), [] { auto* f = new frmTextProp; f->setTextType(7); return f; }},
        {QStringLiteral("frmShapeProp"), [] { return new frmShapeProp; }},
        {QStringLiteral("frmLineProp"), [] { return new frmLineProp; }},
        {QStringLiteral("frmShapeMenu"), [] { return new frmShapeMenu; }},
        {QStringLiteral("frmBackgProp"), [] { return new frmBackgProp; }},
        {QStringLiteral("frmImageProp"), [] { return new frmImageProp; }},
        {QStringLiteral("frmAnimationProp"), [] { return new frmAnimationProp; }},
        {QStringLiteral("frmFXSound"), [] { return new frmFXSound; }},
        {QStringLiteral("frmDragDropProp"), [] { return new frmDragDropProp; }},
        {QStringLiteral("frmDragDrop"), [] { return new frmDragDrop; }},
    };
    const QString folder = qEnvironmentVariable("BREVANO_DIALOG_SHOTS");
    for (const auto& [name, make] : forms) {
        SCOPED_TRACE(name.toStdString());
        QPointer<QWidget> form = make();
        form->show();
        platform::DoEvents();
        const auto page = [&](const QString& pageName) {
            const QStringList cut = CutCaptions(*form);
            EXPECT_TRUE(cut.isEmpty()) << pageName.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
            if (!folder.isEmpty()) {
                QDir().mkpath(folder);
                form->grab().save(QDir(folder).filePath(pageName + QStringLiteral(".png")));
            }
        };
        auto* tabs = form->findChild<QTabWidget*>();
        if (!tabs) {
            page(name);
        } else {
            for (int i = 0; i < tabs->count(); ++i) {
                if (!tabs->isTabVisible(i))
                    continue;
                tabs->setCurrentIndex(i);
                platform::DoEvents();
                page(name + QLatin1Char('-') + QString::number(i));
            }
        }
        delete form.data();
        platform::DoEvents();
    }
}

} // namespace
