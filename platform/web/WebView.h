#pragma once

#include <QObject>
#include <QUrl>

class QWidget;

// The web view of an Internet window, behind a small interface so that
// programs and tests can run where the web engine cannot start.
//
// The view object lives as long as its widget: deleting the widget deletes
// it. Only addresses that AddressPolicy allows are shown.
namespace platform::web {

class WebView : public QObject
{
    Q_OBJECT

public:
    explicit WebView(QObject* parent = nullptr);
    ~WebView() override;

    // The widget to place in a window; re-parent it with Reparent.
    virtual QWidget* Widget() const = 0;

    // Shows an address. A refused one throws platform::Error (WebError
    // numbers) and changes nothing; a failure of the load itself comes
    // later as LoadFailed.
    void Navigate(const QUrl& url);
    void NavigateBlank();
    // The address shown or being loaded.
    virtual QUrl Url() const = 0;

    // Whether a right click shows the engine's own menu.
    virtual bool ContextMenu() const = 0;
    virtual void setContextMenu(bool on) = 0;

    // Moves the widget into another parent (nullptr: a window of its own),
    // keeping it shown or hidden as it was.
    void Reparent(QWidget* parent);

signals:
    // Button 1 left, 2 right, 4 middle; shift 1 Shift, 2 Ctrl, 4 Alt; x and
    // y in twips of the view.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void LoadFinished(const QUrl& url);
    // The engine's error number and text.
    void LoadFailed(const QUrl& url, int number, const QString& description);
    // A navigation or request of the page that the address policy refused.
    void Refused(const QUrl& url);

protected:
    // Loads an address the policy allowed.
    virtual void Load(const QUrl& url) = 0;
};

} // namespace platform::web
