/*
 * Hands the question's members to a fresh classFileDialog before ShowDialog runs it, and reads the
 * name back only when Modified() holds; otherwise the answer is empty.
 */
#include "common/FileQuestion.h"

#include "common/classFileDialog.h"

namespace common {

QString FileQuestion::Ask() const
{
    classFileDialog dialog;
    dialog.setTitle(title);
    for (const QString& type : types)
        dialog.AddFileType(type);
    dialog.setPreviewControlType(preview);
    dialog.setDocPath(docPath);
    dialog.setCollectFileEnabled(offerCopy);
    dialog.setCollectFile(collectTicked);
    dialog.setFileName(proposed);
    dialog.ShowDialog(action);
    return dialog.Modified() ? dialog.FileName() : QString();
}

} // namespace common
