// The window trace tells a control whose text does not fit it, as the
// program's own fonts measure it, and finds the controls that show, however
// deep their containers stand.
#include "platform/ui/ScreenTrace.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPixmap>
#include <QPushButton>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeWidget>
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

// The item of that name and text, as the trace describes the window now.
QJsonObject Item(const QWidget& window, const QString& name, const QString& text)
{
    const QJsonObject line = QJsonDocument::fromJson(platform::screentrace::Describe(window).toUtf8()).object();
    for (const QJsonValue& value : line.value(QStringLiteral("items")).toArray()) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("name")).toString() == name && item.value(QStringLiteral("text")).toString() == text)
            return item;
    }
    ADD_FAILURE() << "no item " << name.toStdString() << " \"" << text.toStdString() << "\"";
    return QJsonObject();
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

    // A button narrower than the least width its style proposes still
    // shows a short caption whole; a long caption in it is cut.
    auto* button = new QPushButton(QStringLiteral("Pro&va..."), &window);
    button->setObjectName(QStringLiteral("button"));
    const int caption = button->fontMetrics().horizontalAdvance(QStringLiteral("Prova..."));
    button->setGeometry(10, 150, caption + 20, 22);
    button->show();
    EXPECT_FALSE(Cut(window, QStringLiteral("button")));
    button->setText(QStringLiteral("Riproduci il file registrato"));
    EXPECT_TRUE(Cut(window, QStringLiteral("button")));
}

// The texts of the items the trace describes, by name.
QStringList Named(const QWidget& window)
{
    const QJsonObject line = QJsonDocument::fromJson(platform::screentrace::Describe(window).toUtf8()).object();
    QStringList named;
    for (const QJsonValue& value : line.value(QStringLiteral("items")).toArray())
        if (!value.toObject().value(QStringLiteral("name")).toString().isEmpty())
            named << value.toObject().value(QStringLiteral("name")).toString() + QLatin1Char('=')
                         + value.toObject().value(QStringLiteral("text")).toString();
    return named;
}

TEST(ScreenTraceTest, DescribesControlsInAContainerTheyCoverWholeAndFramelessTextBoxes)
{
    QWidget window;
    // A client area that a document window covers whole; in it a text box
    // with a frame and one without, over the rest of the window.
    auto* client = new QWidget(&window);
    client->setGeometry(0, 0, 400, 300);
    auto* document = new QWidget(client);
    document->setGeometry(client->rect());
    document->setAutoFillBackground(true);
    auto* framed = new QTextEdit(QStringLiteral("Il testo"), document);
    framed->setObjectName(QStringLiteral("framed"));
    framed->setGeometry(0, 0, 400, 200);
    auto* plain = new QTextEdit(QStringLiteral("Il piede"), document);
    plain->setObjectName(QStringLiteral("plain"));
    plain->setFrameShape(QFrame::NoFrame);
    plain->setGeometry(0, 200, 400, 100);
    auto* hidden = new QLabel(QStringLiteral("Nascosta"), document);
    hidden->setObjectName(QStringLiteral("hidden"));
    hidden->hide();
    window.resize(400, 300);
    window.show();

    EXPECT_EQ(Named(window), (QStringList{"framed=Il testo", "plain=Il piede"}));
}

// A row of a tree in sight, a text box's line and the picture of a tool
// button that shows only its picture, each at a width that holds it, then
// narrower.
TEST(ScreenTraceTest, MarksTreeRowsTextBoxesAndPicturesThatDoNotFit)
{
    QWidget window;
    auto* tree = new QTreeWidget(&window);
    tree->setObjectName(QStringLiteral("tree"));
    tree->setHeaderHidden(true);
    auto* category = new QTreeWidgetItem(tree, {QStringLiteral("Navigazione")});
    new QTreeWidgetItem(category, {QStringLiteral("Altro documento")});
    category->setExpanded(true);
    tree->setGeometry(0, 0, 300, 120);
    auto* box = new QLineEdit(QStringLiteral("12,70"), &window);
    box->setObjectName(QStringLiteral("box"));
    box->setGeometry(0, 130, 120, 24);
    QPixmap picture(16, 16);
    picture.fill(Qt::black);
    auto* button = new QToolButton(&window);
    button->setObjectName(QStringLiteral("button"));
    button->setText(QStringLiteral("Stampa"));
    button->setIcon(QIcon(picture));
    button->setIconSize(QSize(16, 16));
    button->setGeometry(0, 160, 23, 22);
    window.resize(400, 200);
    window.show();

    const auto mark = [&](const char* name, const char* text, const char* key) {
        return Item(window, QString::fromLatin1(name), QString::fromLatin1(text)).value(QLatin1String(key)).toBool();
    };
    EXPECT_FALSE(mark("tree", "Altro documento", "cut"));
    EXPECT_FALSE(mark("box", "12,70", "scrolls"));
    EXPECT_FALSE(mark("button", "Stampa", "cut")) << "its text is not shown, its picture fits";
    tree->resize(60, tree->height());
    box->resize(20, box->height());
    button->resize(10, 10);
    EXPECT_TRUE(mark("tree", "Altro documento", "cut"));
    EXPECT_TRUE(mark("box", "12,70", "scrolls"));
    EXPECT_FALSE(mark("box", "12,70", "cut"));
    EXPECT_TRUE(mark("button", "Stampa", "cut"));
}

// The open list of a combo box, a window of its own, describes its entries
// in sight where they show, so that a click can choose one.
TEST(ScreenTraceTest, DescribesTheEntriesOfAnOpenComboBoxList)
{
    QWidget window;
    auto* types = new QComboBox(&window);
    types->addItems({QStringLiteral("Tutti i file"), QStringLiteral("Video for Windows (*.avi)"),
                     QStringLiteral("Windows Media (*.wmv;*.asf)")});
    types->setGeometry(0, 0, 240, 24);
    window.resize(300, 200);
    window.show();
    types->showPopup();
    QWidget* list = types->view()->window();
    ASSERT_NE(list, &window);

    const QJsonObject line = QJsonDocument::fromJson(platform::screentrace::Describe(*list).toUtf8()).object();
    QStringList entries;
    for (const QJsonValue& value : line.value(QStringLiteral("items")).toArray()) {
        const QJsonObject item = value.toObject();
        if (item.value(QStringLiteral("kind")).toString() != QLatin1String("listitem"))
            continue;
        entries << item.value(QStringLiteral("text")).toString();
        const QJsonArray r = item.value(QStringLiteral("rect")).toArray();
        const QRect at(r.at(0).toInt(), r.at(1).toInt(), r.at(2).toInt(), r.at(3).toInt());
        // A click on its centre lands on it.
        const QWidget* view = types->view()->viewport();
        EXPECT_EQ(types->view()->indexAt(view->mapFromGlobal(at.center())).row(), entries.size() - 1)
            << entries.last().toStdString();
    }
    EXPECT_EQ(entries, (QStringList{"Tutti i file", "Video for Windows (*.avi)", "Windows Media (*.wmv;*.asf)"}));
    types->hidePopup();
}

} // namespace
