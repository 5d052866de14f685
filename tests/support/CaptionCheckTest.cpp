// The dialog check itself: what it must find on a form, and the layouts it
// must leave alone (a box in the blank a caption leaves for it, a caption
// on a picture, a figure of drawn frames).
#include "tests/support/CaptionCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QWidget>
#include <gtest/gtest.h>

#include <type_traits>

namespace {

template <typename T>
T* Put(QWidget* parent, const QString& name, const QString& text, const QRect& place)
{
    auto* control = new T(parent);
    control->setObjectName(name);
    if constexpr (std::is_same_v<T, QComboBox>)
        control->addItem(text);
    else if constexpr (std::is_same_v<T, QGroupBox>)
        control->setTitle(text);
    else if constexpr (!std::is_same_v<T, QFrame> && !std::is_same_v<T, QWidget>)
        control->setText(text);
    control->setGeometry(place);
    return control;
}

bool Names(const QStringList& found, const QString& part)
{
    for (const QString& line : found)
        if (line.contains(part))
            return true;
    return false;
}

TEST(CaptionCheck, FindsCutTextsAndControlsOverEachOther)
{
    QWidget form;
    form.resize(600, 400);
    // Too short for one line, and a choice wider than its box.
    Put<QLabel>(&form, QStringLiteral("lblShort"), QStringLiteral("Nota"), QRect(10, 10, 200, 4));
    Put<QComboBox>(&form, QStringLiteral("cboNarrow"),
                   QStringLiteral("0 - Nessuna lingua per questo pulsante, nemmeno la prima"), QRect(10, 30, 60, 24));
    // Two buttons covering part of each other.
    Put<QPushButton>(&form, QStringLiteral("cmdOne"), QStringLiteral("Uno"), QRect(10, 70, 100, 30));
    Put<QPushButton>(&form, QStringLiteral("cmdTwo"), QStringLiteral("Due"), QRect(60, 80, 100, 30));
    // A frame's control beyond its frame, and one on its border.
    auto* frame = Put<QGroupBox>(&form, QStringLiteral("fraBox"), QStringLiteral("Cornice"), QRect(10, 120, 200, 80));
    Put<QLineEdit>(frame, QStringLiteral("txtOut"), QString(), QRect(20, 50, 100, 40));
    Put<QLineEdit>(frame, QStringLiteral("txtEdge"), QString(), QRect(-5, 30, 60, 20));
    form.show();

    const QStringList cut = testsupport::CutCaptions(form);
    EXPECT_TRUE(Names(cut, QStringLiteral("lblShort"))) << cut.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Names(cut, QStringLiteral("cboNarrow"))) << cut.join(QLatin1Char('|')).toStdString();
    const QStringList overlaps = testsupport::OverlappingControls(form);
    EXPECT_TRUE(Names(overlaps, QStringLiteral("cmdOne (QPushButton) overlaps cmdTwo")))
        << overlaps.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(Names(overlaps, QStringLiteral("txtOut (QLineEdit) leaves fraBox")));
    EXPECT_TRUE(Names(overlaps, QStringLiteral("txtEdge (QLineEdit) on the border of fraBox")));
}

TEST(CaptionCheck, LeavesMeantLayoutsAlone)
{
    QWidget form;
    form.resize(600, 400);
    // A box after a caption's end, inside the caption's place.
    Put<QCheckBox>(&form, QStringLiteral("chkZoom"), QStringLiteral("Zoom"), QRect(10, 10, 400, 24));
    Put<QLineEdit>(&form, QStringLiteral("txtZoom"), QString(), QRect(300, 12, 60, 20));
    // A caption wholly on a picture.
    Put<QLabel>(&form, QStringLiteral("imgBack"), QString(), QRect(10, 50, 200, 100))->setPixmap(QPixmap(200, 100));
    Put<QLabel>(&form, QStringLiteral("lblOn"), QStringLiteral("Titolo"), QRect(20, 60, 150, 30));
    // Drawn frames that make one figure.
    Put<QFrame>(&form, QStringLiteral("lineH"), QString(), QRect(10, 200, 40, 2));
    Put<QFrame>(&form, QStringLiteral("lineV"), QString(), QRect(20, 190, 2, 40));
    form.show();

    EXPECT_EQ(testsupport::CutCaptions(form), QStringList());
    EXPECT_EQ(testsupport::OverlappingControls(form), QStringList());
}

} // namespace
