#pragma once

// The authoring program from build/bin on a virtual screen, as the screen
// tests drive it: the fixture that starts it on a new document or a copy of
// the demonstration, and the steps its tests share.
#include "tests/screen/OrvantoSteps.h"
#include "tests/support/ProgramScreen.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace orvantoscreen {

// A run of the program on a screen of its own, with the steps of an author.
class OrvantoScreen : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!screen.Available())
            GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();
    }

    // A copy of the demonstration document in a folder of the run; its path.
    QString CopyDemo(const QString& folder)
    {
        const QString target = screen.Folder(folder);
        // The document's files, not the program and library that built them
        // (some fifty megabytes a copy).
        for (const QFileInfo& file : QDir(QStringLiteral(BREVANO_DEMO_DIR)).entryInfoList(QDir::Files)) {
            if (file.isExecutable() || file.suffix() == QLatin1String("a") || file.suffix() == QLatin1String("cmake"))
                continue;
            QFile::copy(file.absoluteFilePath(), target + QLatin1Char('/') + file.fileName());
        }
        return target + QStringLiteral("/demo.ovd");
    }

    // Starts the program on a document; its main window with it.
    std::optional<TracedWindow> StartOn(const QString& document)
    {
        if (!screen.Start(QStringLiteral("Orvanto"), {document}))
            return std::nullopt;
        return screen.WaitForWindow([](const TracedWindow& w) {
            return MainWithDocument(w) && w.Find(QStringLiteral("control"), QStringLiteral("1"));
        });
    }

    // Starts the program bare and makes a new document from its start
    // dialog, at 640 x 480 pixels or 800 x 600; the main window with it.
    std::optional<TracedWindow> NewDocument(const QString& document, const QSize& resolution = QSize(640, 480))
    {
        if (!screen.Start(QStringLiteral("Orvanto")))
            return std::nullopt;
        return MakeNewDocument(screen, document, resolution);
    }

    // Clicks a control of the window named by its text; fails the test when
    // there is none.
    void Click(const TracedWindow& window, const QString& kind, const QString& text)
    {
        EXPECT_TRUE(screen.Click(window, kind, text))
            << "no " << kind.toStdString() << " \"" << text.toStdString() << "\" in " << Joined(window).toStdString();
    }

    // Opens a menu of the main window by its access key and clicks an item
    // once it is enabled.
    void Menu(const QString& accessKey, const QString& item)
    {
        ASSERT_TRUE(screen.ChooseMenuItem(accessKey, item))
            << "no menu with " << item.toStdString() << " enabled: "
            << screen.Keep(QStringLiteral("menu")).toStdString();
    }

    // Jumps to a node with "Vai al nodo"; the main window once it shows the
    // node's number.
    std::optional<TracedWindow> GoToNode(const TracedWindow& main, int node)
    {
        Click(main, QStringLiteral("button"), QStringLiteral("Vai al nodo"));
        if (!screen.WaitForWindow(Box(QStringLiteral("numero del nodo"))))
            return std::nullopt;
        const QString number = QString::number(node);
        if (!screen.Type(number) || !screen.Key(QStringLiteral("Return")))
            return std::nullopt;
        return screen.WaitForWindow([&](const TracedWindow& w) {
            return IsMain(w) && w.Find(QStringLiteral("control"), number);
        });
    }

    // The file dialog of a button of the insert palette ("Inserisci
    // Immagine") with a file (a host path) typed into it; none when it does
    // not come.
    std::optional<TracedWindow> TypeIntoInsert(const QString& button, const QString& file)
    {
        const auto palette = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Tool")));
        if (!palette || !screen.Click(*palette, QStringLiteral("button"), button))
            return std::nullopt;
        const auto chooser = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli")));
        if (!chooser || !screen.Key(QStringLiteral("ctrl+a")) || !screen.Type(SuitePath(file)))
            return std::nullopt;
        return chooser;
    }

    // Chooses a file (a host path) with a button of the insert palette and
    // confirms it.
    void InsertFrom(const QString& button, const QString& file)
    {
        const auto chooser = TypeIntoInsert(button, file);
        ASSERT_TRUE(chooser) << screen.Keep(QStringLiteral("inserisci")).toStdString();
        Click(*chooser, QStringLiteral("button"), QStringLiteral("OK"));
    }

    // Chooses a slide (a host path) in the background dialog of the insert
    // palette and confirms it.
    void InsertBackground(const QString& slide) { InsertFrom(QStringLiteral("Inserisci Sfondo"), slide); }

    // Answers the box showing the part with its button; the box's texts.
    QString Answer(const QString& part, const QString& button = QStringLiteral("OK"))
    {
        const auto box = screen.WaitForWindow(Box(part));
        if (!box)
            return QString();
        const QString texts = Joined(*box);
        Click(*box, QStringLiteral("button"), button);
        screen.WaitForNoWindow([&](const TracedWindow& w) { return w.id == box->id; });
        return texts;
    }

    // Gives the run's home a program for a MIME type, as a desktop would
    // list it: a script that writes its arguments into the record file.
    void RegisterProgram(const QString& id, const QString& type, const QString& record)
    {
        const QString applications = screen.Folder(QStringLiteral("home/.local/share/applications"));
        const QString script = screen.Folder(QStringLiteral("programs")) + QLatin1Char('/') + id;
        QFile program(script);
        ASSERT_TRUE(program.open(QIODevice::WriteOnly));
        program.write("#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.toUtf8() + ".part'\nmv '" + record.toUtf8()
                      + ".part' '" + record.toUtf8() + "'\n");
        program.close();
        program.setPermissions(program.permissions() | QFile::ExeOwner);
        QFile entry(applications + QLatin1Char('/') + id + QStringLiteral(".desktop"));
        ASSERT_TRUE(entry.open(QIODevice::WriteOnly));
        entry.write("[Desktop Entry]\nType=Application\nName=Prova\nExec=" + script.toUtf8() + " %f\nMimeType="
                    + type.toUtf8() + ";\n");
        QFile defaults(screen.Folder(QStringLiteral("home/.config")) + QStringLiteral("/mimeapps.list"));
        ASSERT_TRUE(defaults.open(QIODevice::Append));
        if (defaults.size() == 0)
            defaults.write("[Default Applications]\n");
        defaults.write(type.toUtf8() + '=' + id.toUtf8() + ".desktop\n");
    }

    // The lower half of the second node's text window, empty until a new
    // line comes.
    static QRect TextWindowArea(const TracedWindow& main)
    {
        return QRect(main.client.left() + 200, main.client.top() + 330, 400, 150);
    }

    // Selects the text window with a click on its area; false when it does
    // not show selected. A click that comes while the node is still starting
    // selects nothing, as for a user, who clicks again.
    bool SelectTheTextWindow(const QRect& area)
    {
        const auto textNamed = [](const TracedWindow& w) {
            return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("Testo"));
        };
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (!screen.Click(area.center()))
                return false;
            if (screen.WaitForWindow(textNamed, 5000))
                return true;
        }
        return false;
    }

    // "Richiama Brevano Text" on the selected text window: the editor once
    // it is in front with the window's text.
    std::optional<TracedWindow> CallTheTextEditor()
    {
        if (!screen.ChooseMenuItem(QStringLiteral("m"), QStringLiteral("Richiama Brevano Te&xt")))
            return std::nullopt;
        return screen.WaitForWindow(
            [](const TracedWindow& w) {
                return testsupport::Titled(QStringLiteral("Brevano Text"))(w) && w.active
                       && w.title.contains(QStringLiteral("testo.atx"), Qt::CaseInsensitive);
            },
            60000);
    }

    // The demonstration on its second node, its text window's text called
    // into the text editor: the authoring program's window and the editor's.
    void CallTheTextEditorOnTheDemo(std::optional<TracedWindow>& main, std::optional<TracedWindow>& editor)
    {
        main = StartOn(CopyDemo(QStringLiteral("demo")));
        ASSERT_TRUE(main) << screen.Output().toStdString();
        main = GoToNode(*main, 2);
        ASSERT_TRUE(main);
        ASSERT_TRUE(SelectTheTextWindow(TextWindowArea(*main))) << screen.Keep(QStringLiteral("testo-scelto")).toStdString();
        editor = CallTheTextEditor();
        ASSERT_TRUE(editor) << "the text editor is not in front: " << screen.Keep(QStringLiteral("text")).toStdString();
    }

    // The dialog of the insert palette's "Inserisci Suono", once it shows.
    std::optional<TracedWindow> OpenTheSoundDialog()
    {
        const auto palette = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Tool")));
        if (!palette || !screen.Click(*palette, QStringLiteral("button"), QStringLiteral("Inserisci Suono")))
            return std::nullopt;
        return screen.WaitForWindow(testsupport::Titled(QStringLiteral("Scegli il suono da inserire nel nodo")));
    }

    // The X window of the shown top-level window with that title; "" when
    // there is none.
    QString XWindowOf(const QString& title)
    {
        for (const auto& window : screen.Screen().Windows())
            if (window.title == title)
                return window.id;
        return QString();
    }

    // Waits until the window manager's states of the X window pass the
    // test; false when they do not come.
    bool WaitForStates(const QString& id, const std::function<bool(const QStringList&)>& test)
    {
        QElapsedTimer clock;
        clock.start();
        while (!test(screen.Screen().States(id))) {
            if (clock.elapsed() > testsupport::kEventWaitMilliseconds)
                return false;
            QThread::msleep(100);
        }
        return true;
    }

    // Waits until the window manager's states of the shown window with that
    // title pass the test, its X window looked up afresh each time (a
    // program that has just started may map its window anew); false when
    // they do not come.
    bool WaitForStatesOfTitle(const QString& title, const std::function<bool(const QStringList&)>& test)
    {
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            const QString id = XWindowOf(title);
            if (!id.isEmpty() && test(screen.Screen().States(id)))
                return true;
            if (clock.elapsed() > testsupport::kEventWaitMilliseconds)
                return false;
            QThread::msleep(100);
        }
    }

    // The demonstration opened, its first node's background selected; the
    // main window.
    std::optional<TracedWindow> BackgroundSelected(const QString& folder)
    {
        const auto main = StartOn(CopyDemo(folder));
        if (!main)
            return std::nullopt;
        // A click that comes while the node is still starting selects
        // nothing, as for a user, who clicks again.
        const auto named = [](const TracedWindow& w) {
            return IsMain(w) && w.Find(QStringLiteral("control"), QStringLiteral("Sfondo"));
        };
        for (int attempt = 0; attempt < 6; ++attempt) {
            if (!screen.Click(QPoint(main->client.left() + 300, main->client.bottom() - 190)))
                return std::nullopt;
            if (auto selected = screen.WaitForWindow(named, 5000))
                return selected;
        }
        return std::nullopt;
    }

    // The link editor of a new link button: the entry of the category
    // chosen on tab 1, then on tab 2 when one is given, and OK.
    void NewLinkButton(const QString& first, const QString& second = QString())
    {
        Menu(QStringLiteral("i"), QStringLiteral("&Collegamento..."));
        auto links = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Collegamenti")));
        ASSERT_TRUE(links);
        const TracedItem* entry = links->Find(QStringLiteral("treeitem"), first);
        ASSERT_NE(entry, nullptr) << Joined(*links).toStdString();
        ASSERT_TRUE(screen.Click(entry->rect.center()));
        if (!second.isEmpty()) {
            QList<const TracedItem*> tabs;
            for (const TracedItem& item : links->items)
                if (item.kind == QLatin1String("tab"))
                    tabs << &item;
            ASSERT_EQ(tabs.size(), 4) << Joined(*links).toStdString();
            ASSERT_TRUE(screen.Click(tabs[1]->rect.center()));
            links = screen.WaitForWindow([](const TracedWindow& w) {
                return w.title == QStringLiteral("Collegamenti") && w.Find(QStringLiteral("button"), QStringLiteral("Secondo"));
            });
            ASSERT_TRUE(links);
            Click(*links, QStringLiteral("button"), QStringLiteral("Secondo"));
            entry = links->Find(QStringLiteral("treeitem"), second);
            ASSERT_NE(entry, nullptr) << Joined(*links).toStdString();
            ASSERT_TRUE(screen.Click(entry->rect.center()));
        }
        Click(*links, QStringLiteral("button"), QStringLiteral("&OK"));
    }

    // A new link button that quits, its style's "Testo" page: the style
    // dialog.
    std::optional<TracedWindow> NewButtonsCaption()
    {
        NewLinkButton(QStringLiteral("Uscita"));
        EXPECT_TRUE(screen.WaitForWindow([](const TracedWindow& w) {
            return IsMain(w) && w.Shows(QStringLiteral("Termina il programma"));
        })) << "the new button is not selected";
        Menu(QStringLiteral("p"), QStringLiteral("&Stile..."));
        const auto style = screen.WaitForWindow(testsupport::Titled(QStringLiteral("Stile pulsanti")));
        if (!style) {
            ADD_FAILURE() << "no style dialog";
            return std::nullopt;
        }
        Click(*style, QStringLiteral("tab"), QStringLiteral("Testo"));
        const auto page = screen.WaitForWindow([](const TracedWindow& w) {
            return w.title.contains(QStringLiteral("Stile pulsanti"))
                   && w.Find(QStringLiteral("button"), QStringLiteral("Carattere..."));
        });
        if (!page)
            ADD_FAILURE() << "no \"Testo\" page";
        return page;
    }

    // Where the screen differs from the picture inside the area.
    static QRect Changed(const QImage& before, const QImage& after, const QRect& area)
    {
        QRect changed;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (after.pixel(x, y) != before.pixel(x, y))
                    changed |= QRect(x, y, 1, 1);
        return changed;
    }

    // The face of a new button (light grey) inside the area.
    static QRect NewFace(const QImage& shot, const QRect& area)
    {
        QRect face;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                if (shot.pixel(x, y) == qRgb(0xE0, 0xE0, 0xE0))
                    face |= QRect(x, y, 1, 1);
        return face;
    }

    // The machine's own desktop programs stay out of sight: the run sees
    // only those its home lists.
    ProgramScreen screen;
};

} // namespace orvantoscreen
