// A text field's edit box on the control library's text field control.
#include "../ModelTestSupport.h"

#include "model/MxTextFieldBox.h"
#include "model/classFxBorder.h"
#include "model/classMxTextField.h"

#include <QLabel>
#include <gtest/gtest.h>

using namespace model;

TEST(MxTextFieldBoxes, InternetFieldIsPlacedInsideItsFrame)
{
    ModelServices services;
    services.textFieldBoxes = MxTextFieldBoxes();
    testsupport::ScopedModelProgram program(common::AppContext::Variant(), common::ProgramServices(), services);
    modeltest::Reports reports;
    QWidget stage;
    mx3d::MxTextField control(&stage);
    QLabel label(&stage);

    classMxTextField field;
    field.Link()->setAction(kFieldInternet);
    field.setLeft(300);
    field.setTop(600);
    field.setWidth(1500);
    field.setHeight(450);
    field.setAlign(1);
    field.FxBorder()->setBorderWidth(2);
    field.setViewerBox(&label);
    // A label is not a text field control: it is refused with one report, and the right control
    // can still be set afterwards.
    EXPECT_EQ(reports.Texts(), QStringList{QStringLiteral("classMxTextField.ViewerBox: controllo non valido")});
    field.setViewerBox(&control);
    field.DisplayViewerBox();

    EXPECT_EQ(control.Text(), QStringLiteral("http://"));
    EXPECT_EQ(control.Alignment(), 1);
    EXPECT_EQ(control.FontName(), QStringLiteral("Arial"));
    // At 15 twips a pixel, left 300 is 20 and top 600 is 40, each moved in by the 2-pixel border;
    // width 1500 less 60 gives 96, height 450 less 60 gives 26.
    EXPECT_EQ(control.geometry(), QRect(22, 42, 96, 26)); // 30 twips inset each side
    // The stage is never shown, so isVisible would be false whatever the field does; isHidden
    // looks at the control's own flag.
    EXPECT_FALSE(control.isHidden());

    // What the reader types comes back through the control's change event.
    QObject::connect(&control, &mx3d::MxTextField::Change, [&] { field.setText(control.Text()); });
    // Setting the text fires Change, whose handler above writes it into the field.
    control.setText(QStringLiteral("www.esempio.it"));
    EXPECT_EQ(field.Text(), QStringLiteral("www.esempio.it"));
    EXPECT_EQ(field.WebAddress(), QUrl(QStringLiteral("http://www.esempio.it")));
}
