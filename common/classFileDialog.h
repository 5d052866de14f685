#pragma once

#include <QPointer>
#include <QString>
#include <QStringList>
#include <memory>

namespace common {

class frmFileDialog;
class frmFileDlgControls;

// The suite's open and save dialog as a command fills and runs it, for one
// question:
//
//   classFileDialog dialog;
//   dialog.setTitle("Scegli l'immagine");
//   dialog.AddFileType("Immagini (*.bmp;*.jpg)|*.bmp;*.jpg|");
//   dialog.setPreviewControlType(1);
//   dialog.setDocPath(document->Path());
//   dialog.ShowDialog(0);
//   if (dialog.Modified()) { take dialog.FileName(); copy it into DocPath
//                            when dialog.CollectFile() (Utility::CopyIntoFolder) }
//
// Two values are kept for the whole run of the program and shared by every
// dialog: the last folder shown and whether the preview was on when a dialog
// was last confirmed.
class classFileDialog
{
public:
    classFileDialog();
    ~classFileDialog();
    classFileDialog(const classFileDialog&) = delete;
    classFileDialog& operator=(const classFileDialog&) = delete;

    // The folder of the document the file is for.
    void setDocPath(const QString& path) { m_DocPath = path; }
    // The initial file; after OK the chosen file as a full suite path. Both
    // trim blanks at the ends.
    QString FileName() const;
    void setFileName(const QString& name);
    // 0 none, 1 picture (pictures, slides, form documents, documents),
    // 2 rich text, 4 sound.
    void setPreviewControlType(qint32 kind) { m_PreviewControlType = kind; }
    // The caption; a blank one gives the action's own.
    void setTitle(const QString& title) { m_Title = title; }
    // The box "Copia nella cartella di lavoro": ticked on entry when True;
    // after OK True only when the box could be used and was ticked. A box
    // that is neither enabled nor locked is not shown.
    bool CollectFile() const { return m_CollectFile; }
    void setCollectFile(bool value) { m_CollectFile = value; }
    void setCollectFileEnabled(bool value) { m_CollectFileEnabled = value; }
    // The box shown ticked and locked: the file is always copied.
    void setCollectFileLocked(bool value) { m_CollectFileLocked = value; }
    // True once the dialog was closed with OK.
    bool Modified() const { return m_Modified; }

    // One type: a description, "|", patterns separated by ";", and an
    // optional final "|" ("Diapositiva Show (*.ply)|*.ply|").
    void AddFileType(const QString& type);
    // Runs the dialog: 0 open, 1 save.
    void ShowDialog(qint32 action);

private:
    // Lends the preview holder's control of the kind to the dialog, or takes
    // it back and unloads the holder.
    void SetPreviewControl(qint32 kind, bool attach);

    QStringList m_types;
    QString m_Title;
    QString m_DocPath;
    QString m_FileName;
    qint32 m_PreviewControlType = 0;
    bool m_CollectFileEnabled = true;
    bool m_CollectFileLocked = false;
    bool m_CollectFile = true;
    bool m_Modified = false;
    QPointer<frmFileDialog> m_form;
    std::unique_ptr<frmFileDlgControls> m_controls;
};

} // namespace common
