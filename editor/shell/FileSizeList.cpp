/*
 * Fills a tree list with one row per file and keeps a running byte total that skips names already
 * counted. The counting mode picks the path: Node weighs a row here, opening a slide to sum the
 * files it uses, while Slide hands the row to a second method with its own rounding. Both share
 * the set of names and the total, so the mode and base folder need setting before the first row,
 * and Clear goes before a refill.
 */
#include "editor/shell/FileSizeList.h"

#include "editor/shell/SlideFiles.h"

#include "common/Utility.h"
#include "model/SlideObject.h"
#include "model/classFXSound.h"
#include "model/classPlyDocument.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"

#include <QSet>
#include <QTreeWidget>

namespace editor {

namespace {

constexpr qint64 kThousand = 1000;

bool IsSlide(const QString& name)
{
    return common::Utility::GetExtension(name).compare(QLatin1String("ply"), Qt::CaseInsensitive) == 0;
}

} // namespace

FileSizeList::FileSizeList(QTreeWidget& list, std::vector<QIcon> pictures) : m_list(list), m_pictures(std::move(pictures))
{
}

void FileSizeList::Clear()
{
    m_list.clear();
    m_names.clear();
    m_total = 0;
}

QString FileSizeList::Kilobytes(qint64 bytes)
{
    // Integer division drops the remainder: 12999 bytes read "12 KB" and 999 read "0 KB", which is
    // why callers treat small files apart.
    return QString::number(bytes / kThousand) + QStringLiteral(" KB");
}

void FileSizeList::AddFileInList(const QString& sFileName, const QString& sDescription, qint16 iImage)
{
    if (m_counting == Counting::Slide && sFileName.trimmed().isEmpty())
        return;
    auto* row = new QTreeWidgetItem;
    // The name reads as the system writes it ("../slides/nodo2.ply").
    row->setText(0, platform::ShownPath(sFileName));
    row->setText(2, sDescription);
    row->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    // Picture numbers start at 1, so number 1 takes element 0; a number outside the range leaves
    // the row without a picture.
    if (iImage >= 1 && iImage <= qint16(m_pictures.size()))
        row->setIcon(0, m_pictures[size_t(iImage - 1)]);

    if (m_counting == Counting::Slide) {
        AddSlideRow(*row, sFileName);
        return;
    }
    const QString path = platform::AbsoluteSuitePath(sFileName, m_baseFolder);
    if (!sFileName.isEmpty() && platform::IsFile(path)) {
        qint64 bytes = IsSlide(sFileName) ? SlideSize(path) : platform::FileSize(path);
        // The floor also covers a slide that could not be read or uses no files: its 0 becomes
        // 1000, shown as "1 KB".
        bytes = qMax(bytes, kThousand);
        row->setText(1, Kilobytes(bytes));
        if (!m_names.contains(sFileName))
            m_total += bytes;
    } else {
        row->setText(1, Kilobytes(0));
    }
    // Must follow the test above, or a file's first row would already find its own name and add
    // nothing.
    m_names.insert(sFileName);
    m_list.addTopLevelItem(row);
}

void FileSizeList::AddSlideRow(QTreeWidgetItem& row, const QString& sFileName)
{
    const QString path = platform::AbsoluteSuitePath(sFileName, m_baseFolder);
    const bool exists = platform::IsFile(path);
    const qint64 bytes = exists ? platform::FileSize(path) : 0;
    const QString key = sFileName.toLower();
    if (!m_names.contains(key)) {
        m_names.insert(key);
        // Divides before multiplying: 2700 bytes add 2000, where Node counting adds 2700.
        m_total += bytes / kThousand * kThousand;
    }
    if (!exists)
        row.setText(1, Kilobytes(0));
    else
        row.setText(1, bytes < kThousand ? QStringLiteral("1 KB") : Kilobytes(bytes));
    m_list.addTopLevelItem(&row);
}

qint64 FileSizeList::SlideSize(const QString& fileName)
{
    model::classPlyDocument slide;
    slide.setFileName(fileName);
    if (!slide.Load())
        return 0;
    // Names inside a slide are found against the slide's own folder, not the list's base folder.
    const QString folder = common::Utility::GetPath(fileName);
    QSet<QString> counted;
    qint64 size = 0;
    const auto count = [&](const QString& name) {
        if (common::Utility::TrimBlanks(name).isEmpty() || counted.contains(name))
            return;
        // Marked before measuring, so a picture or sound used by several objects is looked up and
        // weighed once.
        counted.insert(name);
        const qint64 length = platform::FileSize(platform::AbsoluteSuitePath(name, folder));
        if (length > 0)
            size += length;
    };
    for (const auto& object : slide.Doc()) {
        if (!object)
            continue;
        for (const QString& name : SlideObjectFiles(*object, false))
            count(name);
        count(object->FXSound().SndFile());
    }
    return size;
}

} // namespace editor
