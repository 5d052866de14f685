/*
 * Measures a live form and returns its layout faults as lines of text, which the checks at the end
 * turn into test failures. CutCaptions and OverlappingControls go by visibility and real geometry,
 * so the form must be shown first and they judge only the page then in front; HyphenatedCaptions
 * reads texts alone and covers hidden pages too. CheckPages joins the three: hyphens once, then
 * the other two for each tab it brings forward. CheckForms runs that over forms it builds and
 * deletes. An empty list means nothing was found.
 */
#include "tests/support/CaptionCheck.h"

#include "platform/ui/Events.h"

#include <QAbstractButton>
#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFrame>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOptionButton>
#include <QStyleOptionComboBox>
#include <QStyleOptionGroupBox>
#include <QStyleOptionHeader>
#include <QTabBar>
#include <QTabWidget>

#include <gtest/gtest.h>

#include <algorithm>

namespace testsupport {

namespace {

// A caption as shown: "&" marks the access key, "&&" stands for itself.
QString Shown(QString text)
{
    // Drops an "&" that no other "&" follows. Of a pair the first stays and the second goes, so
    // "&File" gives "File" and "A && B" gives "A & B".
    return text.remove(QRegularExpression(QStringLiteral("&(?!&)")));
}

} // namespace

// Picks the measure by the control's class, and the first branch that matches is the only one
// taken. With tabRow false a tab control falls through to the frame branch, which does not match
// it, so it is left out.
QStringList CutCaptions(QWidget& form, bool tabRow)
{
    QStringList cut;
    // An exact fit passes: 60 needed in 60 is kept, 61 in 60 is reported.
    const auto report = [&cut](const QWidget* widget, const QString& text, int needed, int has) {
        if (needed > has)
            cut << QStringLiteral("%1 \"%2\": %3 > %4").arg(widget->objectName(), text).arg(needed).arg(has);
    };
    for (QWidget* widget : form.findChildren<QWidget*>()) {
        // Controls on a tab page that is not in front are not visible, so each call sees one page.
        // On a form never shown this skips everything and the result is empty.
        if (!widget->isVisibleTo(&form) || !widget->isVisible())
            continue;
        if (auto* label = qobject_cast<QLabel*>(widget)) {
            if (label->text().isEmpty())
                continue;
            if (label->wordWrap()) {
                // A wrapped text adapts to the width it has, so only the height it takes at that
                // width can be too much.
                report(label, label->text(), label->heightForWidth(label->width()), label->height());
            } else {
                report(label, label->text(), label->sizeHint().width(), label->width());
                // The lines of the text, cut at the bottom.
                report(label, label->text(), label->sizeHint().height(), label->height());
            }
        } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
            // Each choice shows whole in the box once chosen.
            QStyleOptionComboBox option;
            option.initFrom(combo);
            // Set by hand because initFrom fills in only what all widgets share, while the style
            // may place the edit field of an editable box differently.
            option.editable = combo->isEditable();
            const int field =
                combo->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, combo).width();
            for (int i = 0; i < combo->count(); ++i)
                report(combo, combo->itemText(i), combo->fontMetrics().horizontalAdvance(combo->itemText(i)) + 2, field);
        } else if (auto* header = qobject_cast<QHeaderView*>(widget);
                   header && header->orientation() == Qt::Horizontal) {
            // A column's title within its column, and apart from the next
            // one's by at least a letter.
            const QFontMetrics metrics = header->fontMetrics();
            // -1 stands for no title to keep apart from: at the first column, and after a column
            // with an empty title. A hidden column leaves the value alone, so its neighbours on
            // both sides are compared with each other.
            int previousEnd = -1;
            QString previous;
            for (int logical = 0; logical < header->count(); ++logical) {
                // The counter is really the place from left to right, and i is the column's index
                // in the model. Going by place keeps "previous" the column seen to the left even
                // when columns were moved.
                const int i = header->logicalIndex(logical);
                if (header->isSectionHidden(i))
                    continue;
                const QString title = header->model()->headerData(i, Qt::Horizontal).toString();
                QStyleOptionHeader option;
                option.initFrom(header);
                option.rect = QRect(header->sectionViewportPosition(i), 0, header->sectionSize(i), header->height());
                option.text = title;
                // The style's label area is narrower than the section where the style keeps
                // margins, so the title is held against this and not against the section's width.
                const QRect label = header->style()->subElementRect(QStyle::SE_HeaderLabel, &option, header);
                const int width = metrics.horizontalAdvance(title);
                report(header, title, width, label.width());
                const QVariant given = header->model()->headerData(i, Qt::Horizontal, Qt::TextAlignmentRole);
                // The model's own alignment for the column wins over the header's default, since
                // it decides where in the label area the text begins.
                const auto align = given.isValid() ? Qt::Alignment(given.toInt()) : header->defaultAlignment();
                // With a label area from 4 to 95 and a title 40 wide, the text starts at 55 when
                // right-aligned, at 49 - 20 = 29 when centred and at 4 otherwise.
                const int start = align & Qt::AlignRight     ? label.right() - width
                                  : align & Qt::AlignHCenter ? label.center().x() - width / 2
                                                             : label.left();
                // With letters 6 wide on average, a title ending at 95 and the next starting at 99
                // leave a gap of 4 and are reported, though each may fit its own column.
                if (!title.isEmpty() && previousEnd >= 0 && start - previousEnd < metrics.averageCharWidth())
                    cut << QStringLiteral("%1 \"%2\" runs into \"%3\"")
                               .arg(header->parentWidget()->objectName(), previous, title);
                previousEnd = title.isEmpty() ? -1 : start + width;
                previous = title;
            }
        } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
            // The cast holds because both classes tested above derive from QAbstractButton. The
            // size hint counts the indicator as well as the text.
            const auto* box = static_cast<QAbstractButton*>(widget);
            if (!box->text().trimmed().isEmpty())
                report(box, box->text(), box->sizeHint().width(), box->width());
        } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
            if (button->text().isEmpty())
                continue;
            // The access key mark takes no room, so it is removed before measuring. The 8 pixels
            // are the least room asked for beside the text.
            report(button, button->text(), button->fontMetrics().horizontalAdvance(Shown(button->text())) + 8,
                   button->width());
        } else if (auto* tabs = qobject_cast<QTabWidget*>(widget); tabs && tabRow) {
            // Hidden tabs take no part in the row, so only the visible ones are added up.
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
            // The right edge is counted from the frame's left, so the title's indent is included:
            // a title 50 wide starting at 9 ends at 58.
            report(frame, frame->title(), title.right(), frame->width());
        }
    }
    return cut;
}

namespace {

// A control of the form's own, not a part that a compound control makes.
bool OwnControl(const QWidget* widget, const QWidget& form)
{
    // Windows are left out because their geometry is not relative to a parent. Names starting with
    // "qt_" and direct children of tab, combo, spin and scroll controls are parts that Qt makes; a
    // control without a name could not be reported usefully.
    return widget->isVisibleTo(&form) && !widget->isWindow() && !widget->objectName().isEmpty()
           && !widget->objectName().startsWith(QLatin1String("qt_")) && widget->width() > 0 && widget->height() > 0
           && !qobject_cast<QTabWidget*>(widget->parentWidget()) && !qobject_cast<QComboBox*>(widget->parentWidget())
           && !qobject_cast<QAbstractSpinBox*>(widget->parentWidget())
           && !qobject_cast<QAbstractScrollArea*>(widget->parentWidget());
}

// Whether two places share more than a line of pixels.
bool Overlap(const QRect& a, const QRect& b)
{
    const QRect common = a.intersected(b);
    // Neighbours that share one row or column of pixels pass. Places at (10,70) and (60,80), both
    // 100 by 30, share 50 by 20 and overlap. An empty intersection has no width and gives false.
    return common.width() > 1 && common.height() > 1;
}

// Whether the place (in the caption's container) lies within a run of
// blanks that a caption leaves for it ("Zoom iniziale del      %").
bool InCaptionBlank(const QWidget* caption, const QRect& place)
{
    QString text;
    int left = 0;
    if (const auto* label = qobject_cast<const QLabel*>(caption)) {
        // Positions below are counted from the left end of a single line, which holds for neither
        // a wrapped text nor one aligned otherwise. The answer is then no, and the overlap is
        // reported.
        if (label->wordWrap() || !(label->alignment() & Qt::AlignLeft))
            return false;
        text = label->text();
        // A negative indent means that the label chooses its own, and is counted as 0.
        left = label->contentsRect().left() + std::max(label->indent(), 0);
    } else if (const auto* box = qobject_cast<const QAbstractButton*>(caption);
               box && (qobject_cast<const QCheckBox*>(box) || qobject_cast<const QRadioButton*>(box))) {
        text = box->text();
        QStyleOptionButton option;
        option.initFrom(box);
        option.text = text;
        const auto element = qobject_cast<const QCheckBox*>(box) ? QStyle::SE_CheckBoxContents
                                                                   : QStyle::SE_RadioButtonContents;
        // The text begins after the indicator, so blanks are counted from there.
        left = box->style()->subElementRect(element, &option, box).left();
    } else {
        return false;
    }
    // Measured as drawn, or an access key mark would shift every position after it. Adding the
    // caption's x below brings positions into the container's coordinates, which the place is
    // given in.
    text = Shown(text);
    const QFontMetrics metrics = caption->fontMetrics();
    // Beyond the caption's end ("b:      h:" and a box after it).
    if (place.left() >= caption->x() + left + metrics.horizontalAdvance(text))
        return true;
    static const QRegularExpression blanks(QStringLiteral(" {3,}"));
    for (auto it = blanks.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch run = it.next();
        // The text before the run gives its left edge, the text through its end the right one. If
        // 120 pixels precede a run 30 wide in a caption at x 10, the blank goes from 130 to 160: a
        // box from 132 to 158 fits, one ending at 165 does not.
        const int from = caption->x() + left + metrics.horizontalAdvance(text.left(run.capturedStart()));
        const int to = caption->x() + left + metrics.horizontalAdvance(text.left(run.capturedEnd()));
        if (place.left() >= from && place.right() <= to)
            return true;
    }
    return false;
}

QString NameOf(const QWidget* widget)
{
    return QStringLiteral("%1 (%2)").arg(widget->objectName(), QString::fromLatin1(widget->metaObject()->className()));
}

} // namespace

QStringList OverlappingControls(QWidget& form)
{
    QStringList found;
    // Only the exact class QFrame is left out below; classes derived from it, such as QLabel, stay
    // in.
    QList<QWidget*> controls;
    // A bare frame is a drawn line or shape: several make one figure.
    for (QWidget* widget : form.findChildren<QWidget*>())
        if (widget->isVisible() && OwnControl(widget, form) && widget->metaObject() != &QFrame::staticMetaObject)
            controls << widget;
    for (QWidget* widget : controls) {
        QWidget* parent = widget->parentWidget();
        // Geometry is in the parent's coordinates, which is why it can be held against the
        // parent's rect. Controls placed directly on the form are not tested against the form's
        // edge.
        const QRect place = widget->geometry();
        // Within its container: a part outside it is cut away.
        if (parent && parent != &form && !parent->rect().contains(place))
            found << QStringLiteral("%1 leaves %2").arg(NameOf(widget), NameOf(parent));
        // Inside a frame's border, or within its title's blank.
        if (auto* frame = qobject_cast<QGroupBox*>(parent)) {
            QStyleOptionGroupBox option;
            option.initFrom(frame);
            option.text = frame->title();
            option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
            const QRect border =
                frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxFrame, frame);
            const QRect title =
                frame->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, frame);
            // Three places pass: inside the border less one pixel, inside the title's area, and
            // clear of the border's rectangle. A box from x -5 to 54 crosses the left edge and is
            // reported. Without a title the empty rectangle contains nothing, so that exception
            // falls away.
            if (!border.adjusted(1, 1, -1, -1).contains(place) && !(frame->title().isEmpty() ? QRect() : title).contains(place)
                && Overlap(place, border))
                found << QStringLiteral("%1 on the border of %2").arg(NameOf(widget), NameOf(frame));
        }
    }
    // Controls of one container that cover part of each other; a control
    // wholly on another (a caption on a picture) is meant.
    for (qsizetype i = 0; i < controls.size(); ++i) {
        // Starting after i takes each pair once and never a control with itself.
        for (qsizetype j = i + 1; j < controls.size(); ++j) {
            QWidget* a = controls[i];
            QWidget* b = controls[j];
            // Places in different containers have different origins and cannot be compared.
            if (a->parentWidget() != b->parentWidget())
                continue;
            const QRect ra = a->geometry();
            const QRect rb = b->geometry();
            // Either one may be the caption, so the blank is looked for both ways. Two equal
            // places contain each other and pass as well.
            if (Overlap(ra, rb) && !ra.contains(rb) && !rb.contains(ra) && !InCaptionBlank(a, rb)
                && !InCaptionBlank(b, ra))
                found << QStringLiteral("%1 overlaps %2").arg(NameOf(a), NameOf(b));
        }
    }
    return found;
}

QStringList HyphenatedCaptions(QWidget& form)
{
    // "esse-" and "Colle- gam." match; "e-mail" does not, as a letter follows, nor does "0 -
    // Nessuna", as no letter stands right before the hyphen.
    static const QRegularExpression broken(QStringLiteral("\\p{L}-(\\s|$)"));
    QStringList found;
    const auto check = [&found](const QWidget* widget, const QString& text) {
        if (Shown(text).contains(broken))
            found << QStringLiteral("%1 \"%2\"").arg(widget->objectName(), text);
    };
    QList<QWidget*> widgets = form.findChildren<QWidget*>();
    check(&form, form.windowTitle());
    for (QWidget* widget : widgets) {
        if (auto* label = qobject_cast<QLabel*>(widget))
            check(label, label->text());
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            check(button, button->text());
        else if (auto* group = qobject_cast<QGroupBox*>(widget))
            check(group, group->title());
        else if (auto* tabs = qobject_cast<QTabWidget*>(widget))
            for (int i = 0; i < tabs->count(); ++i)
                check(tabs, tabs->tabText(i));
        else if (auto* list = qobject_cast<QComboBox*>(widget))
            for (int i = 0; i < list->count(); ++i)
                check(list, list->itemText(i));
    }
    return found;
}

// The expectations do not stop the run, so one pass reports the faults of all pages. The form is
// hidden at the end but not deleted; it stays the caller's.
void CheckPages(QWidget& form, const QString& name, bool tabRow)
{
    const QStringList hyphenated = HyphenatedCaptions(form);
    EXPECT_TRUE(hyphenated.isEmpty()) << name.toStdString() << ": "
                                      << hyphenated.join(QStringLiteral("; ")).toStdString();
    form.show();
    platform::DoEvents();
    const QString folder = qEnvironmentVariable("BREVANO_DIALOG_SHOTS");
    const auto page = [&](const QString& pageName) {
        const QStringList cut = CutCaptions(form, tabRow);
        EXPECT_TRUE(cut.isEmpty()) << pageName.toStdString() << ": " << cut.join(QStringLiteral("; ")).toStdString();
        const QStringList overlaps = OverlappingControls(form);
        EXPECT_TRUE(overlaps.isEmpty()) << pageName.toStdString() << ": "
                                        << overlaps.join(QStringLiteral("; ")).toStdString();
        if (!folder.isEmpty()) {
            QDir().mkpath(folder);
            form.grab().save(QDir(folder).filePath(pageName + QStringLiteral(".png")));
        }
    };
    // Only the first tab control found is paged through; another one is checked on the tab it
    // happens to show.
    auto* tabs = form.findChild<QTabWidget*>();
    if (!tabs) {
        page(name);
    } else {
        for (int i = 0; i < tabs->count(); ++i) {
            if (!tabs->isTabVisible(i))
                continue;
            // The tab stays enabled after the check, and the last page checked stays in front.
            if (!tabs->isTabEnabled(i))
                tabs->setTabEnabled(i, true);
            tabs->setCurrentIndex(i);
            platform::DoEvents();
            // Hidden tabs keep their number: with the second of three hidden, the pages are named
            // "-1" and "-3".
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
        // The pointer turns null if the form is destroyed while it is checked, and deleting null
        // does nothing. The make function must return a form, as it is used without a test.
        QPointer<QWidget> shown = form.make();
        CheckPages(*shown, form.name, tabRow);
        delete shown.data();
        platform::DoEvents();
    }
}

} // namespace testsupport
