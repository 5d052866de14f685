/*
 * Fills three text boxes and their lists from a FontChoice, keeps box and list in step as the user
 * types or picks, and redraws a sample after each change. Typing highlights the matching entry and
 * leaves the text alone; picking writes the entry into the box. Bold, italic and the colour live
 * in members, the rest is read back from the widgets by Choice(). Code that moves a list's
 * highlight itself raises m_filling first, so that the list's signals are not taken for the user's
 * picks, and lowers it before ShowSample, which does nothing while it is up.
 */
#include "platform/ui/FontColorDialog.h"

#include "platform/ui/BgrColor.h"
#include "platform/ui/FontFamilies.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace platform {

namespace {

// The styles by their place in the list: bold and italic.
const char* const kStyles[] = {"Normale", "Corsivo", "Grassetto", "Grassetto corsivo"};
// Only the sizes offered for picking: the box also takes others, such as 10,5.
const int kSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};
// Larger sizes are shown at this size in the sample, which has no more room.
constexpr double kLargestSample = 36;

// Bold counts 2 and italic 1, so bold italic is row 3, "Grassetto corsivo". StylePicked undoes
// this sum, so the order of kStyles and both formulas must change together.
int StyleIndex(bool bold, bool italic)
{
    return (bold ? 2 : 0) + (italic ? 1 : 0);
}

// "10", "10,5": sizes as the Italian user writes them.
QString SizeText(double size)
{
    // Four significant digits: 10.5 becomes "10,5" and 8.25 becomes "8,25". A size of zero or less
    // leaves the box empty, which SizeOf reads back as 0.
    return size > 0 ? QString::number(size, 'g', 4).replace(QLatin1Char('.'), QLatin1Char(',')) : QString();
}

// A typed size; 0 when the text is none.
double SizeOf(const QString& text)
{
    bool ok = false;
    const double size = QString(text).trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
    return ok && size > 0 ? size : 0;
}

// The item whose text is the text, whatever its case; else the first that
// starts with it; null for none.
QListWidgetItem* Matching(const QListWidget& list, const QString& text)
{
    const QString wanted = text.trimmed();
    if (wanted.isEmpty())
        return nullptr;
    // The first partial match is only remembered while the search goes on, because a full match
    // further down must win over it. With "1" the sizes list yields 10, the first entry that
    // starts with it.
    QListWidgetItem* start = nullptr;
    for (int i = 0; i < list.count(); ++i) {
        QListWidgetItem* item = list.item(i);
        if (item->text().compare(wanted, Qt::CaseInsensitive) == 0)
            return item;
        if (!start && item->text().startsWith(wanted, Qt::CaseInsensitive))
            start = item;
    }
    return start;
}

// Shows the item in the list as the current one, or none.
void Highlight(QListWidget& list, QListWidgetItem* item)
{
    // Both branches can change the current row and so raise currentRowChanged; callers hold
    // m_filling up meanwhile.
    if (item) {
        list.setCurrentItem(item);
        list.scrollToItem(item, QAbstractItemView::PositionAtTop);
    } else {
        list.setCurrentItem(nullptr);
        list.clearSelection();
    }
}

// A family without the foundry that the list adds to tell apart fonts of
// one name ("Nimbus Sans [urw]").
QString BareFamily(const QString& family)
{
    // Only a bracket that closes the name and has something before it is cut off; other names come
    // back whole.
    const qsizetype bracket = family.indexOf(QLatin1String(" ["));
    return bracket > 0 && family.endsWith(QLatin1Char(']')) ? family.left(bracket) : family;
}

// The buddy gets the focus when the user presses the letter marked with & in the text.
QLabel* Caption(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setBuddy(buddy);
    return label;
}

} // namespace

// The lists are filled before setChoice runs at the end, since it looks up entries in them and
// relies on the current style row being there. The widgets have the dialog as parent, directly or
// through a group box, and are deleted with it.
FontColorDialog::FontColorDialog(const FontChoice& initial, bool withColor, QWidget* parent)
    : QDialog(parent)
    , m_name(new QLineEdit(this))
    , m_names(new QListWidget(this))
    , m_style(new QLineEdit(this))
    , m_styles(new QListWidget(this))
    , m_size(new QLineEdit(this))
    , m_sizes(new QListWidget(this))
    , m_strikethrough(new QCheckBox(QStringLiteral("&Barrato"), this))
    , m_underline(new QCheckBox(QStringLiteral("S&ottolineato"), this))
    , m_colorButton(new QPushButton(this))
    , m_sample(new QLabel(this))
    , m_substitute(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Carattere"));
    m_name->setObjectName(QStringLiteral("txtFontName"));
    m_names->setObjectName(QStringLiteral("lstFontName"));
    m_style->setObjectName(QStringLiteral("txtFontStyle"));
    m_styles->setObjectName(QStringLiteral("lstFontStyle"));
    m_size->setObjectName(QStringLiteral("txtFontSize"));
    m_sizes->setObjectName(QStringLiteral("lstFontSize"));
    m_strikethrough->setObjectName(QStringLiteral("chkStrikethru"));
    m_underline->setObjectName(QStringLiteral("chkUnderline"));
    m_colorButton->setObjectName(QStringLiteral("cmdColor"));
    m_sample->setObjectName(QStringLiteral("lblSample"));
    m_substitute->setObjectName(QStringLiteral("lblSubstitute"));

    // The scalable fonts the system offers by name, each family once.
    m_names->addItems(FontFamilies([](const QString& family) {
        // The filter sees each family as Qt names it, foundry included, while the list receives
        // the bare names.
        return !QFontDatabase::isPrivateFamily(family) && QFontDatabase::isScalable(family);
    }));
    for (const char* style : kStyles)
        m_styles->addItem(QString::fromUtf8(style));
    for (int size : kSizes)
        m_sizes->addItem(QString::number(size));
    // The style changes through its list alone, which is why the "St&ile" caption leads to the
    // list and not to this box.
    m_style->setReadOnly(true);
    m_names->setMinimumWidth(200);
    m_styles->setMinimumWidth(120);
    m_sizes->setFixedWidth(70);
    m_size->setFixedWidth(70);
    for (QListWidget* list : {m_names, m_styles, m_sizes})
        list->setFixedHeight(150);

    // textEdited is raised by the user's typing but not by setText, so a name written by
    // NamePicked or setChoice does not come back here as typed text. The size box relies on the
    // same.
    connect(m_name, &QLineEdit::textEdited, this, &FontColorDialog::NameTyped);
    // Clicking the entry that is already current raises no currentRowChanged. After a typed
    // beginning has highlighted a family, this click is what puts its full name into the box. A
    // click on another row may run NamePicked twice, with the same result.
    connect(m_names, &QListWidget::itemClicked, this, &FontColorDialog::NamePicked);
    connect(m_names, &QListWidget::currentRowChanged, this, &FontColorDialog::NamePicked);
    connect(m_styles, &QListWidget::currentRowChanged, this, &FontColorDialog::StylePicked);
    connect(m_size, &QLineEdit::textEdited, this, &FontColorDialog::SizeTyped);
    connect(m_sizes, &QListWidget::currentRowChanged, this, &FontColorDialog::SizePicked);
    // setChoice sets these boxes too, and their toggled signal then reaches ShowSample, which
    // m_filling holds back until all values are in.
    connect(m_strikethrough, &QCheckBox::toggled, this, &FontColorDialog::ShowSample);
    connect(m_underline, &QCheckBox::toggled, this, &FontColorDialog::ShowSample);
    connect(m_colorButton, &QPushButton::clicked, this, &FontColorDialog::PickColor);

    auto* lists = new QGridLayout;
    lists->addWidget(Caption(QStringLiteral("&Carattere:"), m_name, this), 0, 0);
    lists->addWidget(Caption(QStringLiteral("St&ile:"), m_styles, this), 0, 1);
    lists->addWidget(Caption(QStringLiteral("&Dimensione:"), m_size, this), 0, 2);
    lists->addWidget(m_name, 1, 0);
    lists->addWidget(m_style, 1, 1);
    lists->addWidget(m_size, 1, 2);
    lists->addWidget(m_names, 2, 0);
    lists->addWidget(m_styles, 2, 1);
    lists->addWidget(m_sizes, 2, 2);
    lists->setVerticalSpacing(2);

    auto* effects = new QGroupBox(QStringLiteral("Effetti"), this);
    auto* effectsColumn = new QVBoxLayout(effects);
    effectsColumn->addWidget(m_strikethrough);
    effectsColumn->addWidget(m_underline);
    auto* colorLabel = Caption(QStringLiteral("Co&lore:"), m_colorButton, effects);
    m_colorButton->setFixedWidth(60);
    auto* colorRow = new QHBoxLayout;
    colorRow->addWidget(colorLabel);
    colorRow->addWidget(m_colorButton);
    colorRow->addStretch();
    effectsColumn->addLayout(colorRow);
    effectsColumn->addStretch();
    // Without the colour button the colour given at the start still applies: the sample is drawn
    // in it and Choice() returns it.
    colorLabel->setVisible(withColor);
    m_colorButton->setVisible(withColor);

    auto* sample = new QGroupBox(QStringLiteral("Esempio"), this);
    auto* sampleColumn = new QVBoxLayout(sample);
    m_sample->setText(QStringLiteral("AaBbYyZz"));
    m_sample->setAlignment(Qt::AlignCenter);
    m_sample->setMinimumHeight(70);
    m_sample->setMinimumWidth(220);
    m_substitute->setWordWrap(true);
    m_substitute->setAlignment(Qt::AlignCenter);
    // The line about a missing font keeps its room while it is away, so
    // that OK and Annulla stay where the user saw them.
    m_substitute->setFixedHeight(2 * m_substitute->fontMetrics().lineSpacing());
    QSizePolicy keep = m_substitute->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    m_substitute->setSizePolicy(keep);
    sampleColumn->addWidget(m_sample, 1);
    sampleColumn->addWidget(m_substitute);

    auto* lower = new QHBoxLayout;
    lower->addWidget(effects);
    lower->addWidget(sample, 1);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setText(QStringLiteral("OK"));
    buttons->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Annulla"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    // Its lists keep their sizes: so does the dialog.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(lists);
    layout->addLayout(lower);
    layout->addWidget(buttons);

    setChoice(initial);
}

// The name may be one that no list entry has, and the size is 0 when the box holds no valid
// number. The size is the one asked for, not the smaller one the sample may use.
FontChoice FontColorDialog::Choice() const
{
    FontChoice choice;
    choice.name = m_name->text().trimmed();
    choice.size = SizeOf(m_size->text());
    choice.bold = m_bold;
    choice.italic = m_italic;
    choice.strikethrough = m_strikethrough->isChecked();
    choice.underline = m_underline->isChecked();
    choice.color = m_color;
    return choice;
}

// Replaces everything the dialog shows. With m_filling up, the handlers ignore the signals raised
// on the way, so each box, list and member is set here directly.
void FontColorDialog::setChoice(const FontChoice& choice)
{
    m_filling = true;
    m_name->setText(choice.name);
    Highlight(*m_names, Matching(*m_names, choice.name));
    m_bold = choice.bold;
    m_italic = choice.italic;
    // StyleIndex gives 0 to 3 and the list has those four rows, so currentItem() on the next line
    // is not null.
    m_styles->setCurrentRow(StyleIndex(m_bold, m_italic));
    m_style->setText(m_styles->currentItem()->text());
    m_size->setText(SizeText(choice.size));
    // The number is written without trailing zeros, as the list has it: 12.0 finds "12". 10.5
    // matches no entry and leaves the list without a highlight.
    Highlight(*m_sizes, Matching(*m_sizes, QString::number(choice.size)));
    m_strikethrough->setChecked(choice.strikethrough);
    m_underline->setChecked(choice.underline);
    m_color = choice.color;
    // Lowered before the calls below, or ShowSample would return at once and leave the old sample
    // standing.
    m_filling = false;
    ShowColor();
    ShowSample();
}

QString FontColorDialog::SampleFamily() const
{
    // QFontInfo tells the font really used, where the QFont itself would only repeat the family
    // asked for.
    return QFontInfo(m_sample->font()).family();
}

void FontColorDialog::NameTyped(const QString& text)
{
    // The list follows what is typed; the name stays as typed.
    m_filling = true;
    // Typing "ari" highlights the first family that begins so, while Choice() still returns "ari".
    Highlight(*m_names, Matching(*m_names, text));
    m_filling = false;
    ShowSample();
}

void FontColorDialog::NamePicked()
{
    // The current item is null when the highlight has been taken away; the name in the box then
    // stays.
    if (m_filling || !m_names->currentItem())
        return;
    m_name->setText(m_names->currentItem()->text());
    ShowSample();
}

void FontColorDialog::StylePicked()
{
    if (m_filling || !m_styles->currentItem())
        return;
    const int row = m_styles->currentRow();
    // The reverse of StyleIndex: row 1 is italic only, row 2 bold only, and row 3 both, as 3 >= 2
    // and 3 % 2 is 1.
    m_bold = row >= 2;
    m_italic = row % 2 == 1;
    m_style->setText(m_styles->currentItem()->text());
    ShowSample();
}

void FontColorDialog::SizeTyped(const QString& text)
{
    m_filling = true;
    const double size = SizeOf(text);
    // The text goes through a number first, so "12,0" finds the entry "12". Text that is no size
    // clears the highlight, and the sample falls back to the dialog's own size.
    Highlight(*m_sizes, size > 0 ? Matching(*m_sizes, QString::number(size)) : nullptr);
    m_filling = false;
    ShowSample();
}

void FontColorDialog::SizePicked()
{
    if (m_filling || !m_sizes->currentItem())
        return;
    // setText raises no textEdited, so SizeTyped does not run in answer.
    m_size->setText(m_sizes->currentItem()->text());
    ShowSample();
}

void FontColorDialog::PickColor()
{
    // An empty answer leaves the colour as it was.
    if (const auto color = Prompts().ChooseColor(m_color)) {
        m_color = *color;
        ShowColor();
        ShowSample();
    }
}

void FontColorDialog::ShowColor()
{
    // m_color holds blue, green and red in BGR order; QColor's name() gives the "#rrggbb" form
    // that the style sheet needs.
    const QColor color = ColorFromBgr(m_color);
    m_colorButton->setStyleSheet(QStringLiteral("background-color: %1").arg(color.name()));
    m_colorButton->setToolTip(color.name());
}

void FontColorDialog::ShowSample()
{
    if (m_filling)
        return;
    const FontChoice choice = Choice();
    QFont font(choice.name.isEmpty() ? this->font().family() : choice.name);
    font.setPointSizeF(std::min(choice.size > 0 ? choice.size : this->font().pointSizeF(), kLargestSample));
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    font.setStrikeOut(choice.strikethrough);
    font.setUnderline(choice.underline);
    m_sample->setFont(font);
    QPalette colours = m_sample->palette();
    colours.setColor(QPalette::WindowText, ColorFromBgr(m_color));
    m_sample->setPalette(colours);
    // The name stays the text's own; only the sample shows what stands in
    // for a font the system lacks.
    const QString drawn = QFontInfo(font).family();
    // Foundries are left out on both sides, so "Nimbus Sans" drawn as "Nimbus Sans [urw]" is no
    // substitute. An empty name asks for no font and gives no message.
    const bool substituted =
        !choice.name.isEmpty() && BareFamily(drawn).compare(BareFamily(choice.name), Qt::CaseInsensitive) != 0;
    m_substitute->setText(substituted ? QStringLiteral("Carattere non installato: l'esempio usa %1.").arg(drawn)
                                      : QString());
    m_substitute->setVisible(substituted);
}

} // namespace platform
