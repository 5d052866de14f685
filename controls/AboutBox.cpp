/*
 * Shows the control library's name, version and help text in a modal dialog, beside a mark that is
 * drawn in code instead of loaded from a file. The texts come from the constants in LibraryInfo.h,
 * so a new version number is changed there.
 */
#include "controls/AboutBox.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include "controls/LibraryInfo.h"

namespace mx3d {

namespace {

// A small raised square, the library's own mark.
QPixmap LibraryMark()
{
    // The last pixel of a 32 pixel side is 31. The white lines run along the top and left, the
    // grey ones start at 1, so the corners at (31, 0) and (0, 31) stay white and the square looks
    // lit from the top left.
    QPixmap mark(32, 32);
    mark.fill(QColor(0xC0, 0xC0, 0xC0));
    QPainter painter(&mark);
    painter.setPen(Qt::white);
    painter.drawLine(0, 0, 31, 0);
    painter.drawLine(0, 0, 0, 31);
    painter.setPen(QColor(0x80, 0x80, 0x80));
    painter.drawLine(31, 1, 31, 31);
    painter.drawLine(1, 31, 31, 31);
    painter.setPen(Qt::black);
    painter.drawText(mark.rect(), Qt::AlignCenter, QStringLiteral("3D"));
    return mark;
}

} // namespace

void ShowAboutBox(QWidget* parent)
{
    // The dialog lives on the stack because exec blocks until it is closed; its labels, button and
    // layouts are its children and go with it.
    QDialog dialog(parent);
    dialog.setObjectName(QStringLiteral("frmAbout"));
    dialog.setWindowTitle(QStringLiteral("Informazioni su %1").arg(QLatin1String(kLibraryName.data(), kLibraryName.size())));

    auto* picture = new QLabel(&dialog);
    picture->setPixmap(LibraryMark());
    // With the present constants the line reads "Mx3DLib 9.0". The names are string views, so
    // their size is passed along with the data.
    auto* name = new QLabel(QStringLiteral("%1 %2.%3")
                                .arg(QLatin1String(kLibraryName.data(), kLibraryName.size()))
                                .arg(kLibraryVersionMajor)
                                .arg(kLibraryVersionMinor),
                            &dialog);
    auto* help = new QLabel(QLatin1String(kLibraryHelpString.data(), kLibraryHelpString.size()), &dialog);
    auto* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    ok->setObjectName(QStringLiteral("cmdOk"));
    ok->setDefault(true);
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);

    auto* texts = new QVBoxLayout;
    texts->addWidget(name);
    texts->addWidget(help);
    auto* top = new QHBoxLayout;
    top->addWidget(picture);
    top->addLayout(texts);
    auto* layout = new QVBoxLayout(&dialog);
    layout->addLayout(top);
    layout->addWidget(ok, 0, Qt::AlignRight);
    // Ties the dialog to the size its contents ask for, so it grows with longer texts and the user
    // cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    dialog.exec();
}

} // namespace mx3d
