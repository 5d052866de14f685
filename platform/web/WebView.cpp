/*
 * Navigate switches on the verdict of CheckAddress and passes only an allowed address to the
 * subclass's Load; NavigateBlank goes to Load directly with BlankAddress().
 */
#include "platform/web/WebView.h"

#include "platform/core/Error.h"
#include "platform/web/AddressPolicy.h"

#include <QWidget>

namespace platform::web {

WebView::WebView(QObject* parent)
    : QObject(parent)
{
}

WebView::~WebView() = default;

void WebView::Navigate(const QUrl& url)
{
    switch (CheckAddress(url)) {
    case AddressVerdict::Allowed:
        Load(url);
        return;
    case AddressVerdict::MissingFile:
        throw Error(WebError::FileNotFound, QStringLiteral("Impossibile trovare il file"),
                    url.toString(QUrl::PreferLocalFile));
    case AddressVerdict::RefusedScheme:
        throw Error(WebError::RefusedAddress, QStringLiteral("Indirizzo non ammesso"), url.toString());
    }
}

void WebView::NavigateBlank()
{
    Load(BlankAddress());
}

void WebView::Reparent(QWidget* parent)
{
    QWidget* widget = Widget();
    // Read before setParent, which hides the widget. Unlike isVisible, isHidden does not depend on
    // whether the ancestors are shown.
    const bool shown = !widget->isHidden();
    widget->setParent(parent);
    widget->setVisible(shown);
}

} // namespace platform::web
