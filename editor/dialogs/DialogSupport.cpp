#include "editor/dialogs/DialogSupport.h"

#include "common/UtilityDialogs.h"

#include "platform/ui/BgrColor.h"
#include "platform/ui/CommonDialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace editor {

namespace {
const char* const kColourProperty = "bgrColor";
} // namespace

PropertyDialog::PropertyDialog(QWidget* parent)
    : common::DialogForm(parent), dlgCommon(new platform::CommonDialog(this))
{
    dlgCommon->setObjectName(QStringLiteral("dlgCommon"));
}

qint32 PropertyDialog::LabelColor(const QLabel* label)
{
    return label->property(kColourProperty).toInt();
}

void PropertyDialog::setLabelColor(QLabel* label, qint32 colour)
{
    label->setProperty(kColourProperty, colour);
    label->setStyleSheet(QStringLiteral("QLabel { background-color: %1; border: 1px solid black; }")
                             .arg(platform::ColorFromBgr(quint32(colour)).name()));
}

void PropertyDialog::AddNumberBox(QLineEdit* box, std::function<bool()> check)
{
    SelectTextOnFocus(box);
    OnLostFocus(box, [check] { check(); });
    m_numberBoxes.emplace_back(box, std::move(check));
}

bool PropertyDialog::CheckFocusedNumberBox()
{
    const QWidget* focus = focusWidget();
    for (const auto& [box, check] : m_numberBoxes)
        if (box == focus && box->isEnabled())
            return check();
    return true;
}

void PropertyDialog::SetConfirmButtons(QPushButton* ok, QPushButton* cancel)
{
    ok->setDefault(true);
    ok->setFocusPolicy(Qt::TabFocus);
    cancel->setFocusPolicy(Qt::TabFocus);
    setCancelButton(cancel);
    connect(ok, &QPushButton::clicked, this, [this] {
        if (CheckFocusedNumberBox())
            common::Utility::DialogClose(this, 1);
    });
    connect(cancel, &QPushButton::clicked, this, [this] { common::Utility::DialogClose(this, 2); });
}

QLabel* PropertyDialog::AddColorLabel(const QString& name, int left, int top, int width, int height,
                                      QWidget* container, std::function<void()> chosen)
{
    auto* label = Add<QLabel>(name, QString(), left, top, width, height, container);
    setLabelColor(label, 0);
    label->setCursor(Qt::PointingHandCursor);
    OnClick(label, [this, label, chosen = std::move(chosen)] {
        quint32 colour = quint32(LabelColor(label));
        if (!common::InputColor(dlgCommon, colour))
            return; // cancelled: the colour stays
        setLabelColor(label, qint32(colour));
        if (chosen)
            chosen();
    });
    return label;
}

void PropertyDialog::RemoveCloseBox()
{
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
}

int TypedNumber::Take(int digit, int last)
{
    const QString grown = m_buffer + QString::number(digit);
    if (m_buffer.isEmpty() || m_buffer.size() > 3 || grown.toInt() > last)
        m_buffer = QString::number(digit);
    else
        m_buffer = grown;
    return m_buffer.toInt();
}

} // namespace editor
