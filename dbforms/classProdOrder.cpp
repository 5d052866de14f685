/*
 * Takes an order for products from the catalogue files to the saved order files. ReadCatalogue
 * fills two keyed sets of lines, companies and products, whose fields are split by semicolons; it
 * must run before OrderProduct, which lets the user choose a product and puts it into the list.
 * That list lives in the order window and is the order itself, so unloading the window drops the
 * order. SaveOrder divides the list by company and writes one file for each. The customer's fields
 * are members shared by the customer dialog and the files, and m_OrderSaved tells NewOrder whether
 * to ask before dropping an order.
 */
#include "dbforms/classProdOrder.h"

#include "dbforms/OrderList.h"
#include "dbforms/OrderSupport.h"
#include "dbforms/frmListCustomer.h"
#include "dbforms/frmListOrder.h"
#include "dbforms/frmListPrintOrder.h"
#include "dbforms/frmListProduct.h"

#include "common/AppContext.h"
#include "common/InstallFolders.h"
#include "common/Pictures.h"
#include "common/Utility.h"
#include "common/UtilityDialogs.h"
#include "common/classAppEnvirom.h"
#include "common/classCountry.h"
#include "model/classOvdDocument.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"
#include "platform/core/ScreenMetrics.h"
#include "platform/core/UserPaths.h"
#include "platform/ui/ModalRunner.h"
#include "runtime/PlayerWindow.h"
#include "runtime/RuntimeServices.h"
#include "runtime/frmBuilder.h"

#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScreen>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>
#include <optional>

namespace dbforms {

namespace {

using common::Utility::GetToken;

// The number and text of a key found twice in a keyed collection.
constexpr int kDuplicateKey = 457;
// A catalogue line without the fields its file must give.
constexpr int kMissingFields = 62;

// Fields count from 1, while the customer field lists count from 0.
QString Field(const QString& line, int n)
{
    return GetToken(line, n, QLatin1Char(';'));
}

QString CaseFreeKey(const QString& key)
{
    return key.toCaseFolded();
}

// Without a registered country object the language is 0.
int CurrentLanguage()
{
    const auto country = common::App().Get<common::classCountry>();
    return country ? country->Current() : 0;
}

} // namespace

// The lines keep their file order in m_Lines, and the index maps the folded key to a position
// there. With "ab1" stored, adding "AB1" returns false and leaves the first line in place.
bool classProdOrder::KeyedLines::Add(const QString& key, const QString& line)
{
    const QString folded = CaseFreeKey(key);
    if (m_Index.contains(folded))
        return false;
    m_Index.insert(folded, m_Lines.size());
    m_Lines.append(line);
    return true;
}

// An empty result means that the key is unknown. It cannot be mistaken for an entry, because
// ReadLines never stores a blank line.
QString classProdOrder::KeyedLines::Item(const QString& key) const
{
    const auto it = m_Index.constFind(CaseFreeKey(key));
    return it == m_Index.constEnd() ? QString() : m_Lines.at(*it);
}

// An empty folder source is allowed and is dealt with in CatalogueFolder; an empty Today is
// replaced by the system date.
classProdOrder::classProdOrder(FolderSource folder, Today today)
    : m_Folder(std::move(folder)), m_Today(today ? std::move(today) : Today([] { return QDate::currentDate(); }))
{
}

// The folder is worked out anew at each call: first the given source, then the path of the open
// document, then the current folder. It can therefore change when another document is opened.
QString classProdOrder::CatalogueFolder() const
{
    if (m_Folder)
        return m_Folder();
    if (const auto document = runtime::Document(); document && !document->Path().isEmpty())
        return document->Path();
    return platform::CurrentFolder();
}

// The key is the first keyFields fields joined without a separator: with 3, the line
// "A1;B2;C3;Lamp;10" gets the key "A1B2C3". GetProduct must join its arguments in the same way.
// When a line is refused by an exception, the lines before it are already in the target.
void classProdOrder::ReadLines(const QString& path, int keyFields, int leastFields, KeyedLines& into)
{
    const QStringList lines = ReadAnsiLines(path);
    for (qsizetype number = 0; number < lines.size(); ++number) {
        const QString& line = lines.at(number);
        // Blank lines (the end of the last line among them) hold no entry.
        if (line.trimmed().isEmpty())
            continue;
        // Separators plus one give the number of fields, and empty fields count: "A;;" has three.
        // The message counts lines from 1, blank ones included.
        if (line.count(QLatin1Char(';')) + 1 < leastFields)
            throw platform::Error(kMissingFields,
                                  QStringLiteral("Mancano dei campi alla riga ") + QString::number(number + 1)
                                      + QStringLiteral(" di ") + common::Utility::StripPath(path),
                                  path);
        QString key;
        for (int n = 1; n <= keyFields; ++n)
            key += Field(line, n);
        if (!into.Add(key, line))
            throw platform::Error(kDuplicateKey,
                                  QStringLiteral("Questa chiave è già associata a un elemento dell'insieme"), path);
    }
}

// Returns an empty notice when all went well. A set is replaced only when its file exists, so a
// missing file leaves the lines of an earlier read in place. An error in the companies file also
// ends the read before the products are reached.
common::Notice classProdOrder::ReadCatalogue()
{
    const QString folder = common::Utility::SetBackslash(CatalogueFolder(), false);
    try {
        const QString companies = folder + QStringLiteral("Aziende.txt");
        if (platform::IsFile(companies)) {
            m_Companies = KeyedLines();
            ReadLines(companies, 1, 2, m_Companies);
        }
        const QString products =
            common::classCountry::FilterFileName(folder + QStringLiteral("Prodotti[ITA].txt"), CurrentLanguage());
        // The name is tested first because the language filter may yield none.
        if (!products.isEmpty() && platform::IsFile(products)) {
            m_Products = KeyedLines();
            ReadLines(products, 3, 5, m_Products);
        }
    } catch (const platform::Error& error) {
        return {QStringLiteral("Errore nel tentativo di leggere il database dei prodotti o delle aziende (")
                    + error.description() + QLatin1Char(')'),
                platform::MsgIcon::Critical};
    }
    return {};
}

QString classProdOrder::GetCompany(const QString& code) const
{
    return m_Companies.Item(code);
}

// The order of the three parts must be that of the first three fields of a product line.
QString classProdOrder::GetProduct(const QString& company, const QString& code, const QString& subCode) const
{
    return m_Products.Item(company + code + subCode);
}

// Compares the name exactly, capitals included, unlike the keyed lookups. When two companies share
// a name, the first in the file is returned.
QString classProdOrder::FindCompanyByName(const QString& name) const
{
    for (const QString& line : m_Companies.Lines()) {
        if (Field(line, 2) == name)
            return line;
    }
    return QString();
}

classProdOrder::~classProdOrder()
{
    // The window was built on this object, so it must not stay open after it.
    if (m_orderForm)
        m_orderForm->Unload();
}

// The order of this list is a contract: setCustomerFields reads it back by position,
// ShowCustomerDialog changes the entry at index 11, and WriteOrderFile writes it line by line.
QStringList classProdOrder::CustomerFields() const
{
    return {Ditta, Indirizzo, Citta, Provincia, Cap, Telefono, Fax, Email, PartIva, Sconto1, Sconto2, Iva, Pagamento};
}

void classProdOrder::setCustomerFields(const QStringList& fields)
{
    QString* const targets[] = {&Ditta,   &Indirizzo, &Citta,   &Provincia, &Cap, &Telefono, &Fax,
                                &Email,   &PartIva,   &Sconto1, &Sconto2,   &Iva, &Pagamento};
    // A shorter list leaves the remaining members as they were; surplus entries are ignored.
    for (int i = 0; i < int(std::size(targets)) && i < fields.size(); ++i)
        *targets[i] = fields.at(i);
}

QString classProdOrder::OrderFolder()
{
    return common::InstallFolder(QStringLiteral("Ordini"));
}

// Makes the window on first use, and again after it was unloaded, in which case the list starts
// afresh. Calling this is thus enough to have a list to add to, even if the window is never shown.
frmListOrder& classProdOrder::OrderForm()
{
    if (!m_orderForm || m_orderForm->IsUnloaded())
        m_orderForm = new frmListOrder(*this);
    return *m_orderForm;
}

void classProdOrder::HideOrder()
{
    if (m_orderForm)
        m_orderForm->Unload();
    m_orderForm = nullptr;
}

// Returns false when the user keeps the previous order, with nothing changed, and also when the
// customer dialog is cancelled. In that second case the old order is already dropped, and the
// order number moves on whatever the dialog returns.
bool classProdOrder::NewOrder(const common::Asker& ask)
{
    // The question is put only when there is something to lose: an unsaved order in a loaded
    // window with at least one line.
    if (!m_OrderSaved && m_orderForm && !m_orderForm->IsUnloaded() && m_orderForm->List().Count() > 0) {
        if (ask({QStringLiteral("Attenzione ! L'ordine precedente verrà perso. Confermi ?"), platform::MsgIcon::Question},
                platform::MsgButtons::YesNo, QString())
            == platform::MsgResult::No)
            return false;
    }
    m_OrderSaved = false;
    HideOrder();
    const bool confirmed = ShowCustomerDialog();
    if (const auto settings = common::App().Get<common::classAppEnvirom>()) {
        // The number starts again at 1 rather than turn negative.
        const qint16 last = settings->LastOrder();
        settings->setLastOrder(last < 0 || last >= 32767 ? qint16(1) : qint16(last + 1));
    }
    return confirmed;
}

bool classProdOrder::ShowCustomerDialog()
{
    // The QPointer turns null if the form is destroyed while it runs, which is why it is tested
    // before its fields are read.
    QPointer<frmListCustomer> form = new frmListCustomer;
    QStringList fields = CustomerFields();
    // Index 11 is Iva in the order of CustomerFields. A blank one is offered as 20 in the dialog;
    // the member itself changes only on OK.
    if (Iva.trimmed().isEmpty())
        fields[11] = QStringLiteral("20");
    form->setFields(fields);
    platform::RunModal(form);
    if (!form)
        return false;
    const bool ok = common::Utility::DialogOk(form);
    if (ok)
        setCustomerFields(form->Fields());
    form->Unload();
    return ok;
}

// The code shown, and later ordered, is the product code and its sub-code joined: "P1" and "X"
// give "P1X".
void classProdOrder::AddProductToList(frmListProduct& form, const QString& line) const
{
    form.AddItem(Field(line, 2) + Field(line, 3), Field(line, 4), Field(line, 5));
}

// Runs one product choice from dialog to order list. Only an empty catalogue gives a notice; a
// cancelled dialog or a refused new order returns an empty one, so the caller cannot tell these
// from success.
common::Notice classProdOrder::OrderProduct(const QString& company, const QString& product, const QString& subCode,
                                            const common::Asker& ask)
{
    if (m_Products.Count() == 0)
        return {QStringLiteral("Il Database dei prodotti è vuoto o mancante."), platform::MsgIcon::Exclamation};
    // A blank Ditta means that no customer has been entered yet, so a new order has to be opened
    // first.
    if (Ditta.trimmed().isEmpty() && !NewOrder(ask))
        return {};

    QPointer<frmListProduct> form = new frmListProduct(*this);
    const QString companyName = Field(GetCompany(company), 2);
    form->lblAzienda->setText(companyName);
    // With a sub-code only that one product is offered; without it, each line of the product is,
    // whatever its sub-code.
    if (!subCode.isEmpty()) {
        const QString line = GetProduct(company, product, subCode);
        if (!line.isEmpty())
            AddProductToList(*form, line);
    } else {
        for (const QString& line : m_Products.Lines()) {
            if (CaseFreeKey(Field(line, 1)) == CaseFreeKey(company)
                && CaseFreeKey(Field(line, 2)) == CaseFreeKey(product))
                AddProductToList(*form, line);
        }
    }
    // Runs the click handler on the first row, so the dialog opens as if the user had clicked
    // there.
    if (form->lvwProd->topLevelItemCount() > 0)
        form->lvwProd_ItemClick(form->lvwProd->topLevelItem(0));

    platform::RunModal(form);
    if (!form)
        return {};
    if (common::Utility::DialogOk(form)) {
        if (QTreeWidgetItem* chosen = form->SelectedItem()) {
            const QString code = chosen->text(frmListProduct::Codice);
            const int quantity = int(platform::Val(chosen->text(frmListProduct::Quantita)));
            OrderList& list = OrderForm().List();
            // An item is the same when its code and its company are.
            const int existing = list.Find(code, companyName);
            if (existing >= 0) {
                const QString question = QStringLiteral("Il prodotto è già presente nell'ordine (quantità: ")
                                         + list.Text(existing, OrderList::Quantita)
                                         + QStringLiteral("). Vuoi modificare l'ordine ?");
                if (ask({question, platform::MsgIcon::Question}, platform::MsgButtons::YesNo, QString())
                    == platform::MsgResult::Yes) {
                    // The chosen quantity is added to the present one: 3 in the order and 2 chosen
                    // give 5.
                    list.setQuantity(existing, list.At(existing).quantity + quantity);
                    OrderForm().UpdateTotal();
                }
            } else if (quantity > 0) {
                list.Append({code, chosen->text(frmListProduct::Descrizione), chosen->text(frmListProduct::Prezzo),
                             quantity, companyName});
                OrderForm().UpdateTotal();
            }
        }
    }
    if (form)
        form->Unload();
    return {};
}

// Restores the window's place from lowloc.dat, one number per line: left, top, width, height, then
// one width for each column of the list. Left and top are offsets from an origin that depends on
// the mode. Without a readable file the form stays as it is.
void classProdOrder::PlaceOrderForm(frmListOrder& form) const
{
    const QString path = common::Utility::SetBackslash(CatalogueFolder(), false) + QStringLiteral("lowloc.dat");
    if (!platform::IsFile(path))
        return;
    QStringList lines;
    try {
        lines = ReadAnsiLines(path);
    } catch (const platform::Error&) {
        return;
    }
    // Each field on its own: a missing, damaged or absurd one is passed over.
    const auto number = [&lines](int index, double low, double high) -> std::optional<int> {
        if (index >= lines.size())
            return std::nullopt;
        bool ok = false;
        const double value = lines.at(index).trimmed().toDouble(&ok);
        // The range is tested while the value is still a double, because converting one that does
        // not fit an int is undefined.
        if (!ok || !std::isfinite(value) || value < low || value > high)
            return std::nullopt;
        return int(platform::RoundHalfEven(value));
    };
    const auto left = number(0, -32768, 32767);
    const auto top = number(1, -32768, 32767);
    const auto width = number(2, 0, 32767);
    const auto height = number(3, 0, 32767);
    for (int column = 0; column < OrderList::ColumnCount; ++column) {
        const auto stored = number(4 + column, 0, 32767);
        if (!stored)
            continue;
        const QString present = QString::number(form.ColumnWidth(column));
        // The texts are compared, not the numbers. With a present width of 1000, a stored "1000"
        // sets 750, while a stored "1200" is taken as it is; a width of 300 or less is never
        // reduced.
        const bool same = lines.at(4 + column).trimmed() == present;
        form.setColumnWidth(column, same && *stored > 300 ? *stored - 250 : *stored);
    }

    QPoint origin;
    if (common::App().PlayMode()) {
        // mapToGlobal gives pixels, and the factor turns them into twips, the unit of the stored
        // offsets. Without a loaded builder the origin is just -30, -30.
        if (runtime::frmBuilder* builder = runtime::LoadedBuilder())
            origin = builder->picContainer->mapToGlobal(QPoint(0, 0)) * platform::ScreenMetrics::kTwipsPerPixel;
        origin -= QPoint(30, 30);
    } else {
        origin = frmListOrder::EditOrigin();
    }
    if (left)
        form.setLeft(origin.x() + *left);
    if (top)
        form.setTop(origin.y() + *top);
    if (width)
        form.setWidth(*width);
    if (height)
        form.setHeight(*height);

    // Whatever the file said, the window stays where it can be reached.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        // From here on the units are screen pixels, not twips.
        const QRect room = screen->availableGeometry();
        QRect place = form.frameGeometry();
        // Bounding the size first keeps the upper limit of each clamp from falling below its lower
        // one, which std::clamp does not allow. Only the position is applied afterwards; the
        // form's size is not changed here.
        place.setSize(place.size().boundedTo(room.size()));
        // QRect's right edge is left + width - 1, hence the + 1. In a room from 0 to 1919, a
        // window 400 wide may start at 1919 - 400 + 1 = 1520 at most.
        place.moveLeft(std::clamp(place.left(), room.left(), room.right() - place.width() + 1));
        place.moveTop(std::clamp(place.top(), room.top(), room.bottom() - place.height() + 1));
        form.move(place.topLeft());
    }
}

// Placement comes before either way of showing, so the window opens where it was stored. The file
// name is handed to the form along with the flag for saving its position.
common::Notice classProdOrder::ShowOrderDialog(bool modal, bool savePosition)
{
    QPointer<frmListOrder> form = &OrderForm();
    form->setSaveWinPos(savePosition);
    form->setFileName(common::Utility::SetBackslash(CatalogueFolder(), false) + QStringLiteral("lowloc.dat"));
    PlaceOrderForm(*form);
    if (modal) {
        platform::RunModal(form);
        return {};
    }
    QWidget* owner = nullptr;
    if (common::App().PlayMode())
        owner = runtime::Services().playerWindow->Window();
    else if (runtime::frmBuilder* builder = runtime::LoadedBuilder())
        owner = builder->window();
    if (owner && form->parentWidget() != owner) {
        // setParent moves the widget and hides it, so its position is kept and put back, and show
        // has to come after. Passing the window flags again keeps it a window of its own instead
        // of a child inside the owner.
        const QPoint place = form->pos();
        form->setParent(owner, form->windowFlags());
        form->move(place);
    }
    // An earlier modal show leaves no modality behind.
    form->setWindowModality(Qt::NonModal);
    form->show();
    form->raise();
    return {};
}

// The string has the form SaveOrder returns, file name and company in turn, and reaches the form
// through its tag. An empty one means that there is nothing to print.
common::Notice classProdOrder::PrintWindow(const QString& files)
{
    if (files.isEmpty())
        return {QStringLiteral("Nessun prodotto è stato ancora ordinato."), platform::MsgIcon::Information};
    QPointer<frmListPrintOrder> form = new frmListPrintOrder(*this);
    form->setTag(files);
    platform::RunModal(form);
    if (form)
        form->Unload();
    return {};
}

// Returns the files as "name;company;name;company" together with the failures. Both are empty when
// no order window is loaded.
classProdOrder::SavedOrder classProdOrder::SaveOrder()
{
    if (!m_orderForm || m_orderForm->IsUnloaded())
        return {};
    // Only companies with something to order get a file.
    const OrderList& list = m_orderForm->List();
    // Companies are kept once each in the order of their first line. Their position here picks the
    // letter in the file name.
    QStringList companies;
    for (int i = 0; i < list.Count(); ++i) {
        const OrderList::Item& item = list.At(i);
        if (!item.company.isEmpty() && OrderList::Ordered(item) && !companies.contains(item.company))
            companies.append(item.company);
    }
    QStringList result;
    SavedOrder saved;
    for (int index = 0; index < companies.size(); ++index) {
        // A company whose file fails is added to the failures and left out of the result; the
        // remaining ones are still written.
        const QString path = WriteOrderFile(companies.at(index), index, saved.failures);
        if (!path.isEmpty())
            result << common::Utility::StripPath(path) << companies.at(index);
    }
    m_OrderSaved = true;
    saved.files = result.join(QLatin1Char(';'));
    return saved;
}

// Writes the file of one company and returns its path, or an empty string after adding a notice to
// failures. The order window must be loaded with its list, as SaveOrder makes sure.
QString classProdOrder::WriteOrderFile(const QString& company, int index, common::Notices& failures)
{
    const QDate today = m_Today();
    const qint16 number = [] {
        const auto settings = common::App().Get<common::classAppEnvirom>();
        return settings ? settings->LastOrder() : qint16(0);
    }();
    const QString folder = OrderFolder();
    // The files of one order share its number and differ by the letter: index 0 gives "a", index 1
    // gives "b".
    const QString path = folder + QStringLiteral("\\Ordine") + common::FormatNumber(number, QStringLiteral("0##"))
                         + QChar(u'a' + index) + QLatin1Char('-')
                         + common::FormatDate(today.startOfDay(), QStringLiteral("yy")) + QStringLiteral(".txt");
    bool written = common::Utility::CreatePath(folder);
    if (written) {
        const QString line = FindCompanyByName(company);
        QStringList lines;
        lines << platform::Str(qint64(number)) + QLatin1Char(' ')
              << common::FormatDate(today.startOfDay(), QStringLiteral("dd/mm/yyyy"));
        lines << CustomerFields();
        lines << Field(line, 1) << company;
        for (int n = 3; n <= 9; ++n)
            lines << Field(line, n);
        const OrderList& list = OrderForm().List();
        for (int i = 0; i < list.Count(); ++i) {
            const OrderList::Item& item = list.At(i);
            // This is the test by which SaveOrder chose the companies, so at least one product
            // line follows the head.
            if (item.company == company && OrderList::Ordered(item))
                lines << item.code + QLatin1Char(';') + item.description + QLatin1Char(';') + item.price
                             + QLatin1Char(';') + QString::number(item.quantity);
        }
        try {
            WriteAnsiLines(path, lines);
        } catch (const platform::Error&) {
            written = false;
        }
    }
    if (!written) {
        failures.push_back({QStringLiteral("Errore nel tentativo di salvare l'ordine ") + platform::ShownPath(path),
                            platform::MsgIcon::Exclamation});
        return QString();
    }
    m_OrderSaved = true;
    return path;
}

// Builds a one-line description: "A;P1;X;Lamp;10" gives "P1X - Lamp - £ 10". Without a sub-code
// the first matching line in file order stands for the product. An unknown product gives an empty
// string.
QString classProdOrder::GetProductDescr(const QString& company, const QString& product, const QString& subCode)
{
    QString line;
    if (!subCode.isEmpty()) {
        line = GetProduct(company, product, subCode);
    } else {
        for (const QString& candidate : m_Products.Lines()) {
            if (CaseFreeKey(Field(candidate, 1)) == CaseFreeKey(company)
                && CaseFreeKey(Field(candidate, 2)) == CaseFreeKey(product)) {
                line = candidate;
                break;
            }
        }
    }
    if (line.isEmpty())
        return QString();
    return Field(line, 2) + Field(line, 3) + QStringLiteral(" - ") + Field(line, 4) + QStringLiteral(" - £ ")
           + Field(line, 5);
}


} // namespace dbforms
