#include "platform/ui/HelpWindow.h"

#include "platform/ui/OpenAddress.h"

#include <QApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

const QString kTitle = QStringLiteral("Guida");

class HelpForm : public QWidget
{
public:
    explicit HelpForm(QWidget* owner) : QWidget(owner, Qt::Window)
    {
        setObjectName(QStringLiteral("frmHelp"));
        setWindowTitle(kTitle);
        auto* layout = new QVBoxLayout(this);
        auto* bar = new QHBoxLayout;
        m_contents = AddButton(bar, QStringLiteral("cmdContents"), QStringLiteral("&Sommario"));
        m_back = AddButton(bar, QStringLiteral("cmdBack"), QStringLiteral("&Indietro"));
        m_forward = AddButton(bar, QStringLiteral("cmdForward"), QStringLiteral("&Avanti"));
        bar->addStretch();
        QPushButton* close = AddButton(bar, QStringLiteral("cmdClose"), QStringLiteral("&Chiudi"));
        layout->addLayout(bar);
        m_view = new QTextBrowser(this);
        m_view->setObjectName(QStringLiteral("txtPage"));
        // Pages of the help's folder show here; anything else is the
        // desktop's.
        m_view->setOpenLinks(false);
        layout->addWidget(m_view, 1);

        connect(m_view, &QTextBrowser::anchorClicked, this, [this](const QUrl& link) { Follow(link); });
        connect(m_view, &QTextBrowser::sourceChanged, this, [this](const QUrl& page) { PageShown(page); });
        connect(m_view, &QTextBrowser::backwardAvailable, m_back, &QWidget::setEnabled);
        connect(m_view, &QTextBrowser::forwardAvailable, m_forward, &QWidget::setEnabled);
        connect(m_back, &QPushButton::clicked, m_view, &QTextBrowser::backward);
        connect(m_forward, &QPushButton::clicked, m_view, &QTextBrowser::forward);
        connect(m_contents, &QPushButton::clicked, this, [this] { Show(m_folder + QStringLiteral("/index.html")); });
        connect(close, &QPushButton::clicked, this, &QWidget::close);
        m_back->setEnabled(false);
        m_forward->setEnabled(false);
        Place();
    }

    QTextBrowser* View() const { return m_view; }

    void Show(const QString& hostPage)
    {
        const QFileInfo page(hostPage);
        m_folder = page.absolutePath();
        m_view->setSource(QUrl::fromLocalFile(page.absoluteFilePath()), QTextDocument::HtmlResource);
    }

private:
    static QPushButton* AddButton(QHBoxLayout* bar, const QString& name, const QString& caption)
    {
        auto* button = new QPushButton(caption);
        button->setObjectName(name);
        button->setAutoDefault(false);
        bar->addWidget(button);
        return button;
    }

    // A page of a folder of files shows here (a page of another help's
    // folder too, as pages link to each other); an address of the web, or
    // a file that is no page, goes to the desktop.
    void Follow(const QUrl& link)
    {
        const QUrl target = m_view->source().resolved(link);
        if (target.isLocalFile()) {
            const QFileInfo file(target.toLocalFile());
            const QString kind = file.suffix().toLower();
            if (file.isFile() && (kind == QLatin1String("html") || kind == QLatin1String("htm"))) {
                if (file.absolutePath() != m_folder)
                    m_folder = file.absolutePath();
                m_view->setSource(target, QTextDocument::HtmlResource);
                return;
            }
            if (!file.exists())
                return;
        }
        OpenAddressOrTell(target, QStringLiteral("Impossibile aprire l'indirizzo ") + target.toDisplayString());
    }

    void PageShown(const QUrl& page)
    {
        const QString title = m_view->documentTitle().trimmed();
        // The page's title names its topic and its help already.
        setWindowTitle(title.isEmpty() ? kTitle : title);
        m_folder = QFileInfo(page.toLocalFile()).absolutePath();
        m_contents->setEnabled(QFileInfo(m_folder + QStringLiteral("/index.html")).isFile());
    }

    // Two thirds of the screen's room, in its middle.
    void Place()
    {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect room = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
        const QSize size(std::max(480, room.width() * 2 / 3), std::max(360, room.height() * 2 / 3));
        resize(size);
        move(room.center() - QPoint(size.width() / 2, size.height() / 2));
    }

    QTextBrowser* m_view = nullptr;
    QPushButton* m_contents = nullptr;
    QPushButton* m_back = nullptr;
    QPushButton* m_forward = nullptr;
    QString m_folder;
};

QPointer<HelpForm>& Window()
{
    static QPointer<HelpForm> window;
    return window;
}

} // namespace

void ShowHelpWindow(const QString& hostPage)
{
    // Over a modal dialog the window is the dialog's, else the mouse and
    // keys would not reach it; it goes with the dialog.
    QWidget* owner = QApplication::activeModalWidget();
    QPointer<HelpForm>& window = Window();
    if (window && window->parentWidget() != owner) {
        window->hide();
        window->deleteLater();
        window = nullptr;
    }
    if (!window)
        window = new HelpForm(owner);
    // A window closed before comes back as a new one: no pages to go back to.
    const bool fresh = !window->isVisible();
    window->Show(hostPage);
    if (fresh)
        window->View()->clearHistory();
    if (window->isMinimized())
        window->showNormal();
    window->show();
    window->raise();
    window->activateWindow();
    // The keys scroll the page, and Tab and Return follow its links.
    window->View()->setFocus();
}

QWidget* HelpWindow()
{
    return Window().data();
}

QTextBrowser* HelpWindowBrowser()
{
    return Window() ? Window()->View() : nullptr;
}

} // namespace platform
