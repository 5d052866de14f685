/*
 * Loading is synchronous: the address is recorded first, so LoadFinished handlers already get it
 * from Url().
 */
#include "platform/web/RecordingWebView.h"

#include <QWidget>

namespace platform::web {

RecordingWebView::RecordingWebView(QWidget* parent)
    : m_widget(new QWidget(parent))
{
    setParent(m_widget);
}

void RecordingWebView::Load(const QUrl& url)
{
    m_loads.append(url);
    emit LoadFinished(url);
}

} // namespace platform::web
