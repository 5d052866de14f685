#include "platform/ui/FolderList.h"

#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

namespace platform {

namespace {
// "C:\a\b" -> "C:\a"; a root stays itself.
QString Parent(const QString& path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('\\'));
    return slash <= 2 ? path.left(3) : path.left(slash);
}
} // namespace

FolderList::FolderList(QWidget* parent)
    : QListWidget(parent)
{
    connect(this, &QListWidget::itemActivated, this, [this](QListWidgetItem* item) {
        setPath(item->data(Qt::UserRole).toString());
    });
}

void FolderList::setPath(const QString& folder)
{
    QString path = folder.trimmed();
    if (path.size() == 2 && path.at(1) == QLatin1Char(':'))
        path += QLatin1Char('\\');
    if (path.size() > 3 && path.endsWith(QLatin1Char('\\')))
        path.chop(1);
    if (path.size() >= 2)
        path[0] = path.at(0).toUpper();
    if (path.compare(m_path, Qt::CaseInsensitive) == 0)
        return;
    m_path = path;
    Fill();
    emit Change();
}

void FolderList::Fill()
{
    clear();
    QStringList chain;
    for (QString p = m_path;; p = Parent(p)) {
        chain.prepend(p);
        if (p.size() <= 3)
            break;
    }
    int depth = 0;
    for (const QString& p : chain) {
        // The root as the system writes it ("/" for drive C:).
        const QString name = p.size() <= 3 ? ShownPath(p) : p.mid(p.lastIndexOf(QLatin1Char('\\')) + 1);
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + name, this);
        item->setData(Qt::UserRole, p);
        ++depth;
    }
    setCurrentRow(count() - 1);
    const QString base = m_path.endsWith(QLatin1Char('\\')) ? m_path : m_path + QLatin1Char('\\');
    QStringList children = ListFolder(m_path, QStringLiteral("*"), EntryKind::Folders);
    children.sort(Qt::CaseInsensitive);
    for (const QString& child : std::as_const(children)) {
        // Folders whose names begin with a dot are the system's own, as in
        // the file list; a path typed in still reaches them.
        if (child.startsWith(QLatin1Char('.')))
            continue;
        auto* item = new QListWidgetItem(QString(depth * 2, QLatin1Char(' ')) + child, this);
        item->setData(Qt::UserRole, base + child);
    }
}

} // namespace platform
