// A table form of three text fields and a grid over 10,000 records, shown
// offscreen by the form viewer, against the sqlite3 program printing the
// same rows to a discarded output (the whole process). Prints each time
// beside its bound and the ratio time / sqlite3:
//   walk   every record shown, first to last, by FRT_MoveToRecord(-3), as
//          a user stepping through the records gets it: after each move the
//          event loop turns, so the program's queued work is done (every
//          text laid out, the grid's current row selected and scrolled to,
//          the read lock given back) and what changed is painted   goal <= 10
//          (beside it the same walk with the queued work done but nothing
//          painted, and a quick run of moves with one turn at the end, as
//          the moves of a held key pile up: the fields take their texts at
//          once and lay out the last one, the grid follows once)
//   floor  what no widget form can go below: one bare widget over the
//          same places, painting per move only the seven texts that
//          change (three fields, the current row's four cells) with the
//          fields' and the grid's fonts, no database, no layout, no
//          selection; the walk's goal is measured against the same
//          sqlite3 time, so a floor above it says the goal is out of
//          reach of any form drawn with the toolkit's text
//   open   bind, open, read the form, both passes, first record, grid  goal <= 5
//   layer  the database layer alone reading every field of every record goal <= 1
//          (an editable recordset, as the viewer reads; a snapshot beside it)
// "dbforms_form --open-and-layer" opens the form and reads the layer once,
// timing nothing, for a profiler.
#include "dbforms/DbForms.h"
#include "dbforms/MxForm.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"

#include "controls/MxTextField.h"
#include "model/ModelServices.h"
#include "model/classMxObjBackg.h"
#include "platform/core/HostPaths.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/dao/TableDefs.h"
#include "platform/ui/FlexGrid.h"

#include <QApplication>
#include <QPainter>
#include <QPlainTextEdit>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

namespace dao = platform::dao;

namespace {

constexpr int kRecords = 10000;
constexpr int kRuns = 3;

double BestMs(const std::function<void()>& run)
{
    double best = 1e300;
    for (int i = 0; i < kRuns; ++i) {
        QElapsedTimer timer;
        timer.start();
        run();
        best = std::min(best, timer.nsecsElapsed() / 1e6);
    }
    return best;
}

bool RunSqlite(const QString& host, const QString& command)
{
    QProcess process;
    process.setStandardOutputFile(QProcess::nullDevice());
    process.start(QStringLiteral("sqlite3"), {QStringLiteral("-batch"), host, command});
    return process.waitForFinished(60000) && process.exitCode() == 0;
}

void MakeForm(const QString& path)
{
    dbforms::classFrxDocument form;
    form.setFileName(path);
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setWidth(9000);
    background->setHeight(6000);
    form.AddObj(background);
    for (int n = 1; n <= 3; ++n) {
        auto field = std::make_shared<dbforms::classMxObjField>();
        field->setObjType(dbforms::classMxObjField::KindTextField);
        field->setIdNumber(qint16(n));
        field->setFieldName(QStringLiteral("Campo %1").arg(n));
        field->setLeft(300);
        field->setTop(qint16(300 + (n - 1) * 600));
        form.AddObj(field);
    }
    auto grid = std::make_shared<dbforms::classMxObjGrid>();
    grid->setLeft(3000);
    grid->setTop(300);
    grid->setWidth(5700);
    grid->setHeight(5400);
    form.AddObj(grid);
    form.Save(false);
}

bool MakeDatabase(const QString& path, const QString& host)
{
    auto db = dao::Database::CreateDatabase(path);
    dao::TableDef table = db->CreateTableDef(QStringLiteral("Schede"));
    dao::Field node = table.CreateField(QStringLiteral("Nodo"), dao::dbInteger);
    node.setDefaultValue(-1);
    table.Append(node);
    for (int n = 1; n <= 3; ++n)
        table.Append(table.CreateField(QStringLiteral("Field_%1").arg(n), dao::dbMemo));
    db->TableDefs().Append(table);
    db->Close();
    // The records in one transaction of the sqlite3 program.
    return RunSqlite(host, QStringLiteral("BEGIN; WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
                                          "WHERE i < %1) INSERT INTO Schede (Nodo, Field_1, Field_2, Field_3) "
                                          "SELECT -1, 'Nome ' || i, 'Via della Scala ' || i, 'Nota numero ' || i "
                                          "FROM n; COMMIT;")
                                .arg(kRecords));
}

// The display of a database window: bind, open, read, both passes, first
// record.
bool Open(dbforms::MxForm& viewer, const QString& path)
{
    auto form = std::make_shared<dbforms::classFrxDocument>();
    form->setFileName(path);
    const auto& db = viewer.Database();
    if (!db->Start(form, common::AskInBox))
        return false;
    dbforms::setDbEditableQueries(false);
    viewer.ResetDatabase();
    if (!form->Load())
        return false;
    viewer.UpdateBackg(false, false);
    viewer.Clear(false);
    viewer.Move(0, 0, 9000, 6000);
    viewer.Show(form, 0, true, 1);
    dbforms::setDbEditableQueries(true);
    db->setCurrTable(db->Table());
    if (!db->ExecQuery(dao::Query(db->Table())).Empty())
        return false;
    viewer.FRT_MoveToRecord(-1);
    viewer.Show(form, 1, false, 1);
    return viewer.msgGrid->Rows() == kRecords + 1;
}

// The least a widget form can paint per move: the texts that change, in
// the places they take, with nothing else drawn.
class FloorView : public QWidget
{
public:
    std::vector<std::pair<QRect, QFont>> places;
    std::vector<QString> texts;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        for (size_t i = 0; i < places.size(); ++i) {
            const auto& [rect, font] = places[i];
            painter.fillRect(rect, Qt::white);
            painter.setFont(font);
            painter.drawText(rect.left() + 3, rect.top() + painter.fontMetrics().ascent() + 2, texts[i]);
        }
    }
};

void Print(const char* what, double ms, double sqliteMs, double goal)
{
    std::printf("%-6s %10.2f ms   bound %10.2f ms   ratio %6.2f (goal %.0f)\n", what, ms, goal * sqliteMs,
                ms / sqliteMs, goal);
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    model::ModelServices services = model::ModelServices::WithoutDialogs();
    dbforms::Install(services);
    model::StartProgram(common::AppContext::Variant(), common::ProgramServices(), services);
    QTemporaryDir dir;
    const QString form = platform::SuitePath(dir.filePath(QStringLiteral("Schede.frt")));
    const QString host = dir.filePath(QStringLiteral("Schede.mdb"));
    MakeForm(form);
    if (!MakeDatabase(platform::SuitePath(host), host)) {
        std::printf("the sqlite3 program is needed to fill the database\n");
        return 1;
    }

    qint64 characters = 0;
    // The viewer's editable recordsets read each record when it becomes
    // current; a snapshot reads them all at once.
    const auto readAll = [&](int type) {
        auto db = dao::Database::OpenDatabase(platform::SuitePath(host), dao::Database::OpenMode::ReadOnly);
        auto records = db->OpenRecordset(dao::Query(QStringLiteral("Schede")), type);
        const int fields = records->Fields().Count();
        while (!records->Eof()) {
            for (int i = 0; i < fields; ++i)
                characters += records->Value(i).toString().size();
            records->MoveNext();
        }
        db->Close();
    };
    // "dbforms_form --open-and-layer": one open and one reading of the
    // layer, nothing timed, for a profiler.
    if (argc > 1 && QByteArray(argv[1]) == "--open-and-layer") {
        dbforms::MxForm viewer;
        const bool opened = Open(viewer, form);
        readAll(dao::dbOpenDynaset);
        std::printf("open %s, %lld characters read\n", opened ? "done" : "FAILED", characters);
        return opened ? 0 : 1;
    }

    const double sqlite = BestMs([&] { RunSqlite(host, QStringLiteral("SELECT * FROM Schede")); });

    bool opened = true;
    const double open = BestMs([&] {
        dbforms::MxForm viewer;
        opened = opened && Open(viewer, form);
    });

    dbforms::MxForm viewer;
    viewer.show();
    Open(viewer, form);
    int last = 0;
    QObject::connect(&viewer, &dbforms::MxForm::RecordMoved, [&](int number, int) { last = number; });
    // What the turn of the event loop after a move does before painting:
    // each field's text put into its box and laid out, the grid's current
    // row selected and scrolled to, the read lock given back.
    const QList<mx3d::MxTextField*> fields = viewer.findChildren<mx3d::MxTextField*>();
    const auto turn = [&] {
        for (mx3d::MxTextField* field : fields)
            field->ActiveTextBox();
        viewer.msgGrid->Table();
        dao::Database::ReleaseReads();
    };
    // A turn of the event loop, and the paint it asks for: a repaint is
    // asked for by an event that one pass of the loop leaves to the next,
    // which a user's loop reaches before the next key comes.
    const auto turnAndPaint = [] {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
    };
    enum class Each { Nothing, Turn, Paint };
    const auto walkAll = [&](Each each) {
        return BestMs([&] {
            viewer.FRT_MoveToRecord(-1);
            QCoreApplication::processEvents();
            for (int i = 1; i < kRecords; ++i) {
                viewer.FRT_MoveToRecord(-3);
                if (each == Each::Turn)
                    turn();
                else if (each == Each::Paint)
                    turnAndPaint();
            }
            turn();
            QCoreApplication::processEvents();
        });
    };
    // What a turn of the event loop paints: the paints are counted.
    // Each widget's paints and painted pixels are kept, to show where the
    // painting goes.
    struct PaintCounter : QObject
    {
        int paints = 0;
        std::map<QString, std::pair<int, qint64>> byWidget;
        bool eventFilter(QObject* watched, QEvent* event) override
        {
            if (event->type() != QEvent::Paint)
                return false;
            ++paints;
            QString name = QString::fromLatin1(watched->metaObject()->className());
            if (!watched->objectName().isEmpty())
                name += QLatin1Char(' ') + watched->objectName();
            if (watched->parent())
                name += QStringLiteral(" in ") + QString::fromLatin1(watched->parent()->metaObject()->className());
            auto& [count, pixels] = byWidget[name];
            ++count;
            for (const QRect& rect : static_cast<QPaintEvent*>(event)->region())
                pixels += qint64(rect.width()) * rect.height();
            return false;
        }
    } counter;
    QCoreApplication::instance()->installEventFilter(&counter);
    const double walkPainted = walkAll(Each::Paint);
    QCoreApplication::instance()->removeEventFilter(&counter);
    const double walk = walkAll(Each::Nothing);
    const double walkTurning = walkAll(Each::Turn);

    // The floor: the same places as the viewer's fields and the grid's
    // current row, the same texts, one widget.
    FloorView floor;
    floor.resize(viewer.size());
    for (mx3d::MxTextField* field : fields) {
        const QPlainTextEdit* box = field->ActiveTextBox();
        floor.places.push_back({QRect(box->mapTo(&viewer, QPoint(0, 0)), box->size()), box->font()});
    }
    {
        const QRect grid(viewer.msgGrid->mapTo(&viewer, QPoint(0, 0)), viewer.msgGrid->size());
        const int cellWidth = grid.width() / 4;
        const int cellHeight = QFontMetrics(viewer.msgGrid->Font()).height() + 4;
        for (int c = 0; c < 4; ++c)
            floor.places.push_back(
                {QRect(grid.left() + c * cellWidth, grid.top() + cellHeight, cellWidth, cellHeight),
                 viewer.msgGrid->Font()});
    }
    floor.texts.resize(floor.places.size());
    floor.show();
    QCoreApplication::processEvents();
    const double floorPainted = BestMs([&] {
        for (int i = 1; i < kRecords; ++i) {
            const QString number = QString::number(i);
            const QString record[] = {QStringLiteral("Nome ") + number, QStringLiteral("Via della Scala ") + number,
                                      QStringLiteral("Nota numero ") + number};
            for (int f = 0; f < 3; ++f) {
                floor.texts[size_t(f)] = record[f];
                floor.update(floor.places[size_t(f)].first);
            }
            floor.texts[3] = QStringLiteral("-1");
            for (int f = 0; f < 3; ++f)
                floor.texts[size_t(4 + f)] = record[f];
            for (size_t c = 3; c < floor.places.size(); ++c)
                floor.update(floor.places[c].first);
            turnAndPaint();
        }
    });
    floor.hide();

    viewer.HideGrid();
    const double walkWithoutGrid = walkAll(Each::Nothing);

    const double layer = BestMs([&] { readAll(dao::dbOpenDynaset); });
    const double layerSnapshot = BestMs([&] { readAll(dao::dbOpenSnapshot); });

    std::printf("table form of 3 text fields and a grid over %d records; best of %d runs\n", kRecords, kRuns);
    std::printf("sqlite3 printing the rows: %.2f ms%s%s\n", sqlite, opened ? "" : "   (open FAILED)",
                last == kRecords ? "" : "   (walk did not reach the last record)");
    Print("walk", walkPainted, sqlite, 10);
    std::printf("       (%.1f widgets painted a move; %.2f ms, ratio %.2f, laid out and unlocked after each move but "
                "not painted; a quick run %.2f ms, ratio %.2f, %.2f ms with the grid hidden)\n",
                double(counter.paints) / (kRuns * (kRecords - 1)), walkTurning, walkTurning / sqlite, walk,
                walk / sqlite, walkWithoutGrid);
    const double moves = double(kRuns) * (kRecords - 1);
    for (const auto& [name, paints] : counter.byWidget)
        std::printf("         %.2f paints a move, %.0f pixels a move: %s\n", paints.first / moves,
                    double(paints.second) / moves, qPrintable(name));
    std::printf("floor  %10.2f ms   (%.1f us a move, ratio %.2f): one bare widget painting only the seven "
                "texts that change\n",
                floorPainted, floorPainted * 1000 / (kRecords - 1), floorPainted / sqlite);
    Print("open", open, sqlite, 5);
    Print("layer", layer, sqlite, 1);
    std::printf("       (%.2f ms as a snapshot, ratio %.2f)\n", layerSnapshot, layerSnapshot / sqlite);
    return 0;
}
