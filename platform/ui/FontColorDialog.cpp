#include "platform/ui/FontColorDialog.h"

#include "platform/ui/BgrColor.h"

#include <QDialogButtonBox>
#include <QFontDialog>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

FontColorDialog::FontColorDialog(const FontChoice& initial, bool withColor, QWidget* parent)
    : QDialog(parent), m_picker(new QFontDialog(this)), m_colorButton(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Carattere"));
    // The picker is a dialog of its own; embedded, it must not close itself.
    m_picker->setWindowFlags(Qt::Widget);
    m_picker->setOptions(QFontDialog::NoButtons | QFontDialog::DontUseNativeDialog
                         | QFontDialog::ScalableFonts);
    m_picker->installEventFilter(this);

    m_colorButton->setObjectName(QStringLiteral("cmdColor"));
    m_colorButton->setFixedWidth(60);
    connect(m_colorButton, &QPushButton::clicked, this, &FontColorDialog::PickColor);
    auto* colorRow = new QHBoxLayout;
    auto* colorLabel = new QLabel(QStringLiteral("&Colore:"), this);
    colorLabel->setBuddy(m_colorButton);
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    colorLabel->setVisible(withColor);
    m_colorButton->setVisible(withColor);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_picker);
    layout->addLayout(colorRow);
    layout->addWidget(buttons);

    setChoice(initial);
}

FontChoice FontColorDialog::Choice() const
{
    const QFont font = m_picker->currentFont();
    FontChoice choice;
    choice.name = font.family();
    choice.size = font.pointSizeF();
    choice.bold = font.bold();
    choice.italic = font.italic();
    choice.strikethrough = font.strikeOut();
    choice.underline = font.underline();
    choice.color = m_color;
    return choice;
}

void FontColorDialog::setChoice(const FontChoice& choice)
{
    QFont font(choice.name);
    if (choice.size > 0)
        font.setPointSizeF(choice.size);
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setStrikeOut(choice.strikethrough);
    font.setUnderline(choice.underline);
    m_picker->setCurrentFont(font);
    m_color = choice.color;
    ShowColor();
}

void FontColorDialog::PickColor()
{
    if (const auto color = Prompts().ChooseColor(m_color)) {
        m_color = *color;
        ShowColor();
    }
}

void FontColorDialog::ShowColor()
{
    const QColor color = ColorFromBgr(m_color);
    m_colorButton->setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
    m_colorButton->setToolTip(color.name());
}

bool FontColorDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Esc in the picker would hide the picker alone: it cancels this dialog.
    if (watched == m_picker && event->type() == QEvent::KeyPress
        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
        reject();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace platform
