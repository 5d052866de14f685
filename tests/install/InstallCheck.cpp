// A small program run from an installed tree. It links the shared control
// library and the model, so it starts only when the tree's layout and run
// path let it find them, and prints what it did.
#include "controls/MxTextField.h"
#include "model/ModelServices.h"
#include "model/MxTextFieldBox.h"
#include "model/classOvdDocument.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    common::AppContext::Variant player;
    player.programName = QStringLiteral("OrvPlayer");
    player.iniSection = QStringLiteral("Player");
    player.version = 2;
    player.dialogsEnabled = false;
    model::ModelServices services;
    services.textFieldBoxes = model::MxTextFieldBoxes();
    model::StartProgram(player, common::ProgramServices(), services);

    mx3d::MxTextField field;
    const auto box = model::AdaptTextFieldBox(&field);
    if (!box)
        return 1;
    box->setText(QStringLiteral("Brevano"));
    model::classOvdDocument document;
    std::printf("ok %s %d\n", qPrintable(field.Text()), int(document.FileID().size()));
    return field.Text() == QLatin1String("Brevano") ? 0 : 1;
}
