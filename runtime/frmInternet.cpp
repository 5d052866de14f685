#include "runtime/frmInternet.h"

#include "runtime/frmBuilder.h"

#include "platform/fx/FxColor.h"
#include "platform/web/EngineWebView.h"

#include <QPalette>

namespace runtime {

namespace {

// The system colour of the application workspace.
constexpr qint64 kWorkspaceColour = 0x8000000C;

} // namespace

frmInternet::frmInternet(WebViewFactory factory)
    : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
    , m_factory(std::move(factory))
    , m_mxwInternet(QStringLiteral("mxwInternet"))
{
    setObjectName(QStringLiteral("frmInternet"));
    if (!m_factory)
        m_factory = [](QWidget* parent) -> platform::web::WebView* { return new platform::web::EngineWebView(parent); };
    QPalette colours = palette();
    colours.setColor(QPalette::Window, platform::fx::ColorFromRef(kWorkspaceColour));
    setPalette(colours);
    setAutoFillBackground(true);
    // The first view tries the engine; where it cannot start, the form is
    // not made.
    m_mxwInternet.Adopt(0, MakeViewer());
    m_mxwInternet.setFactory([this](int) { return MakeViewer(); });
}

frmInternet::~frmInternet() = default;

MxWinInternet* frmInternet::MakeViewer()
{
    auto* viewer = new MxWinInternet(m_factory(nullptr), this);
    viewer->hide();
    // A press selects the viewer's window as on every viewer of the stage;
    // the right button pops the window menu while editing.
    connect(viewer, &MxWinInternet::MouseDown, this, [viewer](int, int, double, double) {
        if (frmBuilder* stage = LoadedBuilder())
            stage->SelectAndFront(viewer);
    });
    connect(viewer, &MxWinInternet::MouseUp, this, [](int button, int, double, double) {
        if (frmBuilder* stage = LoadedBuilder())
            stage->WindowMenu(button);
    });
    return viewer;
}

} // namespace runtime
