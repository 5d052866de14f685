#pragma once

// What the slide-show program's screen tests share: the built program on a
// virtual screen with a window manager, slides written in code, and the
// slide, its inks and its status cells read from the screen and the trace.
#include "tests/support/ProgramScreen.h"
#include "tests/support/ScopedModelProgram.h"

#include "model/classMxObjBackg.h"
#include "model/classMxObjText.h"
#include "model/classPlyDocument.h"
#include "model/classShwDocument.h"
#include "platform/core/HostPaths.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace showscreen {

using testsupport::TracedItem;
using testsupport::TracedWindow;

constexpr int kTpp = 15;
constexpr int kWaitMs = testsupport::kEventWaitMilliseconds;
// The colours of the slides below: a white background, navy characters, an
// orange picture.
const QRgb kWhite = qRgb(255, 255, 255);
const QRgb kNavy = qRgb(0, 0, 128);
const QRgb kOrange = qRgb(255, 128, 0);

// The box of the pixels of one colour inside the area; empty when none.
inline QRect Ink(const QImage& screen, const QRect& area, QRgb colour)
{
    QRect box;
    const QRect inside = area & screen.rect();
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            if ((screen.pixel(x, y) & 0xFFFFFF) == (colour & 0xFFFFFF))
                box |= QRect(x, y, 1, 1);
    return box;
}

// Whether every pixel of the area has that colour.
inline bool AllOf(const QImage& screen, const QRect& area, QRgb colour)
{
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if ((screen.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF))
                return false;
    return true;
}

inline const TracedItem* Named(const TracedWindow& window, const QString& name)
{
    for (const TracedItem& item : window.items)
        if (item.name == name || item.name.startsWith(name + QLatin1Char('(')))
            return &item;
    return nullptr;
}

inline const TracedItem* Tipped(const TracedWindow& window, const QString& tip)
{
    for (const TracedItem& item : window.items)
        if (item.tip == tip)
            return &item;
    return nullptr;
}

inline bool Waited(const std::function<bool()>& done)
{
    QElapsedTimer clock;
    clock.start();
    while (!done()) {
        if (clock.elapsed() > kWaitMs)
            return false;
        QThread::msleep(100);
    }
    return true;
}

class ShowScreenTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!m_screen.Available())
            GTEST_SKIP() << "no virtual screen: " << m_screen.Why().toStdString();
        m_work = m_screen.Folder(QStringLiteral("lavoro"));
    }

    QString Suite(const QString& host) const { return platform::SuitePath(host); }

    // A 640 by 480 slide in the work folder with one text as the insert
    // command makes it: 2500 by 1000 twips, 300 twips from the top and
    // `left` from the left, in navy or the colour given (0x00BBGGRR),
    // "Testo1" or the text given.
    QString WriteSlide(int left = 300, qint32 colour = 0x800000, const QString& words = QStringLiteral("Testo1"))
    {
        const QString host = m_work + QStringLiteral("/diapo.ply");
        model::classPlyDocument slide;
        slide.setFileName(Suite(host));
        auto background = std::make_shared<model::classMxObjBackg>();
        background->Initialize();
        background->setAutosize(4);
        background->setBackColor(0xFFFFFF);
        background->setWidth(640 * kTpp);
        background->setHeight(480 * kTpp);
        slide.AddObj(background);
        auto text = std::make_shared<model::classMxObjText>();
        text->setObjType(model::SlideObject::KindText);
        text->Initialize();
        text->setLeft(qint16(left));
        text->setTop(300);
        text->setWidth(2500);
        text->setHeight(1000);
        text->setFontColor(colour);
        slide.AddObj(text);
        text->setText(words);
        EXPECT_TRUE(slide.Save(false));
        return host;
    }

    // A 640 by 480 presentation of the work folder with those slides, each
    // with a wait of 3 seconds.
    QString WritePresentation(const QString& name, const QStringList& slides)
    {
        const QString host = m_work + QLatin1Char('/') + name;
        model::classShwDocument presentation;
        presentation.setFileName(Suite(host));
        presentation.setDocWidth(640);
        presentation.setDocHeight(480);
        for (const QString& slide : slides)
            presentation.AddItem(Suite(slide), 3);
        EXPECT_TRUE(presentation.Save());
        return host;
    }

    // The row of the presentation's list whose text starts so, as the main
    // window shows it now.
    std::optional<TracedItem> ListRow(const QString& start)
    {
        const auto main = MainWindowNow();
        for (const TracedItem& item : main ? main->items : QList<TracedItem>())
            if (item.name.startsWith(QStringLiteral("lblListItem")) && item.text.startsWith(start))
                return item;
        return std::nullopt;
    }

    // Starts the program on the slide and waits for the slide on the screen.
    void StartOn(const QString& slide)
    {
        ASSERT_TRUE(m_screen.Start(QStringLiteral("show"), {Suite(slide)}));
        ASSERT_TRUE(MainWindow()) << m_screen.Output().toStdString();
        ASSERT_TRUE(m_screen.WaitForScreen([this](const QImage& shot) { return SlideOn(shot).width() == 640; }, kWaitMs)
                        .width())
            << m_screen.Keep(QStringLiteral("senza-diapositiva")).toStdString();
    }

    std::optional<TracedWindow> MainWindow()
    {
        return m_screen.WaitForWindow(testsupport::Titled(QStringLiteral("Brevano Show 3.0")));
    }

    // The slide on the screen: the white area between the bars of the main
    // window (or anywhere, when the main window is not there).
    QRect SlideOn(const QImage& shot)
    {
        const auto main = MainWindowNow();
        if (!main)
            return Ink(shot, QRect(0, 0, 1024, 768), kWhite);
        // Below the tool bar's buttons, above the status bar's cells.
        QRect area = main->client;
        if (const TracedItem* button = Tipped(*main, QStringLiteral("Nuovo")))
            area.setTop(button->rect.bottom() + 1);
        if (const TracedItem* cell = Named(*main, QStringLiteral("pnlStatusPosition")))
            area.setBottom(cell->rect.top() - 1);
        // The tallest run of rows with a wide white stretch: a bar's light
        // edge is one row apart from it.
        QRect slide, run;
        area &= shot.rect();
        for (int y = area.top(); y <= area.bottom() + 1; ++y) {
            const QRect row = y <= area.bottom() ? Ink(shot, QRect(area.left(), y, area.width(), 1), kWhite) : QRect();
            if (row.width() >= 300) {
                run |= row;
                continue;
            }
            if (run.height() > slide.height())
                slide = run;
            run = QRect();
        }
        return slide;
    }

    std::optional<TracedWindow> MainWindowNow()
    {
        for (const TracedWindow& w : m_screen.Windows())
            if (w.title.startsWith(QStringLiteral("Brevano Show 3.0")))
                return w;
        return std::nullopt;
    }

    // The status bar's cell as the main window shows it now.
    QString Cell(const QString& name)
    {
        const auto main = MainWindowNow();
        const TracedItem* cell = main ? Named(*main, name) : nullptr;
        return cell ? cell->text : QString();
    }

    bool WaitForCell(const QString& name, const QString& text)
    {
        return Waited([&] { return Cell(name) == text; });
    }

    // Clicks into a box of the window and types over its text.
    void TypeInto(const TracedWindow& window, const QString& name, const QString& text)
    {
        const TracedItem* box = Named(window, name);
        ASSERT_TRUE(box) << name.toStdString();
        ASSERT_TRUE(m_screen.Click(box->rect.center()));
        m_screen.Key(QStringLiteral("ctrl+a"));
        m_screen.Type(text);
    }

    // Opens a command of a menu of the main window by its key and entry.
    void MenuCommand(const QString& menuKey, const QString& entry)
    {
        ASSERT_TRUE(m_screen.Key(menuKey));
        MenuItem(entry);
    }

    // Clicks an entry of the menu (or submenu) that shows it.
    void MenuItem(const QString& entry)
    {
        const auto menu = m_screen.WaitForWindow([&](const TracedWindow& w) {
            return w.className == QLatin1String("QMenu") && w.Find(QStringLiteral("menuitem"), entry);
        });
        ASSERT_TRUE(menu) << entry.toStdString();
        ASSERT_TRUE(m_screen.Click(*menu, QStringLiteral("menuitem"), entry));
    }

    // Names a file in the suite's file dialog with that title, and OK.
    void ChooseFile(const QString& title, const QString& host)
    {
        const auto dialog = m_screen.WaitForWindow(testsupport::Titled(title));
        ASSERT_TRUE(dialog) << title.toStdString();
        TypeInto(*dialog, QStringLiteral("txtFileName"), host);
        ASSERT_TRUE(m_screen.Key(QStringLiteral("Return")));
        ASSERT_TRUE(m_screen.WaitForNoWindow(testsupport::Titled(title)));
    }

    testsupport::ScopedModelProgram m_program;
    testsupport::ProgramScreen m_screen;
    QString m_work;
};

} // namespace showscreen
