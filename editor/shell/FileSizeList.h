#pragma once

#include <QIcon>
#include <QSet>
#include <QString>
#include <QtGlobal>
#include <vector>

class QTreeWidget;
class QTreeWidgetItem;

namespace editor {

// The rows of an information window's file list ("Nome", "Dimensione",
// "Tipo") and the total they weigh. The node information of the authoring
// program, the slide information and the form information each fill one
// through AddFileInList.
class FileSizeList
{
public:
    // pictures: the rows' pictures by number from 1.
    FileSizeList(QTreeWidget& list, std::vector<QIcon> pictures);

    // The folder relative names are found against, never the program's
    // current folder.
    const QString& BaseFolder() const { return m_baseFolder; }
    void setBaseFolder(const QString& folder) { m_baseFolder = folder; }

    // How rows count. Node: each existing file weighs its bytes, at least
    // 1000, a slide the distinct files it uses, names compared as written.
    // Slide: a blank name adds no row; an existing file not named before
    // (compared in lower case) adds its whole thousands of bytes, rounded
    // down, so "1 KB" shows for fewer than 1000 bytes and adds 0.
    enum class Counting { Node, Slide };
    Counting counting() const { return m_counting; }
    void setCounting(Counting counting) { m_counting = counting; }

    // No rows, nothing counted.
    void Clear();

    // Adds a row for the file and, when it exists and no earlier row names
    // it, its size to the total: a slide (".ply") weighs the distinct files
    // it uses, not its own bytes. Each existing file counts at least 1000
    // bytes; "Dimensione" shows whole thousands (" KB"), "0 KB" for a missing
    // file.
    void AddFileInList(const QString& sFileName, const QString& sDescription, qint16 iImage);

    // The total in bytes, counted in 64 bits.
    qint64 TotalBytes() const { return m_total; }
    // Counts bytes of a file that has no row (the document's own file).
    void AddToTotal(qint64 bytes) { m_total += qMax<qint64>(0, bytes); }
    // The total as the window shows it: whole thousands and " KB".
    static QString Kilobytes(qint64 bytes);

private:
    // The summed length of the distinct existing files a slide uses; 0 when
    // it cannot be read.
    static qint64 SlideSize(const QString& fileName);

    QTreeWidget& m_list;
    std::vector<QIcon> m_pictures;
    QString m_baseFolder;
    // The names of the rows so far.
    QSet<QString> m_names;
    qint64 m_total = 0;
    Counting m_counting = Counting::Node;

    void AddSlideRow(QTreeWidgetItem& row, const QString& sFileName);
};

} // namespace editor
