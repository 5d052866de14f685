// The form document file against bytes written from its field table, the
// object collection (Index numbering, hit test, positions) and the refusals
// that leave form and file as they were.
#include "DbFormsTestSupport.h"

#include "dbforms/classDataBase.h"
#include "dbforms/classFrxDocument.h"
#include "dbforms/classMxObjField.h"
#include "dbforms/classMxObjGrid.h"
#include "dbforms/classMxObjImageField.h"

#include "common/classRefCntArray.h"
#include "model/classMxButton.h"
#include "model/classMxObjBackg.h"
#include "model/classMxObjImage.h"
#include "model/classMxObjShape.h"
#include "model/classMxObjText.h"
#include "platform/core/HostPaths.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/model/ModelTestSupport.h"
#include "tests/model/slides/SlideTestSupport.h"

#include <QDir>
#include <gtest/gtest.h>

using namespace dbforms;
using dbformstest::FieldBytes;
using dbformstest::GridBytes;
using dbformstest::ImageFieldBytes;
using modeltest::Hex;
using slidetest::B;
using slidetest::I16;
using slidetest::I32;
using slidetest::S;
using FormFile = dbformstest::DesignerTest;
using FormFileRefusals = dbformstest::DesignerTest;
using FormSave = dbformstest::DesignerTest;
using FormObjects = dbformstest::DesignerTest;

namespace {

// Eight bytes open every form file, so the object count starts at offset 8 and the first object's
// kind at offset 12.
const char* const kFileID = "080C090D17050212";

QByteArray Background()
{
    // The last number, 6000, is the width that the load test reads back; the height, 4500, stands
    // three numbers before it. The effect and gradient in between are fixed hex, so a reader that
    // takes one field too few or too many shifts everything after it.
    return I16(2) + I32(0x102030) + S("sfondo.bmp") + Hex(dbformstest::kDefaultEffect) + Hex("0000 0000 0000")
           + Hex("0000FF00 00000000 1000 0000") + I16(4500) + I16(0) + I16(0) + I16(6000);
}

// The "Cerca" button: a check button with picture 0 of the file list and
// font 0 of the font list.
QByteArray SearchButton()
{
    // Picture and font are stored as positions, not names: UpImage 0 and FontName 0 mean the first
    // entries of the lists at the end of the form file. The record therefore only makes sense
    // together with those lists, which FormFileBytes fills with su.bmp and Arial.
    return Hex("00000000 80808000 FFFFFF00 80808000 0300 01000000 0000") // border
           + S("Cerca") + B(false) + B(false)                            // caption, preview, tip
           + Hex("FFFF E0E0E000 0000")                                   // no pressed picture
           + Hex("0000FF00 00000000 1000 0000")                          // pressed gradient
           + Hex("00000000 0000 FF000000 0000 0700 0000 00008000 0000")  // styles and font, not bold
           + I16(0)                                                      // FontName: font 0
           + Hex("FFFF0000 80808000 0900 0000 0000")
           + Hex(dbformstest::kDefaultEffect)
           + I16(600) + I16(6)                                           // Height, Id
           + Hex("0700 0000 0000 FFFFFF00 0000 0000") + I16(1000)        // picture, Left
           + I16(0) + I16(5000)                                          // Shape, top
           + I16(0)                                                      // UpImage: file 0
           + Hex("E0E0E000 0000FF00 00000000 1000 0000 00000000") + I16(800) // Width
           + B(true) + I32(0);                                           // CheckButton, no links
}

// The whole form: identifier, five objects, the file list and the font list.
QByteArray FormFileBytes()
{
    // Each object is its kind as a 32-bit number followed by its record: 1 background, 10 text
    // field, 11 image field, 12 grid, 15 button. The two lists come after all objects, so the
    // button's positions can be turned into names only once the whole file is read. A list with
    // one entry starts with 0, where an empty one is the single number -1.
    return Hex(kFileID) + I32(5) + I32(1) + Background() + I32(10) + FieldBytes() + I32(11) + ImageFieldBytes()
           + I32(12) + GridBytes() + I32(15) + SearchButton()
           + I16(0) + I16(1) + S("su.bmp")  // FileList
           + I16(0) + I16(1) + S("Arial");  // FontList
}

// Writes the bytes under the name and loads them into a new form. A function that returns a value
// cannot use ASSERT, so a failed load is recorded but the form is still returned; callers check
// Count before they reach for objects.
std::shared_ptr<classFrxDocument> Loaded(dbformstest::ProgramWithForms& test, const QString& name,
                                         const QByteArray& bytes)
{
    test.Write(name, bytes);
    auto form = std::make_shared<classFrxDocument>();
    form->setFileName(test.Suite(name));
    EXPECT_TRUE(form->Load());
    return form;
}

// Positions count from 1, as in the form's own methods, so position 2 reads element 1. The result
// is null when the object there is of another class, which lets a test check the class and fetch
// the object in one step.
template<typename T>
std::shared_ptr<T> At(const classFrxDocument& form, int position)
{
    return std::dynamic_pointer_cast<T>(form.Doc().at(size_t(position - 1)));
}

} // namespace

// Loads one object of each kind in the sample, checks a few values, then saves under a second
// name. The spot checks show that fields reach the right members; the final comparison of whole
// files covers the remaining fields, because one dropped, reordered or rounded would change the
// bytes.
TEST_F(FormFile, LoadsTheFieldTableAndSavesItByteForByte)
{
    const auto form = Loaded(*this, QStringLiteral("Clienti.frt"), FormFileBytes());
    ASSERT_EQ(form->Count(), 5);
    EXPECT_FALSE(form->Modified());
    const auto background = At<model::classMxObjBackg>(*form, 1);
    ASSERT_TRUE(background);
    EXPECT_EQ(background->Width(), 6000);
    EXPECT_EQ(background->FileName(), QStringLiteral("sfondo.bmp"));
    const auto field = At<classMxObjField>(*form, 2);
    ASSERT_TRUE(field);
    EXPECT_EQ(field->ObjType(), 10);
    EXPECT_EQ(field->IdNumber(), 7);
    ASSERT_TRUE(At<classMxObjImageField>(*form, 3));
    EXPECT_EQ(At<classMxObjGrid>(*form, 4)->Width(), 3000);
    const auto button = At<model::classMxButton>(*form, 5);
    ASSERT_TRUE(button);
    EXPECT_EQ(button->Id(), 6);
    EXPECT_TRUE(button->CheckButton());
    // The button names its picture and font through the form's lists.
    EXPECT_EQ(button->FileList(), form->FileList());
    // Position 0 of the file list has become a full name: the form's folder, a backslash and
    // su.bmp. The comparison after the save shows that it goes back to the bare position and the
    // bare name.
    EXPECT_EQ(button->UpImage(), form->Path() + QStringLiteral("\\su.bmp"));
    EXPECT_EQ(button->FontName(), QStringLiteral("Arial"));

    // A new name keeps the source file out of it, so the bytes read below can only come from this
    // save.
    form->setFileName(Suite(QStringLiteral("Copia.frt")));
    form->Save(false);
    EXPECT_EQ(Read(QStringLiteral("Copia.frt")), FormFileBytes());
}

TEST_F(FormFile, AnEmptyFormIsItsIdentifierACountOfZeroAndTwoEmptyLists)
{
    auto form = std::make_shared<classFrxDocument>();
    form->setFileName(Suite(QStringLiteral("Vuoto.frl")));
    // Set by hand so that the check after the save proves Save clears the flag, rather than
    // finding it clear from the start.
    form->setModified(true);
    form->Save(false);
    EXPECT_FALSE(form->Modified());
    // Sixteen bytes in all: 8 of identifier, 4 for the count and 2 for each empty list. The lists
    // are written even when they hold nothing, since the reader expects both after the last
    // object.
    EXPECT_EQ(Read(QStringLiteral("Vuoto.frl")), Hex(kFileID) + I32(0) + I16(-1) + I16(-1));
    const auto read = Loaded(*this, QStringLiteral("Vuoto.frl"), Read(QStringLiteral("Vuoto.frl")));
    EXPECT_EQ(read->Count(), 0);
}

TEST_F(FormFile, ListsAndDropDownListsKeepTheirKind)
{
    // Both objects have the very same record, so the kind number in front is the only thing that
    // can tell a list (13) from a drop-down list (14). The loader has to pass it on to the field.
    const QByteArray bytes = Hex(kFileID) + I32(2) + I32(13) + FieldBytes() + I32(14) + FieldBytes() + I16(-1)
                             + I16(-1);
    const auto form = Loaded(*this, QStringLiteral("Lista.frl"), bytes);
    ASSERT_EQ(form->Count(), 2);
    EXPECT_EQ(At<classMxObjField>(*form, 1)->ObjType(), 13);
    EXPECT_EQ(At<classMxObjField>(*form, 2)->ObjType(), 14);
}

// Every case is loaded into the same form, which already holds good objects. A refused load must
// show exactly the listed messages in order, and must leave objects, file list, modified flag and
// the file on disk untouched. Reading straight into the form's members would break this for files
// that fail halfway.
TEST_F(FormFileRefusals, BadFilesGiveTheirMessagesAndLeaveFormAndFileAsTheyWere)
{
    const QString path = Suite(QStringLiteral("Rotto.frt"));
    QByteArray truncated = FormFileBytes();
    truncated.chop(40);
    struct Case
    {
        const char* name;
        QByteArray bytes;
        QStringList messages;
    };
    std::vector<Case> cases;
    // One case for each identifier byte, with a single bit flipped: the first goes from 08 to 28.
    // A comparison that skipped any of the eight bytes would let its case load.
    for (int i = 0; i < 8; ++i) {
        QByteArray wrong = FormFileBytes();
        wrong[i] = char(wrong[i] ^ 0x20);
        cases.push_back({"identifier byte", wrong, {platform::ShownPath(path) + QChar(10) + QStringLiteral("Il formato del file è sconosciuto.")}});
    }
    // The message is left open after the bracket; each case adds its own reason and the closing
    // bracket.
    const QString readError = QStringLiteral("Errore di lettura nel file ") + platform::ShownPath(path) + QStringLiteral(" (");
    cases.push_back({"too short for an identifier", Hex("080C09"),
                     {platform::ShownPath(path) + QChar(10) + QStringLiteral("Il formato del file è sconosciuto.")}});
    // Kind 2 is refused here, and only after a valid background has been read, so the loader
    // already holds one good object when it fails. Two messages follow: the internal error that
    // names the method, then the read error for the file.
    cases.push_back({"a slide image", Hex(kFileID) + I32(2) + I32(1) + Background() + I32(2) + Hex("0000"),
                     {QStringLiteral("Errore interno:\nclassFrxDocument.Load: tipo di oggetto non riconosciuto"),
                      readError + QStringLiteral("Formato del file non valido)")}});
    cases.push_back({"kind 0", Hex(kFileID) + I32(1) + I32(0),
                     {QStringLiteral("Errore interno:\nclassFrxDocument.Load: tipo di oggetto non riconosciuto"),
                      readError + QStringLiteral("Formato del file non valido)")}});
    const QString cutShort = QStringLiteral("Il file finisce prima del previsto: è incompleto o danneggiato)");
    cases.push_back({"truncated", truncated, {readError + cutShort}});
    // The font list ends the form.
    cases.push_back({"zeros after the end", FormFileBytes() + QByteArray(16, '\0'),
                     {readError + QStringLiteral("Il file è danneggiato: dopo la fine del modulo seguono 16 byte "
                                                 "estranei)")}});
    // A negative count is a format error in itself; it must not pass as an empty form.
    cases.push_back({"negative count", Hex(kFileID) + I32(-1), {readError + QStringLiteral("Formato del file non valido)")}});
    // The count announces 2147483647 objects but only one kind number follows. The expected
    // message is the one for a file that ends too early, so the count alone is not what gets
    // refused.
    cases.push_back({"count beyond the file", Hex(kFileID) + I32(0x7FFFFFFF) + I32(1),
                     {readError + cutShort}});

    // A form already loaded, changed since.
    auto form = Loaded(*this, QStringLiteral("Buono.frt"), FormFileBytes());
    // A copy of the object list, not a reference to it. Its elements are shared pointers, so the
    // later comparison asks for the very same objects and not for equal ones.
    const auto before = form->Doc();
    const auto files = form->FileList();
    // Without this the flag would be clear after the good load, and a failed load that wrongly
    // cleared it would go unnoticed.
    form->setModified(true);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(QStringLiteral("Rotto.frt"), c.bytes);
        const QByteArray onDisk = Read(QStringLiteral("Rotto.frt"));
        // Made anew for each case, so Messages holds only what this load has shown.
        platform::ScriptedPrompts shown;
        form->setFileName(path);
        EXPECT_FALSE(form->Load());
        EXPECT_EQ(shown.Messages(), c.messages);
        for (const auto& prompt : shown.Asked())
            EXPECT_EQ(prompt.icon, platform::MsgIcon::Critical);
        // The form now carries the name of the bad file, yet still the contents of the good one:
        // setFileName is not undone by a failed load.
        EXPECT_EQ(form->Doc(), before);
        EXPECT_EQ(form->FileList(), files);
        EXPECT_TRUE(form->Modified());
        EXPECT_EQ(Read(QStringLiteral("Rotto.frt")), onDisk);
    }
}

// LoadQuietly and SaveQuietly give back as notices what Load and Save show as prompts. The same
// form does both: its load fails on an object of kind 0, then it is saved over that file while the
// backup cannot be made.
TEST_F(FormFileRefusals, TheQuietLoadAndSaveReturnWhatTheOthersShow)
{
    using platform::MsgIcon;
    // The name also occurs in the test above without a clash, since each test gets its own fixture
    // and with it its own folder.
    const QString path = Suite(QStringLiteral("Rotto.frt"));
    Write(QStringLiteral("Rotto.frt"), Hex(kFileID) + I32(1) + I32(0));
    auto form = std::make_shared<classFrxDocument>();
    form->setFileName(path);
    platform::ScriptedPrompts shown;

    const model::LoadResult loaded = form->LoadQuietly();
    EXPECT_EQ(loaded.kind, model::LoadResult::Kind::Failed);
    const common::Notices told{
        {QStringLiteral("Errore interno:\nclassFrxDocument.Load: tipo di oggetto non riconosciuto"), MsgIcon::Critical},
        {QStringLiteral("Errore di lettura nel file ") + platform::ShownPath(path)
             + QStringLiteral(" (Formato del file non valido)"),
         MsgIcon::Critical}};
    EXPECT_EQ(loaded.Notices(), told);

    ASSERT_TRUE(QDir(Host(QString())).mkdir(QStringLiteral("Rotto.frk"))); // the backup's name is taken by a folder
    const model::SaveResult saved = form->SaveQuietly(true);
    // A backup that fails does not make the save fail: the result is done, with one remark that
    // has the milder icon.
    EXPECT_TRUE(saved.Done());
    ASSERT_EQ(saved.remarks.size(), 1u);
    EXPECT_TRUE(saved.remarks[0].text.startsWith(QStringLiteral("Errore nella creazione della copia di backup ")));
    EXPECT_EQ(saved.remarks[0].icon, MsgIcon::Exclamation);
    // Checked at the very end, so it covers both the load and the save.
    EXPECT_TRUE(shown.Asked().empty());
}

// The backup takes the form's name with the ending frk. The first save finds nothing to copy; the
// second must copy the old file before writing the new one, or the backup would hold the new
// contents.
TEST_F(FormSave, BackupCopiesThePreviousFileOnlyWhenThereIsOne)
{
    auto form = std::make_shared<classFrxDocument>();
    form->setFileName(Suite(QStringLiteral("Nuovo.frt")));
    form->Save(true); // no file yet: no backup, no warning
    EXPECT_FALSE(Exists(QStringLiteral("Nuovo.frk")));
    const QByteArray first = Read(QStringLiteral("Nuovo.frt"));

    auto text = std::make_shared<model::classMxObjText>(5);
    text->Initialize();
    form->AddObj(text);
    form->Save(true);
    EXPECT_EQ(Read(QStringLiteral("Nuovo.frk")), first);
    // Guards the check above: if the added text had not changed the file, a backup made too late
    // would look right as well.
    EXPECT_NE(Read(QStringLiteral("Nuovo.frt")), first);
}

TEST_F(FormSave, AFailedBackupWarnsAndTheSaveGoesOn)
{
    auto form = std::make_shared<classFrxDocument>();
    form->setFileName(Suite(QStringLiteral("Modulo.frt")));
    form->Save(false);
    ASSERT_TRUE(QDir(Host(QString())).mkdir(QStringLiteral("Modulo.frk"))); // the backup's name is taken by a folder
    auto shape = std::make_shared<model::classMxObjShape>();
    shape->Initialize();
    form->AddObj(shape);
    form->setModified(true);

    platform::ScriptedPrompts shown;
    form->Save(true);
    ASSERT_EQ(shown.Asked().size(), 1u);
    EXPECT_EQ(shown.Asked()[0].icon, platform::MsgIcon::Exclamation);
    EXPECT_TRUE(shown.Messages()[0].startsWith(QStringLiteral("Errore nella creazione della copia di backup ")
                                               + Suite(QStringLiteral("Modulo.frk")) + QStringLiteral("Errore ")));
    // The flag is cleared although a warning was shown, because the form itself did reach its
    // file.
    EXPECT_FALSE(form->Modified());
    // Skips the 8 identifier bytes and reads the next 8: a count of 1 and kind 3, the shape just
    // added. This shows the file was really rewritten after the warning.
    EXPECT_EQ(Read(QStringLiteral("Modulo.frt")).mid(8, 8), I32(1) + I32(3));
}

// The form holds two objects but the file counts one. The number written has to leave out objects
// of kind 0, just as the records do: a count of 2 would send the reader on into the lists in
// search of a second object, and a written kind 0 is refused on loading.
TEST_F(FormSave, ObjectsWithoutAKindAreLeftOutOfCountAndFile)
{
    auto form = std::make_shared<classFrxDocument>();
    auto unset = std::make_shared<classMxObjField>(); // ObjType still 0
    unset->Initialize();
    auto grid = std::make_shared<classMxObjGrid>();
    grid->Initialize();
    form->AddObj(unset);
    form->AddObj(grid);
    form->setFileName(Suite(QStringLiteral("Griglia.frt")));
    form->Save(false);
    EXPECT_EQ(Read(QStringLiteral("Griglia.frt")), Hex(kFileID) + I32(1) + I32(12) + modeltest::Written(*grid)
                                                       + I16(-1) + I16(-1));
}

TEST_F(FormSave, AWriteErrorIsShownAndKeepsModified)
{
    auto form = std::make_shared<classFrxDocument>();
    // The folder manca is never created, so the file cannot be opened for writing.
    const QString path = Suite(QStringLiteral("manca\\Modulo.frt"));
    form->setFileName(path);
    form->setModified(true);
    platform::ScriptedPrompts shown;
    form->Save(false);
    ASSERT_EQ(shown.Messages().size(), 1);
    EXPECT_TRUE(shown.Messages()[0].startsWith(QStringLiteral("Errore di scrittura nel file ") + platform::ShownPath(path) + QStringLiteral(" (")));
    EXPECT_EQ(shown.Asked()[0].icon, platform::MsgIcon::Critical);
    // The changes exist only in memory after the failure, so the form must still count as
    // modified.
    EXPECT_TRUE(form->Modified());
}

// AddObj gives a new object the highest Index in its group plus one, or 1 if the group is empty.
// Kinds 10, 13 and 14 form one group, as do 3 and 4; kinds 5, 6, 7 and 11 each count for
// themselves.
TEST_F(FormObjects, NewObjectsAreNumberedWithinTheirGroup)
{
    // An object of a kind, given its Index once it is in the form.
    struct Present
    {
        qint32 kind;
        int index;
    };
    // Shapes and fields get their kind through a setter, texts through the constructor; an image
    // field needs none. Kinds without a case of their own, here 10, 13 and 14, become fields.
    const auto make = [](qint32 kind) -> std::shared_ptr<model::ModelObject> {
        switch (kind) {
        case 3: case 4: {
            auto shape = std::make_shared<model::classMxObjShape>();
            shape->setObjType(kind);
            return shape;
        }
        case 5: case 6: case 7: return std::make_shared<model::classMxObjText>(kind);
        case 11: return std::make_shared<classMxObjImageField>();
        default: {
            auto field = std::make_shared<classMxObjField>();
            field->setObjType(kind);
            return field;
        }
        }
    };
    struct Case
    {
        const char* name;
        std::vector<Present> present;
        qint32 added;
        int index;
    };
    // In the first case the group holds 1, 4 and 2, so the new list gets 5. Counting the objects
    // would give 4, and filling the first gap would give 3. The cases with a higher Index in
    // another group show that it is ignored: text 9 does not lift rotating text above 3.
    const Case cases[] = {
        {"a list after text fields 1 and 4 and a list 2", {{10, 1}, {10, 4}, {13, 2}}, 13, 5},
        {"a shape after lines 1 to 3", {{4, 1}, {4, 2}, {4, 3}}, 3, 4},
        {"a drop-down list counts with text fields", {{10, 2}}, 14, 3},
        {"the first of its kind", {{10, 6}, {3, 2}}, 5, 1},
        {"texts, rotating and moving texts number apart", {{5, 3}, {6, 1}}, 7, 1},
        {"rotating texts among themselves", {{6, 1}, {6, 2}, {5, 9}}, 6, 3},
        {"image fields apart from text fields", {{10, 4}, {11, 2}}, 11, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        classFrxDocument form;
        for (const Present& p : c.present) {
            auto object = make(p.kind);
            form.AddObj(object);
            // Set after AddObj, which does its own numbering and would replace an Index given
            // earlier.
            std::dynamic_pointer_cast<model::SlideObject>(object)->setIndex(p.index);
        }
        const auto added = make(c.added);
        form.AddObj(added);
        EXPECT_EQ(std::dynamic_pointer_cast<model::SlideObject>(added)->Index(), c.index);
    }
}

// Index 0 means not numbered. These kinds are still taken into the form and counted like the
// others.
TEST_F(FormObjects, BackgroundsGridsAndButtonsGetNoIndex)
{
    classFrxDocument form;
    auto background = std::make_shared<model::classMxObjBackg>();
    auto grid = std::make_shared<classMxObjGrid>();
    auto button = std::make_shared<model::classMxButton>();
    form.AddObj(background);
    form.AddObj(grid);
    form.AddObj(button);
    EXPECT_EQ(background->Index(), 0);
    EXPECT_EQ(grid->Index(), 0);
    EXPECT_EQ(form.Count(), 3);
}

// Wrong calls are reported as internal errors and otherwise do nothing. With two objects in the
// form the valid positions are 1 and 2, so 0 and 3 test both ends, for inserting as well as for
// removing.
TEST_F(FormObjects, OnlyFormClassesAndValidPositionsAreTaken)
{
    classFrxDocument form;
    auto first = std::make_shared<classMxObjField>();
    first->setObjType(10);
    auto second = std::make_shared<classMxObjGrid>();
    form.AddObj(first);
    form.AddObj(second);
    const auto picture = std::make_shared<model::classMxObjImage>(); // a slide's picture
    auto inserted = std::make_shared<model::classMxObjText>(5);
    {
        modeltest::Reports reports;
        form.AddObj(picture);
        form.AddObj(nullptr);
        // The position is valid here, so the report can only be about the object. The two calls
        // below turn this round: a valid object at positions that do not exist.
        form.InsertObj(picture, 1);
        form.InsertObj(inserted, 0);
        form.InsertObj(inserted, 3);
        form.RemoveObj(0);
        form.RemoveObj(3);
        // Seven calls, seven reports in the same order. Position errors come from the shared
        // check, so they name ValidObjNumber whichever method was called.
        EXPECT_EQ(reports.Texts(), (QStringList{QStringLiteral("classFrxDocument.AddObj: oggetto non valido"),
                                                QStringLiteral("classFrxDocument.AddObj: oggetto non valido"),
                                                QStringLiteral("classFrxDocument.InsertObj: oggetto non valido"),
                                                QStringLiteral("classFrxDocument.ValidObjNumber: fallito"),
                                                QStringLiteral("classFrxDocument.ValidObjNumber: fallito"),
                                                QStringLiteral("classFrxDocument.ValidObjNumber: fallito"),
                                                QStringLiteral("classFrxDocument.ValidObjNumber: fallito")}));
    }
    // Neither a refused object nor a refused position has changed the list or its order.
    EXPECT_EQ(form.Doc(), (model::classFrxDocument::Objects{first, second}));

    form.InsertObj(inserted, 1); // after the first object; InsertObj numbers nothing
    EXPECT_EQ(form.Doc(), (model::classFrxDocument::Objects{first, inserted, second}));
    EXPECT_EQ(inserted->Index(), 0);
    form.RemoveObj(1);
    EXPECT_EQ(form.Doc(), (model::classFrxDocument::Objects{inserted, second}));
}

// The search favours the object drawn last, with one exception: a point inside a grid answers the
// grid even when a text field lies over it. Positions count from 1, and -1 means that nothing was
// hit.
TEST_F(FormObjects, ClickedObjFindsTheTopmostObjectAndAGridAtOnce)
{
    // Objects in drawing order: a background, a grid, a text field over the
    // grid, a button over the text field.
    classFrxDocument form;
    auto background = std::make_shared<model::classMxObjBackg>();
    background->setWidth(6000);
    background->setHeight(4500);
    // The grid covers x from 1000 to 3000 and y from 1000 to 2000. The text field starts at 2500,
    // 1500 and reaches past the grid's right edge, so it can be tested both over the grid and
    // beside it.
    auto grid = std::make_shared<classMxObjGrid>();
    grid->setLeft(1000);
    grid->setTop(1000);
    grid->setWidth(2000);
    grid->setHeight(1000);
    auto field = std::make_shared<classMxObjField>();
    field->setObjType(10);
    field->setLeft(2500);
    field->setTop(1500);
    auto button = std::make_shared<model::classMxButton>();
    button->setLeft(4000);
    button->setTop(2000);
    button->setWidth(800);
    button->setHeight(600);
    auto unset = std::make_shared<classMxObjField>(); // no kind yet: passed over
    unset->setLeft(5000);
    unset->setTop(3000);
    // The pointers are converted to the common base class because a braced list needs one element
    // type. Their order here is the drawing order, and so gives the positions expected below.
    for (const auto& object : {std::shared_ptr<model::ModelObject>(background), std::shared_ptr<model::ModelObject>(grid),
                               std::shared_ptr<model::ModelObject>(field), std::shared_ptr<model::ModelObject>(button),
                               std::shared_ptr<model::ModelObject>(unset)})
        form.AddObj(object);

    struct Case
    {
        const char* name;
        float x, y;
        int position;
    };
    // The button's far edges lie one twip short of its size: 4000 + 800 - 1 = 4799 and 2000 + 600
    // - 1 = 2599 are already outside, while 4798.5 and 2598.5 are inside. A miss falls through to
    // the background, which gives 1. Only x = 7000, beyond the background's width of 6000, gives
    // -1.
    const Case cases[] = {
        {"the background alone", 100, 100, 1},
        {"the grid", 1500, 1200, 2},
        {"a text field above the grid still answers the grid", 2600, 1600, 2},
        {"the text field beside the grid", 3500, 1600, 3},
        {"the button above the text field", 4200, 2100, 4},
        {"x at Left + Width - 1 misses the button", 4799, 2100, 1},
        {"y at top + Height - 1 misses the button", 4200, 2599, 1},
        {"the last twip inside the button", 4798.5f, 2598.5f, 4},
        {"an object without a kind is passed over", 5100, 3100, 1},
        {"outside everything", 7000, 100, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(form.ClickedObj(c.x, c.y), c.position);
    }
}

TEST_F(FormObjects, IdentifierPathAndMaker)
{
    classFrxDocument form;
    // The identifier is kept as text with one character per byte, so turning it into Latin-1 gives
    // back the eight bytes of the file.
    EXPECT_EQ(form.FileID().toLatin1(), Hex(kFileID));
    {
        modeltest::Reports reports;
        // An empty identifier is reported and the old one stays, as the check after this block
        // shows.
        form.setFileID(QString());
        EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classFrxDocument.FileID: identificativo non valido")});
    }
    EXPECT_EQ(form.FileID().toLatin1(), Hex(kFileID));

    // A name without a folder gives a dot, the current folder, while an empty or blank name gives
    // no path at all. The backslash before the file name is not part of the path, so callers that
    // join a name add their own.
    const std::pair<const char*, const char*> paths[] = {
        {"C:\\Lavori\\Clienti.frt", "C:\\Lavori"}, {"Clienti.frt", "."}, {"", ""}, {"   ", ""}};
    for (const auto& [name, path] : paths) {
        form.setFileName(QString::fromLatin1(name));
        EXPECT_EQ(form.Path(), QString::fromLatin1(path)) << name;
    }

    // The model makes form documents through what the program installed.
    EXPECT_TRUE(std::dynamic_pointer_cast<classFrxDocument>(model::classFrxDocument::Create()));
}
