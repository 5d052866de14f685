// The product catalogue: the company file and the product file of the
// current language, read from the document's folder.
#include "DbFormsTestSupport.h"

#include "dbforms/classProdOrder.h"

#include "common/AppContext.h"
#include "common/classCountry.h"
#include "model/classOvdDocument.h"
#include "platform/ui/Prompt.h"

namespace {

using dbforms::classProdOrder;
using platform::MsgIcon;
using platform::MsgResult;

// Lines in Windows-1252 with CR LF, as the catalogue files come.
QByteArray Lines(std::initializer_list<const char*> lines)
{
    // The bytes stay as written, so \xE0 is the single byte for à. A hex escape runs on over
    // further hex digits, so 0-9 or a-f must not come straight after one; here a space follows.
    QByteArray bytes;
    for (const char* line : lines)
        bytes += QByteArray(line) + "\r\n";
    return bytes;
}

// code;name;address 1;address 2;further item;bank;account;branch code;bank code
const QByteArray kCompanies = Lines({
    "AZ1;Societ\xE0 Rossi;Via Roma 1;00100 Roma;RM;Banca d'Italia;123456;03002;01005",
    "AZ2;Bianchi & C.;Corso Po 2;10100 Torino;TO;Banca Sella;654321;30600;03268",
});
// company;product;sub-code;description;price in lire
const QByteArray kProductsIta = Lines({
    "AZ1;P10;;Caff\xE8 macinato;12000",
    "AZ1;P10;B;Caff\xE8 in grani;15000",
    "AZ2;X7;;Tazzina;3500",
});
// One product against the three of the Italian file, under a key that both files hold: the count
// and the description both show which file was loaded.
const QByteArray kProductsIng = Lines({"AZ1;P10;;Ground coffee;12000"});

// ProgramWithForms is a base, so the program exists before country and order are constructed and
// goes away after them.
class ProdOrderTest : public ::testing::Test, public dbformstest::ProgramWithForms
{
protected:
    ProdOrderTest() : ProgramWithForms(Kind::Player)
    {
        // The program and the test share this object, so a later setCurrent decides which product
        // file the next load reads.
        common::App().Set(country);
        // The catalogue is read from the running document's folder.
        auto document = std::make_shared<model::classOvdDocument>();
        // No test writes catalogo.ovd: its path alone gives the folder.
        document->setFileName(Suite(QStringLiteral("catalogo.ovd")));
        common::App().Set(document);
    }

    std::shared_ptr<common::classCountry> country = std::make_shared<common::classCountry>();
    classProdOrder order;
};

TEST_F(ProdOrderTest, TheCatalogueIsReadFromTheDocumentsFolderByItsFields)
{
    Write(QStringLiteral("Aziende.txt"), kCompanies);
    Write(QStringLiteral("Prodotti[ITA].txt"), kProductsIta);
    // 1 picks the file marked [ITA]; it has to be set before the load.
    country->setCurrent(1);
    order.LoadDatabase();

    EXPECT_EQ(order.Companies().Count(), 2);
    // The line comes back whole and decoded; section cuts fields out of it, counted from 0.
    EXPECT_EQ(order.GetCompany(QStringLiteral("AZ1")),
              QStringLiteral("AZ1;Società Rossi;Via Roma 1;00100 Roma;RM;Banca d'Italia;123456;03002;01005"));
    EXPECT_EQ(order.GetCompany(QStringLiteral("az2")).section(u';', 1, 1), QStringLiteral("Bianchi & C."))
        << "keys are found without regard to case";
    // The search by name compares case exactly, unlike the search by code: the same name in lower
    // case gives an empty string.
    EXPECT_EQ(order.FindCompanyByName(QStringLiteral("Bianchi & C.")).section(u';', 0, 0), QStringLiteral("AZ2"));
    EXPECT_EQ(order.FindCompanyByName(QStringLiteral("bianchi & c.")), QString());
    EXPECT_EQ(order.GetCompany(QStringLiteral("AZ9")), QString());

    EXPECT_EQ(order.Products().Count(), 3);
    // Company, product and sub-code form the key together. An empty sub-code is a value of its
    // own: P10 has two lines, and this asks for the one whose third field is empty.
    EXPECT_EQ(order.GetProduct(QStringLiteral("AZ1"), QStringLiteral("P10"), QString()),
              QStringLiteral("AZ1;P10;;Caffè macinato;12000"));
    EXPECT_EQ(order.GetProduct(QStringLiteral("AZ1"), QStringLiteral("P10"), QStringLiteral("B")),
              QStringLiteral("AZ1;P10;B;Caffè in grani;15000"));
    EXPECT_EQ(order.GetProduct(QStringLiteral("AZ2"), QStringLiteral("P10"), QString()), QString());
    EXPECT_TRUE(prompts().Asked().empty());
}

TEST_F(ProdOrderTest, EachLanguageReadsItsProductFileAndKeepsTheLastOneWithoutIt)
{
    Write(QStringLiteral("Prodotti[ITA].txt"), kProductsIta);
    Write(QStringLiteral("Prodotti[ING].txt"), kProductsIng);
    struct Step
    {
        int language;
        int products;
        const char* described;
    };
    // The sequence matters, since one order object goes through it: the third step relies on the
    // Italian list that the second one left. Ending at 1 product again shows that a load replaces
    // the former list and does not add to it.
    const Step steps[] = {
        {2, 1, "Ground coffee"},
        {1, 3, "Caffè macinato"},
        {3, 3, "Caffè macinato"}, // no French file: the Italian products stay
        {2, 1, "Ground coffee"},
    };
    for (const Step& step : steps) {
        country->setCurrent(step.language);
        order.LoadDatabase();
        EXPECT_EQ(order.Products().Count(), step.products) << step.language;
        EXPECT_EQ(order.GetProduct(QStringLiteral("AZ1"), QStringLiteral("P10"), QString()).section(u';', 3, 3),
                  QString::fromUtf8(step.described));
    }
    EXPECT_EQ(order.Companies().Count(), 0);
    EXPECT_TRUE(prompts().Asked().empty()) << "a missing company file is no error";
}

TEST_F(ProdOrderTest, AMissingCatalogueIsSilentAndEmpty)
{
    order.LoadDatabase();
    EXPECT_EQ(order.Companies().Count(), 0);
    EXPECT_EQ(order.Products().Count(), 0);
    EXPECT_TRUE(prompts().Asked().empty());
}

TEST_F(ProdOrderTest, ADamagedLineGivesTheMessageAndKeepsTheLinesBeforeIt)
{
    // A good load comes first, so that 3 products are in place when the first damaged case runs.
    Write(QStringLiteral("Prodotti[ITA].txt"), kProductsIta);
    order.LoadDatabase();
    ASSERT_EQ(order.Products().Count(), 3);

    const QString message = QStringLiteral("Errore nel tentativo di leggere il database dei prodotti o delle aziende (");
    const char* const twice = "Questa chiave è già associata a un elemento dell'insieme";
    struct Case
    {
        const char* what;
        QByteArray companies;
        QByteArray products;
        int companiesRead;
        int productsRead;
        const char* reason;
    };
    // In the first case az1 repeats AZ1, so reading stops with 2 companies; the product file is
    // then not read, and the 3 products loaded above remain although the new file holds 1. In the
    // second the key parts are joined without a separator: P1 with no sub-code and P with sub-code
    // 1 both give AZ1P1. In the third the blank line is skipped but counted, so the bad line is
    // number 3.
    const Case cases[] = {
        {"company code twice, in another case", Lines({"AZ1;Uno", "AZ2;Due", "az1;Tre", "AZ4;Quattro"}),
         kProductsIng, 2, 3, twice},
        {"product key twice", Lines({"AZ1;Uno"}), Lines({"AZ1;P1;;a;1", "AZ1;P;1;b;2", "AZ2;P1;;c;3"}), 1, 1, twice},
        {"a company without its name", Lines({"AZ1;Uno", "", "AZ2"}), kProductsIng, 1, 1,
         "Mancano dei campi alla riga 3 di Aziende.txt"},
        {"a product without its price", Lines({"AZ1;Uno"}), Lines({"AZ1;P1;;a;1", "AZ1;P2;;b"}), 1, 1,
         "Mancano dei campi alla riga 2 di Prodotti[ITA].txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(QStringLiteral("Aziende.txt"), c.companies);
        Write(QStringLiteral("Prodotti[ITA].txt"), c.products);
        // ReadCatalogue returns the notice and leaves showing it to the caller, so no prompt comes
        // up in this loop.
        EXPECT_EQ(order.ReadCatalogue(),
                  (common::Notice{message + QString::fromUtf8(c.reason) + QLatin1Char(')'), MsgIcon::Critical}));
        EXPECT_EQ(order.Companies().Count(), c.companiesRead);
        EXPECT_EQ(order.Products().Count(), c.productsRead);
    }
    EXPECT_TRUE(prompts().Asked().empty());

    // The runtime's call shows it.
    prompts().AnswerMessage(MsgResult::Ok);
    // The files of the last case are still in the folder, so this load fails as well.
    order.LoadDatabase();
    ASSERT_EQ(prompts().Asked().size(), 1u);
    EXPECT_EQ(prompts().Asked().back().icon, MsgIcon::Critical);
}

TEST_F(ProdOrderTest, TheEditorsCaptionDescribesAProduct)
{
    Write(QStringLiteral("Prodotti[ITA].txt"), kProductsIta);
    order.LoadDatabase();
    struct Case
    {
        const char* company;
        const char* product;
        const char* subCode;
        const char* caption;
    };
    // Code and sub-code are joined without a gap, P10 and B giving P10B. Lower-case keys find the
    // product too, and the caption still has X7 in capitals. An unknown product gives an empty
    // caption: AZ2 has no P10, and P10 has no sub-code C.
    const Case cases[] = {
        {"AZ1", "P10", "B", "P10B - Caffè in grani - £ 15000"},
        {"AZ1", "P10", "", "P10 - Caffè macinato - £ 12000"}, // the first of that code
        {"az2", "x7", "", "X7 - Tazzina - £ 3500"},
        {"AZ2", "P10", "", ""},
        {"AZ1", "P10", "C", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(order.GetProductDescr(QString::fromUtf8(c.company), QString::fromUtf8(c.product),
                                        QString::fromUtf8(c.subCode)),
                  QString::fromUtf8(c.caption))
            << c.company << c.product << c.subCode;
}

} // namespace
