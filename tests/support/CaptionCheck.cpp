#include "tests/support/CaptionCheck.h"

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

#include <gtest/gtest.h>

namespace testsupport {

namespace {

// A caption as shown: "&" marks the access key, "&&" stands for itself.
QString Shown(QString text)
{
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

} // namespace

QStringList CutCaptions(QWidget& form, bool tabRow)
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
            if (button->text().isEmpty())
                continue;
            report(button, button->text(), button->fontMetrics().horizontalAdvance(Shown(button->text())) + 8,
                   button->width());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget); tabs && tabRow) {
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

void CheckPages(QWidget& form, const QString& name, bool tabRow)
{
    form.show();
    platform::DoEvents();
    const QString folder = qEnvironmentVariable("BREVANO_DIALOG_SHOTS");
    const auto page = [&](const QString& pageName) {
        const QStringList cut = CutCaptions(form, tabRow);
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
            if (!tabs->isTabVisible(i))
                continue;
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

void CheckForms(const std::vector<NamedForm>& forms, bool tabRow)
{
    for (const NamedForm& form : forms) {
        SCOPED_TRACE(form.name.toStdString());
        QPointer<QWidget> shown = form.make();
        CheckPages(*shown, form.name, tabRow);
        delete shown.data();
        platform::DoEvents();
    }
}

} // namespace testsupport
