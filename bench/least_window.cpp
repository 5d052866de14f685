// The least Qt Widgets program that shows a window: it ends at the window's
// first paint. The start-up benchmarks measure the programs against it.
#include <QApplication>
#include <QWidget>

#include <unistd.h>

namespace {

class FirstPaint : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType())
            _exit(0);
        return false;
    }
};

} // namespace

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    FirstPaint paint;
    application.installEventFilter(&paint);
    QWidget window;
    window.resize(800, 600);
    window.show();
    window.repaint();
    return application.exec();
}
