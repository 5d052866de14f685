#pragma once

#include "runtime/WindowViewer.h"

#include "platform/web/WebView.h"

#include <QPointer>
#include <QString>

namespace runtime {

// The viewer of an Internet window: a web page file, or an address given by
// a link, in the web view webBrowser inset in the frame picture. The views
// live on frmInternet and are moved into the stage's container by widget
// (Reparent); nothing here has a window handle.
//
// Only http and https addresses, local files that exist and the blank page
// are shown (platform/web's address policy); what cannot be shown is
// written to the error log, silently, as "MxWinInternet.FileName: Errore "
// or "MxWinInternet.URL: Errore " with the number and the description.
class MxWinInternet : public WindowViewer
{
    Q_OBJECT

public:
    // The page a hidden viewer shows, in the system folder when it is there.
    static constexpr const char* kBlankPage = "blank.htm";

    // Takes the web view, whose widget becomes the viewer's.
    explicit MxWinInternet(platform::web::WebView* view, QWidget* parent = nullptr);
    ~MxWinInternet() override;

    // The page file (suite path, resolved against the document's folder by
    // the window). Setting stores it and shows it.
    QString FileName() const { return m_fileName; }
    void setFileName(const QString& file);
    // Shows an address as a reader or an author typed it; not stored.
    void setURL(const QString& address);
    // The control's own Visible: hiding a viewer that holds a file shows
    // the blank page.
    bool ControlVisible() const { return m_controlVisible; }
    void setControlVisible(bool visible);
    bool PlayMode() const { return m_playMode; }
    // In play mode the page takes the mouse (without the engine's own
    // menu); outside it the mouse reaches the viewer.
    void setPlayMode(bool play);

    // Moves the viewer into a container (the stage's), keeping it shown or
    // hidden as it was.
    void Reparent(QWidget* container);

    platform::web::WebView* webBrowser() const { return m_view; }

protected:
    void LayOutContent() override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void Navigate(const QUrl& url, const QString& source);
    void Log(const QString& source, int number, const QString& description);

    QPointer<platform::web::WebView> m_view;
    QString m_fileName;
    // The member whose navigation is under way, for the log.
    QString m_source;
    bool m_controlVisible = true;
    bool m_playMode = false;
};

} // namespace runtime
