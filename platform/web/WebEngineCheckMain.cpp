// Starts the web engine and loads the blank page, so that a program can
// learn whether the engine works here without risking its own process.
// Exit code 0: it works.
#include "platform/web/WebEngineCheck.h"

#include <QApplication>
#include <QTimer>
#include <QWebEngineView>

int main(int argc, char** argv)
{
    platform::web::PrepareWebEngineEnvironment();
    QApplication app(argc, argv);
    QWebEngineView view;
    view.setAttribute(Qt::WA_DontShowOnScreen);
    view.resize(64, 64);
    QObject::connect(&view, &QWebEngineView::loadFinished, &app, [&app](bool ok) { app.exit(ok ? 0 : 2); });
    QTimer::singleShot(20000, &app, [&app] { app.exit(3); });
    view.setUrl(QUrl(QStringLiteral("about:blank")));
    view.show();
    return app.exec();
}
