/*
 * Converts form coordinates from twips to pixels, makes room for wrapped label text and gives
 * widgets of different classes one common caption. Placement comes first: FitWrappedText measures
 * the label at its present width, so the geometry and text must already be set. SetCaption and
 * Caption test the same classes in the same order, and a widget that matches none falls back to
 * its window title.
 */
#include "platform/ui/TwipsLayout.h"

#include "platform/core/ScreenMetrics.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpression>

namespace platform {

void PlaceTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(ScreenMetrics::TwipsToPixels(left), ScreenMetrics::TwipsToPixels(top),
                        ScreenMetrics::TwipsToPixels(width), ScreenMetrics::TwipsToPixels(height));
}

// The label must have a parent, which is used unchecked and is not resized here.
int FitWrappedText(QLabel* label, int gap)
{
    QWidget* parent = label->parentWidget();
    const int text = label->heightForWidth(label->width());
    label->resize(label->width(), qMax(label->height(), text));
    const QList<QWidget*> siblings = parent->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    // Starting from the parent's lower edge makes that edge the limit when no visible sibling
    // starts lower than the label.
    int below = parent->height();
    for (QWidget* control : siblings)
        if (control != label && !control->isHidden() && control->y() > label->y())
            below = qMin(below, control->y());
    // A label at 10 with text 40 high and a gap of 8 needs 58; a control at 50 makes 8 lacking.
    const int lacking = label->y() + text + gap - below;
    if (lacking <= 0)
        return 0;
    // Hidden siblings did not count in the search, but they move too and so keep their place among
    // the others.
    for (QWidget* control : siblings)
        if (control != label && control->y() >= below)
            control->move(control->x(), control->y() + lacking);
    return lacking;
}

QString KeepHyphenatedWords(const QString& text)
{
    // A word joiner after the hyphen: no line breaks there, and nothing shows.
    static const QRegularExpression hyphen(QStringLiteral("(\\w)-(?=\\w)"),
                                        QRegularExpression::UseUnicodePropertiesOption);
    // The letter after the hyphen is only looked at, not consumed, so it can start the next match:
    // in "a-b-c" both hyphens are treated.
    QString kept = text;
    return kept.replace(hyphen, QStringLiteral("\\1-\u2060"));
}

void SetCaption(QWidget* widget, const QString& caption)
{
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(caption);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(caption);
    else if (auto* frame = qobject_cast<QGroupBox*>(widget))
        frame->setTitle(caption);
    else if (auto* edit = qobject_cast<QLineEdit*>(widget))
        edit->setText(caption);
    else if (auto* combo = qobject_cast<QComboBox*>(widget))
        combo->setEditText(caption);
    else if (auto* text = qobject_cast<QPlainTextEdit*>(widget))
        text->setPlainText(caption);
    else
        widget->setWindowTitle(caption);
}

QString Caption(const QWidget* widget)
{
    if (auto* button = qobject_cast<const QAbstractButton*>(widget))
        return button->text();
    if (auto* label = qobject_cast<const QLabel*>(widget))
        return label->text();
    if (auto* frame = qobject_cast<const QGroupBox*>(widget))
        return frame->title();
    if (auto* edit = qobject_cast<const QLineEdit*>(widget))
        return edit->text();
    if (auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentText();
    if (auto* text = qobject_cast<const QPlainTextEdit*>(widget))
        return text->toPlainText();
    return widget->windowTitle();
}

} // namespace platform
