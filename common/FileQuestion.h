#pragma once

#include <QString>
#include <QStringList>

namespace common {

// One question to the suite's file dialog (classFileDialog) from a command
// that wants a file's name. The box "Copia nella cartella di lavoro" cannot
// be used unless offerCopy says so; a command that offers it brings the
// chosen file into docPath itself (Utility::CopyIntoFolder). Every member
// has a default, so a question names only what it sets.
//
//   const QString file = FileQuestion{.title = QStringLiteral("Scegli il documento da aprire"),
//                                     .types = {QStringLiteral("Documento (*.ovd)|*.ovd|")},
//                                     .preview = 1}
//                            .Ask();
struct FileQuestion
{
    // The caption; a blank one gives the action's own.
    QString title{};
    // In the form classFileDialog::AddFileType takes, in their order.
    QStringList types{};
    // 0 open, 1 save.
    qint32 action = 0;
    // The kind of preview (classFileDialog::setPreviewControlType).
    qint32 preview = 0;
    // The folder of the document the file is for.
    QString docPath{};
    // The initial file.
    QString proposed{};
    // Whether the box shows ticked.
    bool collectTicked = true;
    // Whether the user may tick and untick the box. While it is ticked the
    // dialog takes a file from any folder.
    bool offerCopy = false;

    // Runs the dialog: the chosen file as a full suite path, or "" when the
    // dialog ended without OK.
    QString Ask() const;
};

} // namespace common
