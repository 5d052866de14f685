// The form designer on a real screen opening a table form whose database is
// of the older desktop format: it asks, converts, and the form shows the
// converted records, their texts and pictures, while the original file
// stays as it was.
#include "FormScreenSupport.h"
#include "tests/dbforms/ViewerTestSupport.h"

#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjImageField.h"
#include "model/classMxObjBackg.h"
#include "tests/support/JetFile.h"
#include "tests/support/ProgramScreen.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using formscreen::kMode;
using formscreen::Tool;
using testsupport::JetColumn;
using testsupport::ProgramScreen;
using testsupport::TracedItem;
using testsupport::TracedWindow;

const QString kNext = QStringLiteral("Record successivo");

QByteArray Png(QRgb colour)
{
    QImage image(2, 2, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}


// How many pixels of the screen have exactly that colour.
int Pixels(const QImage& shot, QRgb colour)
{
    int count = 0;
    for (int y = 0; y < shot.height(); ++y) {
        for (int x = 0; x < shot.width(); ++x)
            count += shot.pixel(x, y) == colour ? 1 : 0;
    }
    return count;
}

// Every text the windows show, for a failure's report.
QString Shown(ProgramScreen& screen)
{
    QStringList texts;
    for (const TracedWindow& window : screen.Windows())
        texts << window.title + QStringLiteral(": ") + window.Texts().join(QStringLiteral(" | "));
    return texts.join(QLatin1Char('\n'));
}

class AccessScreenTest : public viewertest::ViewerTest
{
protected:
    AccessScreenTest() : ViewerTest(Kind::Designer) {}
};

TEST_F(AccessScreenTest, ATableFormOverAnOlderDatabaseShowsItsConvertedRecordsAndPictures)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();

    std::vector<std::shared_ptr<model::ModelObject>> objects{
        viewertest::Background(viewertest::kBackColour, 7000, 5000),
        viewertest::Field(10, 1, QStringLiteral("Field_1"), 600, 400, 3000, 450),
        viewertest::ImageField(2, 600, 1200, 2400, 2400)};
    SaveForm(QStringLiteral("Schede.frt"), objects);
    Write(QStringLiteral("Schede.mdb"),
          testsupport::JetDatabase({{QStringLiteral("Schede"),
                                     {{QStringLiteral("Nodo"), JetColumn::Integer},
                                      {QStringLiteral("Field_1"), JetColumn::Text},
                                      {QStringLiteral("Field_2"), JetColumn::LongBinary}},
                                     {{-1, QStringLiteral("Caffè ristretto"), Png(qRgb(255, 0, 0))},
                                      {-1, QStringLiteral("Cappuccino"), Png(qRgb(0, 0, 255))}}}}));
    const QByteArray original = Read(QStringLiteral("Schede.mdb"));

    ASSERT_TRUE(screen.Start(QStringLiteral("form"), {Host(QStringLiteral("Schede.frt"))}));
    const auto question = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Convertirlo in un database di Brevano?")));
    ASSERT_TRUE(question) << screen.Keep(QStringLiteral("question")).toStdString() << screen.Output().toStdString();
    EXPECT_TRUE(question->Shows(QStringLiteral("Schede.brevano.mdb")));
    ASSERT_TRUE(screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));

    const auto main = screen.WaitForWindow([](const TracedWindow& w) {
        return w.title.contains(QStringLiteral("Schede")) && Tool(w, kMode);
    });
    ASSERT_TRUE(main) << screen.Keep(QStringLiteral("opened")).toStdString();
    ASSERT_TRUE(screen.Click(Tool(*main, kMode)->rect.center()));

    // Data entry shows the first of the two converted records with its
    // picture (the text field's text is drawn, not traced).
    auto entry = screen.WaitForWindow(testsupport::Showing(QStringLiteral("1/2")));
    ASSERT_TRUE(entry) << screen.Keep(QStringLiteral("first")).toStdString() << "\n" << Shown(screen).toStdString();
    EXPECT_FALSE(screen.WaitForScreen([](const QImage& shot) { return Pixels(shot, qRgb(255, 0, 0)) > 400; }).isNull())
        << screen.Keep(QStringLiteral("first-picture")).toStdString();

    ASSERT_TRUE(Tool(*entry, kNext)) << Shown(screen).toStdString();
    ASSERT_TRUE(screen.Click(Tool(*entry, kNext)->rect.center()));
    ASSERT_TRUE(screen.WaitForWindow(testsupport::Showing(QStringLiteral("2/2"))))
        << screen.Keep(QStringLiteral("second")).toStdString();
    EXPECT_FALSE(screen.WaitForScreen([](const QImage& shot) { return Pixels(shot, qRgb(0, 0, 255)) > 400; }).isNull())
        << screen.Keep(QStringLiteral("second-picture")).toStdString();

    // The records as converted, the original as it was.
    EXPECT_EQ(Sql(QStringLiteral("Schede.brevano.mdb"), QStringLiteral("SELECT group_concat(Field_1, '|') FROM Schede")),
              QStringLiteral("Caffè ristretto|Cappuccino"));
    EXPECT_TRUE(Exists(QStringLiteral("Schede.brevano.mdb")));
    EXPECT_EQ(Read(QStringLiteral("Schede.mdb")), original);
}

// A file of the older format whose catalogue says its records begin at
// offset 0 of their page (bytes 0x80A to 0x80D): the reading library follows
// them to address 0. The designer says that the file is damaged and goes
// on; the form, its database and the folder stay as they were.
class FuzzFound : public AccessScreenTest
{
};

TEST_F(FuzzFound, ADamagedAccessFileIsToldAndTheProgramGoesOn)
{
    ProgramScreen screen;
    if (!screen.Available())
        GTEST_SKIP() << "no virtual screen: " << screen.Why().toStdString();

    SaveForm(QStringLiteral("Schede.frt"),
             {viewertest::Background(viewertest::kBackColour, 7000, 5000),
              viewertest::Field(10, 1, QStringLiteral("Field_1"), 600, 400, 3000, 450)});
    QByteArray damaged = testsupport::JetDatabase(
        {{QStringLiteral("Schede"),
          {{QStringLiteral("Nodo"), JetColumn::Integer}, {QStringLiteral("Field_1"), JetColumn::Text}},
          {{-1, QStringLiteral("Prima")}}}});
    ASSERT_EQ(damaged.mid(0x80A, 4), QByteArray::fromHex("bb077607"));
    damaged.replace(0x80A, 4, QByteArray(4, '\0'));
    Write(QStringLiteral("Schede.mdb"), damaged);
    const QByteArray form = Read(QStringLiteral("Schede.frt"));
    // The folder's files, but the lock the designer holds on the form.
    const auto files = [this] {
        QStringList names = QDir(Host(QStringLiteral("."))).entryList(QDir::Files | QDir::Hidden);
        names.removeAll(QStringLiteral(".Schede.frt.lock"));
        return names;
    };
    const QStringList before = files();

    ASSERT_TRUE(screen.Start(QStringLiteral("form"), {Host(QStringLiteral("Schede.frt"))}));
    const auto question = screen.WaitForWindow(testsupport::Showing(QStringLiteral("Convertirlo in un database di Brevano?")));
    ASSERT_TRUE(question) << screen.Keep(QStringLiteral("question")).toStdString() << screen.Output().toStdString();
    ASSERT_TRUE(screen.Click(*question, QStringLiteral("button"), QStringLiteral("Sì")));

    const QString told = QStringLiteral("Il database \"") + Host(QStringLiteral("Schede.mdb"))
                         + QStringLiteral("\" è danneggiato o non è leggibile: non può essere convertito.");
    const auto box = screen.WaitForWindow(testsupport::Showing(told));
    ASSERT_TRUE(box) << screen.Keep(QStringLiteral("damaged")).toStdString() << screen.Situation().toStdString();
    EXPECT_TRUE(box->modal);
    ASSERT_TRUE(screen.Click(*box, QStringLiteral("button"), QStringLiteral("OK")));
    ASSERT_TRUE(screen.WaitForNoWindow(testsupport::Showing(told)));

    // The designer is still there, with its main window and its mode
    // button, and the files are as they were.
    const auto main = screen.WaitForWindow([](const TracedWindow& w) { return Tool(w, kMode) != nullptr; });
    EXPECT_TRUE(main) << screen.Keep(QStringLiteral("after")).toStdString() << screen.Situation().toStdString();
    EXPECT_TRUE(screen.Running());
    EXPECT_EQ(Read(QStringLiteral("Schede.mdb")), damaged);
    EXPECT_EQ(Read(QStringLiteral("Schede.frt")), form);
    EXPECT_EQ(files(), before);
}

} // namespace
