/*
 * Screens the key presses of an input box: a filter installed on it swallows refused keys before
 * the box sees them, by returning true from eventFilter.
 */
#include "builder/wizard/NameKeyFilter.h"

#include "platform/ui/Prompt.h"

#include <QKeyEvent>

namespace builder {

NameKeyFilter::NameKeyFilter(QObject* parent, Refuse refuse) : QObject(parent), m_refuse(refuse) {}

void NameKeyFilter::Install(QObject* box, Refuse refuse)
{
    // The box is the filter's parent, so the filter is deleted with it.
    box->installEventFilter(new NameKeyFilter(box, refuse));
}

bool NameKeyFilter::Refused(QChar character, Refuse refuse)
{
    static const QString refused = QStringLiteral(",\\/:*?\"<>|&");
    // A folder is typed as the system writes it ("/home/ada/Corsi") or with
    // its drive ("C:\home\ada\Corsi").
    if (refuse == Refuse::FolderCharacters
        && (character == QLatin1Char('/') || character == QLatin1Char('\\') || character == QLatin1Char(':')))
        return false;
    return refused.contains(character);
}

bool NameKeyFilter::eventFilter(QObject*, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    auto* key = static_cast<QKeyEvent*>(event);
    // Refused silently, without the beep given below.
    if (m_refuse == Refuse::EveryKey) {
        // Tab still moves the focus on.
        return key->key() != Qt::Key_Tab && key->key() != Qt::Key_Backtab;
    }
    // Keys without text, such as the arrows, pass through, as does text of more than one
    // character.
    const QString text = key->text();
    if (text.size() == 1 && Refused(text.at(0), m_refuse)) {
        platform::Prompts().Beep();
        return true;
    }
    return false;
}

} // namespace builder
