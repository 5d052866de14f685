// The window trace tells a control whose text does not fit it, as the
// program's own fonts measure it.
#include "platform/ui/ScreenTrace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

// Whether the item of that name carries the cut mark.
bool Cut(const QWidget& window, const QString& name)
{
    const QJsonObject line = QJsonDocument::fromJson(platform::screentrace::Describe(window).toUtf8()).object();
    for (const QJsonValue& value : line.value(QStringLiteral("items")).toArray())
        if (value.toObject().value(QStringLiteral("name")).toString() == name)
            return value.toObject().value(QStringLiteral("cut")).toBool();
    ADD_FAILURE() << "no item " << name.toStdString();
    return false;
}

TEST(ScreenTraceTest, MarksTextsThatDoNotFitTheirControls)
{
    QWidget window;
    auto* label = new QLabel(QStringLiteral("Cartella principale del documento"), &window);
    label->setObjectName(QStringLiteral("label"));
    auto* box = new QCheckBox(QStringLiteral("Copia nella cartella di lavoro"), &window);
    box->setObjectName(QStringLiteral("box"));
    auto* types = new QComboBox(&window);
    types->setObjectName(QStringLiteral("types"));
    types->addItems({QStringLiteral("Tutti i file"), QStringLiteral("Presentazione Show (*.shw)")});
    window.resize(600, 200);
    window.show();

    // Each control at what its text needs, then narrower than that.
    struct Case
    {
        const char* name;
        QWidget* control;
    };
    for (const Case& c : {Case{"label", label}, Case{"box", box}, Case{"types", types}}) {
        SCOPED_TRACE(c.name);
        c.control->adjustSize();
        if (c.control == types) {
            types->setSizeAdjustPolicy(QComboBox::AdjustToContents);
            types->setCurrentIndex(1);
            types->adjustSize();
        }
        EXPECT_FALSE(Cut(window, QString::fromLatin1(c.name)));
        c.control->resize(c.control->width() / 2, c.control->height());
        EXPECT_TRUE(Cut(window, QString::fromLatin1(c.name)));
    }
    // A short entry of a narrow list fits.
    types->setCurrentIndex(0);
    types->resize(types->sizeHint().width() / 2 + 40, types->height());
    EXPECT_FALSE(Cut(window, QStringLiteral("types")));
}

} // namespace
