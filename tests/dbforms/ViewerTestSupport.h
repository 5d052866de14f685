#pragma once

#include "DbFormsTestSupport.h"

#include "dbforms/MxForm.h"
#include "dbforms/classFrxDocument.h"

#include <QImage>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>
#include <vector>

namespace model {
class ModelObject;
class classMxButton;
class classMxObjBackg;
class classMxObjShape;
class classMxObjText;
} // namespace model

namespace platform::dao {
class Database;
} // namespace platform::dao

namespace dbforms {
class classMxObjField;
class classMxObjGrid;
class classMxObjImageField;
} // namespace dbforms

// Forms, databases and the display of a database window for the tests of the
// form viewer.
namespace viewertest {

// Colours of the fixture objects (0x00BBGGRR), each its own.
constexpr qint32 kBackColour = 0x00C0E0C0;
constexpr qint32 kShapeColour = 0x000000C0;
constexpr qint32 kFieldColour = 0x00F0F0A0;
constexpr qint32 kImageColour = 0x00A000A0;
constexpr qint32 kGridColour = 0x00406080;
constexpr qint32 kButtonColour = 0x00FF8000;

// Objects placed in twips.
std::shared_ptr<model::classMxObjBackg> Background(qint32 colour, int width = 9000, int height = 6000);
std::shared_ptr<model::classMxObjShape> Shape(int left, int top, int width, int height, qint32 colour);
std::shared_ptr<model::classMxObjText> Text(const QString& text, int left, int top, int width, int height);
// A text field (10), list (13) or drop-down list (14) bound to n.
std::shared_ptr<dbforms::classMxObjField> Field(qint32 kind, int n, const QString& name, int left, int top,
                                                int width = 2400, int height = 450);
std::shared_ptr<dbforms::classMxObjImageField> ImageField(int n, int left, int top, int width, int height);
std::shared_ptr<dbforms::classMxObjGrid> Grid(int left, int top, int width, int height);
// A button without caption in kButtonColour.
std::shared_ptr<model::classMxButton> Button(int id, int left, int top, bool check = false);

// The eight buttons of a table form (Ids 0 to 7, "Cerca" a check button) in
// a row at the bottom of the form.
void AddButtons(std::vector<std::shared_ptr<model::ModelObject>>& objects);

// The colour of the picture's pixel at a place in twips.
qint32 ColourAt(const QImage& picture, int leftTwips, int topTwips);

// A viewer test in a program with the database forms, in a folder of its own.
class ViewerTest : public ::testing::Test, public dbformstest::ProgramWithForms
{
protected:
    explicit ViewerTest(Kind kind = Kind::Authoring);
    ~ViewerTest() override;

    // The form with these objects (each given its Index), saved as name.
    std::shared_ptr<dbforms::classFrxDocument>
    SaveForm(const QString& name, const std::vector<std::shared_ptr<model::ModelObject>>& objects);
    // A new companion database.
    std::shared_ptr<platform::dao::Database> NewDatabase(const QString& name);
    // A table form's table: "Nodo", then the text columns and the picture
    // columns.
    void CreateTable(platform::dao::Database& db, const QString& table, const QStringList& texts,
                     const QStringList& pictures = QStringList());
    // A list table: its key, "Desc", "Nodo", the parent's key, the detail
    // columns.
    void CreateList(platform::dao::Database& db, const QString& table, const QString& parent = QString(),
                    const QStringList& details = QStringList());
    // Adds a record; the key of a list item.
    qint64 AddRecord(platform::dao::Database& db, const QString& table, const QVariantList& columnsAndValues);

    // Shows the form file in the viewer as a database window shows it: the
    // database bound and opened, the form read, both layout passes and the
    // first record or list between them. False when it stopped.
    bool Display(const QString& formName);

    // What the sqlite3 program prints for the command on the database.
    QString Sql(const QString& database, const QString& command) const;

    dbforms::MxForm& viewer() { return *m_viewer; }
    std::shared_ptr<dbforms::classFrxDocument> form() const { return m_form; }
    // The text shown by the text field bound to Field_n.
    QString TextOf(int n) const;
    // The entries of the list bound to Table_n.
    QStringList EntriesOf(int n) const;

    // What RecordMoved carried, in order.
    std::vector<std::pair<int, int>> moves;
    std::vector<int> links;

private:
    std::unique_ptr<dbforms::MxForm> m_viewer;
    std::shared_ptr<dbforms::classFrxDocument> m_form;
};

// The same in the player, whose databases are read-only.
class PlayerViewerTest : public ViewerTest
{
protected:
    PlayerViewerTest() : ViewerTest(Kind::Player) {}
};

} // namespace viewertest
