/*
 * Builds form objects measured in twips, writes forms and databases into the test's suite folder,
 * and shows them in a dbforms::MxForm so that tests can read back texts, list entries and pixel
 * colours. The free functions produce single objects, and SaveForm turns a vector of them into a
 * form file. CreateTable or CreateList and AddRecord prepare the data. Display then reads
 * everything again from disk by name, so the form and its database must be written before it is
 * called. Signals of the viewer are gathered in moves and links from construction on.
 */
#include "ViewerTestSupport.h"

#include "dbforms/DbForms.h"
#include "dbforms/FormObject.h"
#include "dbforms/classDataBase.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"

#include "controls/MxTextField.h"
#include "model/classFxBorder.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/dao/DaoConstants.h"
#include "platform/dao/Database.h"
#include "platform/dao/Query.h"
#include "platform/dao/Recordset.h"
#include "platform/dao/TableDef.h"
#include "platform/fx/FxColor.h"
#include "tests/platform/dao/DaoTestSupport.h"

#include <QComboBox>
#include <QListWidget>
#include <QTest>

namespace viewertest {

namespace dao = platform::dao;

namespace {

// Places a form object in twips.
template <class Object>
std::shared_ptr<Object> Placed(std::shared_ptr<Object> object, int left, int top, int width, int height)
{
    // Left and top are narrowed to qint16, so a position must not exceed 32767 twips, while width
    // and height pass as int.
    object->setLeft(qint16(left));
    object->setTop(qint16(top));
    object->setWidth(width);
    object->setHeight(height);
    return object;
}

} // namespace

std::shared_ptr<model::classMxObjBackg> Background(qint32 colour, int width, int height)
{
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setBackColor(colour);
    background->setAutosize(4);
    background->setWidth(width);
    background->setHeight(height);
    return background;
}

std::shared_ptr<model::classMxObjShape> Shape(int left, int top, int width, int height, qint32 colour)
{
    auto shape = Placed(std::make_shared<model::classMxObjShape>(), left, top, width, height);
    shape->setBackStyle(1);
    shape->setBackColor(colour);
    shape->setBorderWidth(0);
    return shape;
}

std::shared_ptr<model::classMxObjText> Text(const QString& text, int left, int top, int width, int height)
{
    auto label = Placed(std::make_shared<model::classMxObjText>(), left, top, width, height);
    label->setText(text);
    label->setFontName(QStringLiteral("Arial"));
    return label;
}

std::shared_ptr<dbforms::classMxObjField> Field(qint32 kind, int n, const QString& name, int left, int top,
                                                int width, int height)
{
    // The number n becomes the IdNumber, the same n that TextOf and EntriesOf append to "Field_"
    // or "Table_" to find the control.
    auto field = Placed(std::make_shared<dbforms::classMxObjField>(), left, top, width, height);
    field->setObjType(kind);
    field->setIdNumber(qint16(n));
    field->setFieldName(name);
    field->setBackColor(kFieldColour);
    return field;
}

std::shared_ptr<dbforms::classMxObjImageField> ImageField(int n, int left, int top, int width, int height)
{
    auto field = Placed(std::make_shared<dbforms::classMxObjImageField>(), left, top, width, height);
    field->setIdNumber(qint16(n));
    // The field name is fixed here, whereas Field takes it from the caller; n sets only the id
    // number.
    field->setFieldName(QStringLiteral("Foto"));
    field->setBackColor(kImageColour);
    return field;
}

std::shared_ptr<dbforms::classMxObjGrid> Grid(int left, int top, int width, int height)
{
    auto grid = Placed(std::make_shared<dbforms::classMxObjGrid>(), left, top, width, height);
    grid->setBackColorBkg(kGridColour);
    return grid;
}

std::shared_ptr<model::classMxButton> Button(int id, int left, int top, bool check)
{
    auto button = std::make_shared<model::classMxButton>();
    button->setId(qint16(id));
    button->setLeft(qint16(left));
    button->setTop(qint16(top));
    // 900 by 450 twips is 60 by 30 pixels at the 15 twips per pixel that ColourAt uses.
    button->setWidth(900);
    button->setHeight(450);
    button->setUpColor(kButtonColour);
    button->setBorderStyle(0);
    button->setCheckButton(check);
    return button;
}

void AddButtons(std::vector<std::shared_ptr<model::ModelObject>>& objects)
{
    // A step of 1050 leaves 150 twips between buttons 900 wide. Id 0 starts at 300 and Id 7 at 300
    // + 7 * 1050 = 7650, ending at 8550, which still fits the default Background of 9000 by 6000.
    // Id 6, at 6600, is the check button.
    for (int id = 0; id <= 7; ++id)
        objects.push_back(Button(id, 300 + id * 1050, 5100, id == 6));
}

qint32 ColourAt(const QImage& picture, int leftTwips, int topTwips)
{
    // At 15 twips per pixel the division rounds down, so 300 to 314 all read pixel 20. The place
    // must lie inside the picture. The conversion brings the 0xAARRGGBB pixel into the 0x00BBGGRR
    // order of the colour constants.
    return platform::fx::RefFromRgb(picture.pixel(leftTwips / 15, topTwips / 15));
}

ViewerTest::ViewerTest(Kind kind)
    : ProgramWithForms(kind)
    , m_viewer(std::make_unique<dbforms::MxForm>())
{
    // Connected before Display runs, so moves made while the first record is being opened are
    // recorded too. The lambdas hold a bare this, which is valid because the viewer is destroyed
    // before the vectors they fill.
    QObject::connect(m_viewer.get(), &dbforms::MxForm::RecordMoved,
                     [this](int number, int total) { moves.emplace_back(number, total); });
    QObject::connect(m_viewer.get(), &dbforms::MxForm::ExecuteLink, [this](int link) { links.push_back(link); });
}

ViewerTest::~ViewerTest()
{
    // Left to the members, m_form would be released first, being declared last. The explicit order
    // keeps the form held until the viewer that shows it is gone.
    m_viewer.reset();
    m_form.reset();
}

std::shared_ptr<dbforms::classFrxDocument>
ViewerTest::SaveForm(const QString& name, const std::vector<std::shared_ptr<model::ModelObject>>& objects)
{
    auto form = std::make_shared<dbforms::classFrxDocument>();
    form->setFileName(Suite(name));
    // The order of the vector matters: Display takes the size of the viewer from the front object
    // of the loaded document, so the background belongs first.
    for (const auto& object : objects)
        form->AddObj(object);
    form->Save(false);
    return form;
}

std::shared_ptr<dao::Database> ViewerTest::NewDatabase(const QString& name)
{
    return dao::Database::CreateDatabase(Suite(name));
}

void ViewerTest::CreateTable(dao::Database& db, const QString& table, const QStringList& texts,
                             const QStringList& pictures)
{
    dao::TableDef definition = db.CreateTableDef(table);
    dao::Field node = definition.CreateField(QStringLiteral("Nodo"), dao::dbInteger);
    // A record that does not name "Nodo" gets -1 from this default.
    node.setDefaultValue(-1);
    definition.Append(node);
    for (const QString& text : texts)
        definition.Append(definition.CreateField(text, dao::dbMemo));
    for (const QString& picture : pictures)
        definition.Append(definition.CreateField(picture, dao::dbLongBinary));
    // The definition joins the database only once all its columns are in it; CreateList instead
    // extends a table that already exists.
    db.TableDefs().Append(definition);
}

void ViewerTest::CreateList(dao::Database& db, const QString& table, const QString& parent,
                            const QStringList& details)
{
    daotest::CreateListTable(db, table, parent);
    dao::TableDef definition = db.TableDefs().Item(table);
    for (const QString& detail : details)
        definition.Append(definition.CreateField(detail, dao::dbMemo));
}

qint64 ViewerTest::AddRecord(dao::Database& db, const QString& table, const QVariantList& columnsAndValues)
{
    auto recordset = db.OpenRecordset(dao::Query(table));
    recordset->AddNew();
    // Names and values alternate: {"Nodo", 2, "Titolo", "Uno"} sets two columns. The bound i + 1
    // skips a last name that has no value.
    for (int i = 0; i + 1 < columnsAndValues.size(); i += 2)
        recordset->setValue(columnsAndValues.at(i).toString(), columnsAndValues.at(i + 1));
    recordset->Update();
    // In DAO, Update does not make the added record the current one, so the recordset moves to the
    // end before the key is read.
    recordset->MoveLast();
    // A list's key column bears the name of its table. Without such a column the empty QVariant
    // makes the result 0.
    const QVariant key = recordset->Fields().Contains(table) ? recordset->Value(table) : QVariant();
    return key.toLongLong();
}

bool ViewerTest::Display(const QString& formName)
{
    m_form = std::make_shared<dbforms::classFrxDocument>();
    m_form->setFileName(Suite(formName));
    const auto& db = m_viewer->Database();
    if (!db->Start(m_form, common::AskInBox))
        return false;
    // Editable queries stay off through the reset, the loading and the first layout pass, and are
    // switched on again before the first query runs.
    dbforms::setDbEditableQueries(false);
    m_viewer->ResetDatabase();
    if (!m_form->Load())
        return false;
    m_viewer->UpdateBackg(false, false);
    m_viewer->Clear(false);
    m_viewer->setCountry(1);
    // The geometry is known only after Load, and the form needs at least one object for front() to
    // be valid.
    const dbforms::FormObject::Rect place = dbforms::FormObject::Geometry(*m_form->Doc().front());
    m_viewer->Move(0, 0, place.Width, place.Height);
    m_viewer->Show(m_form, 0, true, 1);
    dbforms::setDbEditableQueries(true);
    // With PhotoType 0 the form shows records of a single table, so that table is queried and a
    // record is moved to; otherwise the list "Table_1" is opened.
    if (db->PhotoType() == 0) {
        db->setCurrTable(db->Table());
        common::ShowNotice(db->ExecQuery(dao::Query(db->Table())));
        m_viewer->FRT_MoveToRecord(-1);
    } else {
        m_viewer->FRL_OpenTable(QStringLiteral("Table_1"), dao::Query(QStringLiteral("Table_1")));
    }
    // The second pass comes after the data has been opened, in contrast to the first, which ran
    // without it.
    m_viewer->Show(m_form, 1, false, 1);
    m_viewer->show();
    // The result is also false when the window is not exposed within Qt's default timeout.
    return QTest::qWaitForWindowExposed(m_viewer.get());
}

QString ViewerTest::Sql(const QString& database, const QString& command) const
{
    // The command works on the file by its host path, bypassing the DAO layer, so it can confirm
    // what was really stored.
    return daotest::Sqlite(Host(database), command);
}

QString ViewerTest::TextOf(int n) const
{
    // The cast yields null both for a missing control and for one of another type; the marker text
    // keeps these cases apart from an empty field.
    const auto* field =
        qobject_cast<mx3d::MxTextField*>(m_viewer->GetControl(QStringLiteral("Field_") + QString::number(n)));
    return field ? field->Text() : QStringLiteral("(no field)");
}

QStringList ViewerTest::EntriesOf(int n) const
{
    // Handles a plain list and a drop-down list alike. A missing control, or one of another type,
    // gives the same empty result as a list without entries.
    QStringList entries;
    QWidget* control = m_viewer->GetControl(QStringLiteral("Table_") + QString::number(n));
    if (const auto* list = qobject_cast<QListWidget*>(control)) {
        for (int i = 0; i < list->count(); ++i)
            entries << list->item(i)->text();
    } else if (const auto* combo = qobject_cast<QComboBox*>(control)) {
        for (int i = 0; i < combo->count(); ++i)
            entries << combo->itemText(i);
    }
    return entries;
}

} // namespace viewertest
