#include "editor/dialogs/DialogSupport.h"

#include "platform/ui/Prompt.h"

#include <QLineEdit>

namespace editor {

BoxGuard::BoxGuard(QLineEdit* box, int maxLength, bool separatorGuard)
    : QValidator(box)
    , m_maxLength(maxLength)
    , m_separatorGuard(separatorGuard)
{
    // The limit binds what the author types or pastes (textEdited comes
    // before textChanged), never a text the program sets.
    connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
        const int allowed = qMax(m_maxLength, m_lengthBefore);
        if (m_maxLength <= 0 || text.size() <= allowed)
            return;
        const int extra = int(text.size()) - allowed;
        const int from = qMax(0, box->cursorPosition() - extra);
        QString cut = text;
        cut.remove(from, extra);
        box->setText(cut);
        box->setCursorPosition(from);
    });
    // The text as it stands: a cut made above comes before the change's own
    // notice.
    connect(box, &QLineEdit::textChanged, this, [this, box] { m_lengthBefore = int(box->text().size()); });
    m_lengthBefore = int(box->text().size());
}

BoxGuard* BoxGuard::Install(QLineEdit* box, int maxLength, bool separatorGuard)
{
    auto* guard = new BoxGuard(box, maxLength, separatorGuard);
    box->setValidator(guard);
    return guard;
}

QValidator::State BoxGuard::validate(QString& input, int& pos) const
{
    if (m_separatorGuard && input.contains(QLatin1Char('|'))) {
        const int before = int(input.left(pos).count(QLatin1Char('|')));
        input.remove(QLatin1Char('|'));
        pos -= before;
        platform::Prompts().Beep();
    }
    return Acceptable;
}

} // namespace editor
