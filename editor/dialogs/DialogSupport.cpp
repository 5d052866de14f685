#include "editor/dialogs/DialogSupport.h"

#include "platform/ui/Prompt.h"

#include <QLineEdit>

namespace editor {

BoxGuard::BoxGuard(QLineEdit* box, int maxLength, bool separatorGuard)
    : QValidator(box)
    , m_box(box)
    , m_maxLength(maxLength)
    , m_separatorGuard(separatorGuard)
{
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
    if (m_maxLength > 0) {
        const int allowed = qMax(m_maxLength, int(m_box->text().size()));
        if (input.size() > allowed) {
            // Typed or pasted text beyond the limit is cut where it went in.
            const int extra = int(input.size()) - allowed;
            const int from = qMax(0, pos - extra);
            input.remove(from, extra);
            pos = from;
        }
    }
    return Acceptable;
}

} // namespace editor
