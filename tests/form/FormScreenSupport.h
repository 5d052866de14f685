#pragma once

#include "tests/support/ProgramScreen.h"

#include <QImage>
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

#include <QtGlobal>

#include <functional>
#include <optional>
#include <utility>

// What the whole-program tests of the form designer share: the designer
// started on a new table form through its start and naming dialogs, the
// tool bar's buttons, the page and the fields as the screen shows them, and
// the database read with the sqlite3 program.
namespace formscreen {

// The tip of the tool bar's mode button.
extern const QString kMode;

// The rows of a query as the sqlite3 program prints them.
QString Rows(const QString& database, const QString& sql);

// The form's page on the screen: the white band that most rows of the
// screen share, from its first row to its last.
QRect Page(const QImage& shot);

// The item of the window with that object name.
const testsupport::TracedItem* Named(const testsupport::TracedWindow& window, const QString& name);

// The tool-bar button with that tip.
const testsupport::TracedItem* Tool(const testsupport::TracedWindow& window, const QString& tip);

// In the naming dialog: the page's size, "Personale", in pixels.
bool TypePageSize(testsupport::ProgramScreen& screen, const testsupport::TracedWindow& dialog, const QSize& size);

// Starts the designer and makes a new table form NAME.frt in FOLDER through
// the start and naming dialogs (its page of PAGESIZE pixels when given);
// the main window once its tool bar shows the mode button. The start and
// naming dialogs as they first showed go to STARTDIALOG and NAMEDIALOG if
// given. A list form NAME.frl when LIST is set.
std::optional<testsupport::TracedWindow>
NewTableForm(testsupport::ProgramScreen& screen, const QString& folder, const QString& name,
             std::optional<testsupport::TracedWindow>* startDialog = nullptr,
             std::optional<testsupport::TracedWindow>* nameDialog = nullptr,
             std::optional<QSize> pageSize = std::nullopt, bool list = false);

// A click on the page's empty top right corner: the background is
// selected, and the grips of an object just inserted go.
bool ClickEmptyPage(testsupport::ProgramScreen& screen);

// Whether dark ink shows inside the rectangle.
bool Inked(const QImage& shot, const QRect& place);

// The form's objects but its background, as the saved form file holds them
// (read in a program of the test's own, testsupport::ScopedModelProgram):
// their kind and place in whole pixels, as the designer places its controls;
// none while the file is not there.
QList<std::pair<qint32, QRect>> FormObjects(const QString& host);

// Saves the form with Ctrl+S and waits until its file holds COUNT objects
// but the background; the objects then (fewer or more when they never came).
QList<std::pair<qint32, QRect>> SavedObjects(testsupport::ProgramScreen& screen, const QString& host, int count);

// The boxes that data entry types into, top first.
QList<QRect> EntryFields(const testsupport::TracedWindow& main);

// Polls the main window with the title until the test holds.
std::optional<testsupport::TracedWindow> MainWhen(testsupport::ProgramScreen& screen, const QString& title,
                                                  const std::function<bool(const testsupport::TracedWindow&)>& test);

} // namespace formscreen
