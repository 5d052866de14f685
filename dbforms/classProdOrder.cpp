#include "dbforms/classProdOrder.h"

#include "common/AppContext.h"
#include "common/Utility.h"
#include "common/classCountry.h"
#include "model/classOvdDocument.h"
#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/ui/Prompt.h"
#include "runtime/RuntimeServices.h"

#include <QFile>
#include <QRegularExpression>

namespace dbforms {

namespace {

using common::Utility::GetToken;

// The number and text of a key found twice in a keyed collection.
constexpr int kDuplicateKey = 457;

QString Field(const QString& line, int n)
{
    return GetToken(line, n, QLatin1Char(';'));
}

QString CaseFreeKey(const QString& key)
{
    return key.toCaseFolded();
}

int CurrentLanguage()
{
    const auto country = common::App().Get<common::classCountry>();
    return country ? country->Current() : 0;
}

} // namespace

bool classProdOrder::KeyedLines::Add(const QString& key, const QString& line)
{
    const QString folded = CaseFreeKey(key);
    if (m_Index.contains(folded))
        return false;
    m_Index.insert(folded, m_Lines.size());
    m_Lines.append(line);
    return true;
}

QString classProdOrder::KeyedLines::Item(const QString& key) const
{
    const auto it = m_Index.constFind(CaseFreeKey(key));
    return it == m_Index.constEnd() ? QString() : m_Lines.at(*it);
}

classProdOrder::classProdOrder(FolderSource folder) : m_Folder(std::move(folder)) {}

QString classProdOrder::CatalogueFolder() const
{
    if (m_Folder)
        return m_Folder();
    if (const auto document = runtime::Document(); document && !document->Path().isEmpty())
        return document->Path();
    return platform::CurrentFolder();
}

void classProdOrder::ReadLines(const QString& path, int keyFields, KeyedLines& into)
{
    QFile file(platform::HostPath(path));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                              QStringLiteral("Errore di accesso al percorso/file"), path);
    const QStringList lines =
        platform::FromAnsi(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& line : lines) {
        // Blank lines (the end of the last line among them) hold no entry.
        if (line.trimmed().isEmpty())
            continue;
        QString key;
        for (int n = 1; n <= keyFields; ++n)
            key += Field(line, n);
        if (!into.Add(key, line))
            throw platform::Error(kDuplicateKey,
                                  QStringLiteral("Questa chiave è già associata a un elemento dell'insieme"), path);
    }
}

void classProdOrder::LoadDatabase()
{
    const QString folder = common::Utility::SetBackslash(CatalogueFolder(), false);
    try {
        const QString companies = folder + QStringLiteral("Aziende.txt");
        if (platform::IsFile(companies)) {
            m_Companies = KeyedLines();
            ReadLines(companies, 1, m_Companies);
        }
        const QString products =
            common::classCountry::FilterFileName(folder + QStringLiteral("Prodotti[ITA].txt"), CurrentLanguage());
        if (!products.isEmpty() && platform::IsFile(products)) {
            m_Products = KeyedLines();
            ReadLines(products, 3, m_Products);
        }
    } catch (const platform::Error& error) {
        platform::MsgBox(QStringLiteral("Errore nel tentativo di leggere il database dei prodotti o delle aziende (")
                             + error.description() + QLatin1Char(')'),
                         platform::MsgIcon::Critical);
    }
}

QString classProdOrder::GetCompany(const QString& code) const
{
    return m_Companies.Item(code);
}

QString classProdOrder::GetProduct(const QString& company, const QString& code, const QString& subCode) const
{
    return m_Products.Item(company + code + subCode);
}

QString classProdOrder::FindCompanyByName(const QString& name) const
{
    for (const QString& line : m_Companies.Lines()) {
        if (Field(line, 2) == name)
            return line;
    }
    return QString();
}

void classProdOrder::ShowOrderDialog(bool, bool)
{
    platform::MsgBox(runtime::NullProductOrder::UnavailableText(), platform::MsgIcon::Information);
}

void classProdOrder::ShowPrintDialog()
{
    platform::MsgBox(runtime::NullProductOrder::UnavailableText(), platform::MsgIcon::Information);
}

void classProdOrder::ShowProductDialog(const QString&, const QString&, const QString&)
{
    platform::MsgBox(runtime::NullProductOrder::UnavailableText(), platform::MsgIcon::Information);
}

} // namespace dbforms
