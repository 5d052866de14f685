#pragma once

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QString>
#include <QStringList>

// A window's menus as text, an entry a line, for a test to compare whole:
// each entry's control name, caption, shortcut and what differs from a
// plain entry (hidden, disabled, checkable, checked), a submenu's entries
// indented under it, a separator as "-" with its name when it has one. The
// submenus named as folded show without their entries.
namespace testsupport {

inline void AddMenuLines(const QList<QAction*>& entries, int depth, const QStringList& folded, QString& lines)
{
    for (const QAction* entry : entries) {
        QString line(depth * 2, QLatin1Char(' '));
        line += entry->objectName();
        if (entry->menu() && entry->objectName().isEmpty())
            line += entry->menu()->objectName();
        line += entry->isSeparator() ? QStringLiteral(" -") : QStringLiteral(" \"") + entry->text() + QLatin1Char('"');
        if (!entry->shortcut().isEmpty())
            line += QLatin1Char(' ') + entry->shortcut().toString(QKeySequence::PortableText);
        if (!entry->isVisible())
            line += QStringLiteral(" hidden");
        if (!entry->isEnabled())
            line += QStringLiteral(" disabled");
        if (entry->isCheckable())
            line += entry->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" checkable");
        lines += line + QLatin1Char('\n');
        if (entry->menu() && !folded.contains(entry->menu()->objectName()))
            AddMenuLines(entry->menu()->actions(), depth + 1, folded, lines);
    }
}

inline QString MenuTree(const QMenuBar* bar, const QStringList& folded = {})
{
    QString lines;
    AddMenuLines(bar->actions(), 0, folded, lines);
    return lines;
}

} // namespace testsupport
