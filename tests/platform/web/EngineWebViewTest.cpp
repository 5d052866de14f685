/*
 * Drives the web view inside a real window with pages written to a temporary folder, and judges
 * the outcome by signals, page title and current address. Pages are written first and then loaded
 * through Show, which waits for the end of the load, so that title and address can be read
 * straight after it. Tests that count refusals, failures or mouse events attach their spies
 * beforehand, since a spy records just what is emitted after it was made. When the engine cannot
 * start, the tests are skipped rather than failed.
 */
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/web/AddressPolicy.h"
#include "platform/web/EngineWebView.h"
#include "platform/web/WebEngineCheck.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace platform::web;

namespace {

// Milliseconds, as QSignalSpy::wait takes them. It is an upper limit: a wait ends as soon as its
// signal arrives.
constexpr int kLoadWait = 20000;

class EngineWebViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        const WebEngineStatus& status = CheckWebEngine();
        // The skip returns from SetUp at once and the test body is not run, so no test meets a
        // null m_view on this path.
        if (!status.available)
            GTEST_SKIP() << "Il motore web non può partire qui: " << status.reason.toStdString();
        // QFile creates no folders, so both must exist before Write is given a name below them.
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("doc")));
        ASSERT_TRUE(QDir(m_dir.path()).mkpath(QStringLiteral("other")));
        m_host.resize(400, 300);
        m_view = new EngineWebView(&m_host);
        m_view->Widget()->setGeometry(0, 0, 400, 300);
        m_host.show();
    }

    // Returns the full path, ready for QUrl::fromLocalFile. The file is closed when the local
    // QFile goes, so the content is on disk before a page is loaded from it.
    QString Write(const QString& relative, const QByteArray& html)
    {
        QFile file(m_dir.filePath(relative));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(html);
        return file.fileName();
    }

    // Navigates and waits until the page has loaded.
    void Show(const QUrl& url)
    {
        // The wait counts an emission that comes while it runs, so LoadFinished has to arrive
        // after Navigate has returned. On a timeout the ASSERT leaves just this helper; the
        // calling test goes on with its next line.
        QSignalSpy finished(m_view, &WebView::LoadFinished);
        m_view->Navigate(url);
        ASSERT_TRUE(finished.wait(kLoadWait)) << url.toString().toStdString();
    }

    // The cast is unchecked. It holds because SetUp puts an EngineWebView into m_view, whose
    // declared type is the base class.
    QString Title() const { return static_cast<EngineWebView*>(m_view.data())->Title(); }

    // Declared first and therefore destroyed last: the host widget is gone before the folder with
    // its pages is removed.
    QTemporaryDir m_dir;
    QWidget m_host;
    // A QPointer does not own the view; it turns null if the view is destroyed.
    QPointer<WebView> m_view;
};

} // namespace

TEST_F(EngineWebViewTest, LocalPagesLoadAlsoFromASiblingFolder)
{
    Write(QStringLiteral("doc/start.htm"), "<html><head><title>inizio</title></head><body>a</body></html>");
    Write(QStringLiteral("other/next.htm"), "<html><head><title>accanto</title></head><body>b</body></html>");
    // The suite form of the folder is extended with backslashes below, so AddressFromText has to
    // turn such a path into an address that loads.
    const QString docFolder = platform::SuitePath(m_dir.filePath(QStringLiteral("doc")));
    Show(AddressFromText(docFolder + QStringLiteral("\\start.htm")));
    EXPECT_EQ(Title(), QStringLiteral("inizio"));
    // The path climbs out of doc and down again: doc\..\other\next.htm is other\next.htm. The
    // second title proves that the sibling page itself was loaded.
    Show(AddressFromText(docFolder + QStringLiteral("\\..\\other\\next.htm")));
    EXPECT_EQ(Title(), QStringLiteral("accanto"));
    // The blank page must report LoadFinished as well, or Show would run into its time limit.
    Show(BlankAddress());
    EXPECT_EQ(m_view->Url(), BlankAddress());
}

TEST_F(EngineWebViewTest, JavascriptAddressIsRefused)
{
    Write(QStringLiteral("doc/start.htm"), "<html><head><title>inizio</title></head></html>");
    const QUrl start = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/start.htm")));
    Show(start);
    // The string form of the signal is looked up at run time, so the concrete class of the widget
    // need not be known here.
    QSignalSpy started(m_view->Widget(), SIGNAL(loadStarted()));
    try {
        m_view->Navigate(QUrl(QStringLiteral("javascript:document.title='preso'")));
        // Reached just when Navigate returns normally; a refusal has to arrive as an exception
        // with its own number.
        ADD_FAILURE() << "refused address was taken";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.number(), WebError::RefusedAddress);
    }
    // Gives pending events a turn, so that a load queued by Navigate would be counted before the
    // check.
    QTest::qWait(0);
    EXPECT_EQ(started.size(), 0);
    // Had the script run, the title would now be "preso".
    EXPECT_EQ(Title(), QStringLiteral("inizio"));
    EXPECT_EQ(m_view->Url(), start);
}

TEST_F(EngineWebViewTest, PageRequestsOutsideThePolicyAreRefused)
{
    // Attached before the load, because the picture can be refused while the page is still
    // loading.
    QSignalSpy refused(m_view, &WebView::Refused);
    const QUrl missing = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/missing.png")));
    // The page causes two refusals: a picture that was never written, and a jump to qrc:/x that
    // the timer puts off until the load handler has returned.
    Write(QStringLiteral("doc/start.htm"),
          "<html><body><img src=\"missing.png\">"
          "<script>window.onload = function() { setTimeout(function() { location.href = 'qrc:/x'; }, 0); };</script>"
          "</body></html>");
    Show(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/start.htm"))));
    // Either refusal may already have come during Show. The loop waits for what is still due and
    // gives up when one wait times out.
    while (refused.size() < 2 && refused.wait(kLoadWait)) {
    }
    QList<QUrl> urls;
    for (const QVariantList& signal : refused)
        urls << signal.at(0).toUrl();
    EXPECT_TRUE(urls.contains(missing));
    EXPECT_TRUE(urls.contains(QUrl(QStringLiteral("qrc:/x"))));
    EXPECT_EQ(m_view->Url(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/start.htm"))));
}

TEST_F(EngineWebViewTest, ALocalPageReadsNoOtherFileAndOpensNoWindow)
{
    // A stranger's page beside its document: it tries every way a script has
    // to read a file of the machine, and to open a window. Its own picture
    // and frame still show.
    Write(QStringLiteral("other/segreto.txt"), "SEGRETO-42");
    // The width of 4 comes back as "immagine=4", which tells a decoded picture from a broken one.
    QImage dot(4, 4, QImage::Format_RGB32);
    dot.fill(Qt::red);
    ASSERT_TRUE(dot.save(m_dir.filePath(QStringLiteral("doc/punto.png"))));
    Write(QStringLiteral("doc/riquadro.htm"), "<html><body>proprio</body></html>");
    Write(QStringLiteral("doc/next.htm"), "<html><body>b</body></html>");
    // Takes the place of %1 in the script, which tries this address by XMLHttpRequest, by fetch
    // and in a frame.
    const QString secret = QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("other/segreto.txt"))).toString();
    // Each attempt reports through done, with "niente" for an empty result. The seventh report
    // sets the title, and sorting makes it independent of the order in which the asynchronous
    // attempts end.
    Write(QStringLiteral("doc/start.htm"), QStringLiteral(R"(<html><head><title>attesa</title></head><body><script>
var results = [];
function done(name, value) {
  results.push(name + '=' + (value ? value : 'niente'));
  if (results.length == 7) document.title = 'fatto ' + results.sort().join(' ');
}
function read(url) {
  try { var x = new XMLHttpRequest(); x.open('GET', url, false); x.send(); return x.responseText; }
  catch (e) { return ''; }
}
done('xhr', read('%1'));
done('hostname', read('file:///etc/hostname'));
fetch('%1').then(function(r) { return r.text(); }).then(function(t) { done('fetch', t); },
                                                        function() { done('fetch', ''); });
function frame(name, src) {
  var f = document.createElement('iframe');
  f.onload = function() {
    var t = '';
    try { t = f.contentDocument.body.innerText; } catch (e) {}
    done(name, t);
  };
  f.src = src;
  document.body.appendChild(f);
}
frame('iframe', '%1');
frame('riquadro', 'riquadro.htm');
var img = document.createElement('img');
img.onload = function() { done('immagine', img.naturalWidth); };
img.onerror = function() { done('immagine', ''); };
img.src = 'punto.png';
var w = null;
try { w = window.open('next.htm'); } catch (e) {}
done('open', w ? 'aperta' : '');
</script></body></html>)").arg(secret).toUtf8());
    QSignalSpy titles(m_view->Widget(), SIGNAL(titleChanged(QString)));
    Show(QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/start.htm"))));
    // Fetch, frames and picture may end after the load itself, so the title is looked at again
    // after each change.
    while (!Title().startsWith(QLatin1String("fatto")) && titles.wait(kLoadWait)) {
    }
    // "riquadro=proprio" and "immagine=4" show that the script ran and could reach its own files;
    // without them a dead page could pass for a refusing one.
    EXPECT_EQ(Title(), QStringLiteral("fatto fetch=niente hostname=niente iframe=niente immagine=4 open=niente "
                                      "riquadro=proprio xhr=niente"));
    EXPECT_EQ(m_view->Url(), QUrl::fromLocalFile(m_dir.filePath(QStringLiteral("doc/start.htm"))));
}

TEST_F(EngineWebViewTest, LoadErrorsComeBackWithTheirNumbers)
{
    QSignalSpy failed(m_view, &WebView::LoadFailed);
    // Port 1 of the local machine needs no outside network. Navigate is called directly because
    // the signal awaited is LoadFailed, not the LoadFinished that Show waits for.
    m_view->Navigate(QUrl(QStringLiteral("http://127.0.0.1:1/")));
    ASSERT_TRUE(failed.wait(kLoadWait));
    EXPECT_NE(failed.at(0).at(1).toInt(), 0);
    EXPECT_FALSE(failed.at(0).at(2).toString().isEmpty());
}

TEST_F(EngineWebViewTest, MouseThroughTheFocusProxyAndReparenting)
{
    Show(QUrl::fromLocalFile(Write(QStringLiteral("doc/start.htm"), "<html><body>x</body></html>")));
    // The events go to the focus proxy, the inner widget that takes the input, so the view must
    // pick them up from there.
    QWidget* proxy = m_view->Widget()->focusProxy();
    ASSERT_NE(proxy, nullptr);
    QSignalSpy downs(m_view, &WebView::MouseDown);
    QSignalSpy ups(m_view, &WebView::MouseUp);
    QTest::mousePress(proxy, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    QTest::mouseRelease(proxy, Qt::LeftButton, Qt::ShiftModifier, QPoint(10, 20));
    ASSERT_EQ(downs.size(), 1);
    // The position arrives multiplied by 15: pixel (10, 20) becomes 150 and 300. The left button
    // and Shift give the two ones.
    EXPECT_EQ(downs.at(0), (QVariantList{1, 1, 150.0, 300.0}));
    EXPECT_EQ(ups.size(), 1);

    m_view->setContextMenu(false);
    EXPECT_FALSE(m_view->ContextMenu());

    QWidget other;
    other.resize(400, 300);
    other.show();
    m_view->Reparent(&other);
    EXPECT_EQ(m_view->Widget()->parentWidget(), &other);
    // Qt hides a widget when its parent changes, so Reparent has to show it again. The new parent
    // must be visible too.
    EXPECT_TRUE(m_view->Widget()->isVisible());
    // A load after the move shows that the engine still works under the other parent.
    Show(BlankAddress());
    m_view->Reparent(&m_host); // back before other goes
}
