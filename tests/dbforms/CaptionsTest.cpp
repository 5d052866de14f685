#include "tests/dbforms/OrderFixture.h"

#include "dbforms/classQuestion.h"
#include "dbforms/frmListCustomer.h"
#include "dbforms/frmListOrder.h"
#include "dbforms/frmListPrintOrder.h"
#include "dbforms/frmListProduct.h"
#include "dbforms/frmQstReport.h"
#include "dbforms/frmQstVerify.h"

#include "tests/support/CaptionCheck.h"

namespace {

using Captions = ordertest::OrderTest;

// Every dialog of the order and questionnaire windows shows its captions
// whole, on every page; with BREVANO_DIALOG_SHOTS naming a folder each page
// is saved there as a picture.
TEST_F(Captions, EveryDialogAndPageShowsItsCaptionsWhole)
{
    using namespace dbforms;
    classQuestion question;
    testsupport::CheckForms({
        {QStringLiteral("frmListCustomer"), [] { return new frmListCustomer; }},
        {QStringLiteral("frmListProduct"), [&] { return new frmListProduct(order); }},
        {QStringLiteral("frmListOrder"), [&] { return new frmListOrder(order); }},
        {QStringLiteral("frmListPrintOrder"), [&] { return new frmListPrintOrder(order); }},
        {QStringLiteral("frmQstReport"), [&] { return new frmQstReport(question); }},
        {QStringLiteral("frmQstVerify"), [] { return new frmQstVerify; }},
    });
    EXPECT_TRUE(AllShown());
}

} // namespace
