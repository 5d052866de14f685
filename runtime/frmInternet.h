#pragma once

#include "runtime/MxWinInternet.h"

#include "platform/ui/ControlArray.h"

#include <QWidget>
#include <functional>

namespace platform::web {
class WebView;
} // namespace platform::web

namespace runtime {

// The form that hosts the Internet viewers, mxwInternet(0), (1) ...: a
// borderless window kept out of the task bar, in the application workspace
// colour. The viewers are moved into the stage's container to be seen.
//
// The web engine ends the whole process when it cannot start, so it is
// tried once in a child process before the form makes its first view:
// where it cannot start, making the form throws platform::Error
// (platform::web::WebError::EngineMissing) and Internet windows are not
// shown.
class frmInternet : public QWidget
{
    Q_OBJECT

public:
    // Makes the web view of each viewer; the engine's view when empty.
    using WebViewFactory = std::function<platform::web::WebView*(QWidget* parent)>;

    explicit frmInternet(WebViewFactory factory = {});
    ~frmInternet() override;

    // Element 0 is made with the form (hidden); the others are loaded with
    // common::Utility::LoadControl.
    platform::ControlArray<MxWinInternet>& mxwInternet() { return m_mxwInternet; }
    MxWinInternet* mxwInternet(int index) const { return m_mxwInternet.Item(index); }

private:
    MxWinInternet* MakeViewer();

    WebViewFactory m_factory;
    platform::ControlArray<MxWinInternet> m_mxwInternet;
};

} // namespace runtime
