#pragma once

#include "runtime/WindowViewer.h"

#include <QString>

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace common {
class ObjectEditing;
} // namespace common

namespace runtime {

// The viewer of an OLE window: the ".atx" file that holds the object, in the
// rich-text control atxOle inset in the frame picture. A double-click on the
// object opens it with the desktop's program for its kind, after the user
// allowed it (common::ObjectEditing); what that program saves comes back into
// the window with a fresh picture and sets Modified, so that the editor's
// save and quit commands offer to save the file. Objects of other programs
// cannot be opened: the viewer shows the picture the file keeps of them and
// says so. Save writes the file only when its content changed; the file is
// never rewritten without the object data it holds.
class MxWinOle : public WindowViewer
{
    Q_OBJECT

public:
    // The control's protection while the viewer works on it and afterwards.
    static constexpr int kWorking = 2;
    static constexpr int kProtected = 1;

    explicit MxWinOle(QWidget* parent = nullptr);
    ~MxWinOle() override;

    void setBackColor(qint32 color);
    bool Modified() const;
    // The file (suite path). A file that cannot be read leaves the window
    // empty and framed; it is never saved over.
    QString FileName() const;
    void setFileName(const QString& file);
    bool LoadFailed() const { return m_loadFailed; }
    // Writes a changed content into the file; nothing to write counts as
    // saved. A failure is shown in a warning box, Modified stays True and
    // the result is False.
    bool Save();
    // 0 none, 1 horizontal, 2 vertical, 3 both; another code changes nothing.
    int ScrollBars() const { return m_scrollBars; }
    void setScrollBars(int code);
    bool PlayMode() const { return m_playMode; }
    void setPlayMode(bool play);
    void setTranspBackg(bool transparent);

    platform::richtext::ATX32* atxOle() const { return m_atxOle; }
    // The objects of the file opened with their programs.
    common::ObjectEditing& Editing() const { return *m_editing; }

protected:
    void LayOutContent() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    platform::richtext::ATX32* m_atxOle;
    // A child of atxOle, made again for each file.
    common::ObjectEditing* m_editing = nullptr;
    int m_scrollBars = 0;
    bool m_playMode = false;
    bool m_loadFailed = false;
};

} // namespace runtime
