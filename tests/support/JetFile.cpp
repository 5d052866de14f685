/*
 * Builds a complete Jet 3 database in memory, page by page, and returns it as one byte array.
 * JetDatabase first turns the table rows into bytes with Row and FieldBytes and packs them with
 * DataPages, because the number of data pages a table takes decides where the next table's
 * definition stands. With those numbers known it writes the catalog rows and the usage maps, and
 * then appends the pages in number order. Nothing in the result is patched afterwards, so the
 * numbering pass and the appending pass must agree. Limits are enforced by Require, which throws
 * std::length_error.
 */
#include "tests/support/JetFile.h"

#include "platform/core/Ansi.h"

#include <QtEndian>
#include <array>
#include <cstring>
#include <stdexcept>

namespace testsupport {

namespace {

constexpr int PageSize = 2048;
constexpr int CatalogPage = 2;
constexpr quint32 SystemFlags = 0x80000002u;

// The offset counts bytes from the start of the page, and the caller keeps the whole value inside
// it. The non-const data() detaches a shared array, so no other copy of the page changes.
void Put16(QByteArray& page, int at, quint16 value)
{
    qToLittleEndian(value, page.data() + at);
}

void Put32(QByteArray& page, int at, quint32 value)
{
    qToLittleEndian(value, page.data() + at);
}

// What a file of this writer cannot hold.
void Require(bool holds, const char* what)
{
    if (!holds)
        throw std::length_error(what);
}

int FixedSize(JetColumn::Type type)
{
    switch (type) {
    case JetColumn::Byte: return 1;
    case JetColumn::Integer: return 2;
    case JetColumn::Long:
    case JetColumn::Single: return 4;
    case JetColumn::Double:
    case JetColumn::Currency:
    case JetColumn::DateTime: return 8;
    // Zero stands for the variable types and for Boolean alike, so a caller that must tell them
    // apart asks IsFixed instead.
    default: return 0;
    }
}

// A yes/no column is fixed and takes no byte: its value is its bit of the
// null mask.
bool IsFixed(JetColumn::Type type)
{
    return FixedSize(type) > 0 || type == JetColumn::Boolean;
}

// The RC4 stream the definition page is masked with.
QByteArray Rc4Stream(int length)
{
    const std::array<unsigned char, 4> key{0xc7, 0xda, 0x39, 0x6b};
    std::array<unsigned char, 256> s{};
    for (int i = 0; i < 256; ++i)
        s[size_t(i)] = static_cast<unsigned char>(i);
    // Key scheduling: the four key bytes repeat over the 256 swaps, and the order of the swaps is
    // what makes the stream depend on the key.
    for (int i = 0, j = 0; i < 256; ++i) {
        j = (j + s[size_t(i)] + key[size_t(i % 4)]) & 0xFF;
        std::swap(s[size_t(i)], s[size_t(j)]);
    }
    QByteArray out(length, '\0');
    // Both indexes start again at 0 here, on the permuted table. The stream depends on nothing but
    // the key and the position, and since it is applied with XOR, applying it twice gives the
    // plain bytes back.
    for (int n = 0, i = 0, j = 0; n < length; ++n) {
        i = (i + 1) & 0xFF;
        j = (j + s[size_t(i)]) & 0xFF;
        std::swap(s[size_t(i)], s[size_t(j)]);
        out[n] = static_cast<char>(s[size_t((s[size_t(i)] + s[size_t(j)]) & 0xFF)]);
    }
    return out;
}

QByteArray DefinitionPage()
{
    QByteArray page(PageSize, '\0');
    page[1] = 1;
    std::memcpy(page.data() + 4, "Standard Jet DB", 15);
    Put32(page, 0x14, 0); // Jet 3
    // The masked block starts at file offset 0x18, so a file offset becomes an index by
    // subtracting that: 0x3A is byte 34 here. Whatever stays zero in the plain block comes out as
    // the bare stream byte.
    QByteArray plain(126, '\0');
    qToLittleEndian<quint16>(0x0409, plain.data() + (0x3A - 0x18));
    qToLittleEndian<quint16>(1252, plain.data() + (0x3C - 0x18));
    const QByteArray stream = Rc4Stream(plain.size());
    for (int i = 0; i < plain.size(); ++i)
        page[0x18 + i] = static_cast<char>(plain[i] ^ stream[i]);
    return page;
}

QByteArray FieldBytes(const JetColumn& column, const QVariant& value)
{
    // Fixed types get their full width now, since the cases below write in place. Boolean, Text,
    // Memo and LongBinary start empty, and for Boolean it stays so.
    QByteArray bytes(FixedSize(column.type), '\0');
    switch (column.type) {
    case JetColumn::Boolean: break;
    case JetColumn::Byte: bytes[0] = static_cast<char>(value.toInt()); break;
    case JetColumn::Integer: qToLittleEndian<qint16>(qint16(value.toInt()), bytes.data()); break;
    case JetColumn::Long: qToLittleEndian<qint32>(qint32(value.toLongLong()), bytes.data()); break;
    case JetColumn::Single: qToLittleEndian<float>(value.toFloat(), bytes.data()); break;
    case JetColumn::Currency: qToLittleEndian<qint64>(value.toLongLong(), bytes.data()); break;
    case JetColumn::Double:
    case JetColumn::DateTime: qToLittleEndian<double>(value.toDouble(), bytes.data()); break;
    case JetColumn::Text: bytes = platform::ToAnsi(value.toString()); break;
    case JetColumn::Memo:
    case JetColumn::LongBinary: {
        const QByteArray data = column.type == JetColumn::Memo ? platform::ToAnsi(value.toString()) : value.toByteArray();
        // Only the first four bytes of the head are filled: a memo of 5 characters, one byte each,
        // gives 05 00 00 80, eight zero bytes and the 5 characters, 17 bytes in all.
        bytes = QByteArray(12, '\0');
        qToLittleEndian<quint32>(quint32(data.size()) | 0x80000000u, bytes.data());
        bytes += data;
        break;
    }
    }
    return bytes;
}

QByteArray Row(const std::vector<JetColumn>& columns, const QVariantList& values)
{
    Require(values.size() == qsizetype(columns.size()), "a value for each column");
    // The count is stored in the row's first byte, which ends at 255.
    Require(columns.size() <= 255, "at most 255 columns");
    const int count = int(columns.size());
    QByteArray row(1, static_cast<char>(count));
    // One bit per column, rounded up to whole bytes: 8 columns take one byte, 9 take two.
    QByteArray mask((count + 7) / 8, '\0');
    for (int i = 0; i < count; ++i) {
        // For a yes/no column the bit is the value itself, so a null and a no are written alike.
        const bool set = columns[size_t(i)].type == JetColumn::Boolean ? values.value(i).toBool()
                                                                        : values.value(i).isValid();
        if (set)
            mask[i / 8] = static_cast<char>(mask[i / 8] | (1 << (i % 8)));
        // A null in a fixed column still takes its full width in zeros, because the definition
        // page gives the column one offset that must hold for every row.
        if (IsFixed(columns[size_t(i)].type))
            row += values.value(i).isValid() ? FieldBytes(columns[size_t(i)], values.value(i))
                                             : QByteArray(FixedSize(columns[size_t(i)].type), '\0');
    }
    std::vector<int> offsets;
    for (int i = 0; i < count; ++i) {
        if (IsFixed(columns[size_t(i)].type))
            continue;
        // The offset is noted even for a null, which adds no bytes. Its start then equals the next
        // offset, and the clear mask bit tells it from an empty text.
        offsets.push_back(int(row.size()));
        if (values.value(i).isValid())
            row += FieldBytes(columns[size_t(i)], values.value(i));
    }
    if (!offsets.empty()) {
        offsets.push_back(int(row.size())); // the end of the variable data
        // The offsets go in reverse, the end offset first. A Long and the Text "abc" give the
        // count byte, four bytes, the text at 5 to 7, then 8, 5, the variable count 1 and the mask
        // 0x03: 12 bytes.
        for (auto it = offsets.rbegin(); it != offsets.rend(); ++it)
            row += static_cast<char>(*it);
        row += static_cast<char>(offsets.size() - 1);
    }
    row += mask;
    // This keeps the one-byte offsets above true: the offsets, the count and the mask follow the
    // variable data, so in a row of 256 bytes or fewer the end offset stays below 256.
    Require(row.size() <= 256, "a row of this writer holds at most 256 bytes");
    return row;
}

// Data pages of the table at the given page numbers on; gives the pages.
std::vector<QByteArray> DataPages(int definitionPage, const std::vector<QByteArray>& rows)
{
    std::vector<QByteArray> pages;
    QByteArray page;
    int count = 0;
    int end = PageSize;
    // Closes the page being filled. An empty array means that no page is open, so an empty row
    // list yields no pages. The header gets the row count and the free bytes between the offset
    // list and the lowest row.
    auto finish = [&] {
        if (page.isEmpty())
            return;
        Put16(page, 8, quint16(count));
        Put16(page, 2, quint16(end - (10 + 2 * count)));
        pages.push_back(page);
        page.clear();
    };
    for (const QByteArray& row : rows) {
        // The new row needs its own bytes and a two-byte offset. With rows of 100 bytes a page
        // takes 19: 148 bytes remain above the last offset's limit check, and a twentieth row
        // would leave 48 where the header and offsets need 50.
        if (page.isEmpty() || end - row.size() < 10 + 2 * (count + 1)) {
            // The old page must be closed before count and end are reset, as its header is made
            // from them.
            finish();
            page = QByteArray(PageSize, '\0');
            page[0] = 1;
            page[1] = 1;
            Put32(page, 4, quint32(definitionPage));
            count = 0;
            end = PageSize;
        }
        end -= int(row.size());
        std::memcpy(page.data() + end, row.constData(), size_t(row.size()));
        Put16(page, 10 + 2 * count, quint16(end));
        ++count;
    }
    finish();
    return pages;
}

QByteArray DefinitionOf(const JetTable& table, bool system, quint32 mapPointer)
{
    QByteArray page(PageSize, '\0');
    page[0] = 2;
    page[1] = 1;
    page[2] = 'V';
    page[3] = 'C';
    const int count = int(table.columns.size());
    int variable = 0;
    for (const JetColumn& column : table.columns)
        variable += IsFixed(column.type) ? 0 : 1;
    Put32(page, 12, quint32(table.rows.size()));
    // One above the row count, which continues the numbering when the rows hold 1, 2, 3 and so on.
    Put32(page, 16, quint32(table.rows.size() + 1)); // the next automatic number
    page[20] = static_cast<char>(system ? 0x53 : 0x4E);
    Put16(page, 21, quint16(count));
    Put16(page, 23, quint16(variable));
    Put16(page, 25, quint16(count));
    Put32(page, 35, mapPointer);
    Put32(page, 39, mapPointer);
    // With 18 bytes per column after the first 43, this lets through at most 111 columns.
    Require(43 + 18 * count <= PageSize, "the columns fill one page");
    int at = 43;
    int fixedOffset = 0;
    int variableSlot = 0;
    for (int i = 0; i < count; ++i) {
        const JetColumn& column = table.columns[size_t(i)];
        const bool fixed = IsFixed(column.type);
        page[at] = static_cast<char>(column.type);
        Put16(page, at + 1, quint16(i));
        // Slots count the variable columns alone, in the order in which Row writes their offsets.
        // In the catalog, Name gets slot 0 and LvProp slot 1.
        Put16(page, at + 3, quint16(fixed ? 0 : variableSlot));
        Put16(page, at + 5, quint16(i));
        Put16(page, at + 9, 0x0409);
        Put16(page, at + 11, column.type == JetColumn::Text || column.type == JetColumn::Memo ? 1252 : 0);
        page[at + 13] = static_cast<char>((fixed ? 0x01 : 0) | 0x02 | (column.autoNumber ? 0x04 : 0));
        // Fixed offsets count from just after the row's count byte and pass over variable columns:
        // the catalog's Id, ParentId, Type and Flags stand at 0, 4, 8 and 10. A Boolean has width
        // 0, so the next fixed column shares its offset.
        Put16(page, at + 14, quint16(fixed ? fixedOffset : 0));
        Put16(page, at + 16, quint16(fixed ? FixedSize(column.type) : column.type == JetColumn::Text ? 255 : 0));
        if (fixed)
            fixedOffset += FixedSize(column.type);
        else
            ++variableSlot;
        at += 18;
    }
    for (const JetColumn& column : table.columns) {
        const QByteArray name = platform::ToAnsi(column.name);
        // The two extra bytes keep room for the end mark written after the last name.
        Require(name.size() <= 255 && at + 1 + name.size() + 2 <= PageSize, "the column names fill one page");
        page[at++] = static_cast<char>(name.size());
        std::memcpy(page.data() + at, name.constData(), size_t(name.size()));
        at += int(name.size());
    }
    Put16(page, at, 0xFFFF);
    at += 2;
    // The length can be written only now, when the end of the names is known.
    Put32(page, 8, quint32(at - 8));
    Put16(page, 2, quint16(PageSize - at - 8));
    return page;
}

} // namespace

QByteArray JetDatabase(const std::vector<JetTable>& tables)
{
    JetTable catalog{QStringLiteral("MSysObjects"),
                     {{QStringLiteral("Id"), JetColumn::Long},
                      {QStringLiteral("ParentId"), JetColumn::Long},
                      {QStringLiteral("Name"), JetColumn::Text},
                      {QStringLiteral("Type"), JetColumn::Integer},
                      {QStringLiteral("Flags"), JetColumn::Long},
                      {QStringLiteral("LvProp"), JetColumn::LongBinary}},
                     {}};

    // Pages from 3 on: the catalog's data, then each table's definition and data.
    std::vector<std::vector<QByteArray>> tableRows;
    for (const JetTable& table : tables) {
        std::vector<QByteArray> rows;
        for (const QVariantList& values : table.rows)
            rows.push_back(Row(table.columns, values));
        tableRows.push_back(std::move(rows));
    }
    std::vector<int> definitionPages;
    std::vector<std::vector<QByteArray>> tableData;
    // Page 4 goes to the first table. If it has one data page, that is page 5 and the next table's
    // definition is page 6.
    int next = CatalogPage + 2; // page 3 holds the catalog's rows
    for (size_t t = 0; t < tables.size(); ++t) {
        definitionPages.push_back(next);
        tableData.push_back(DataPages(next, tableRows[t]));
        next += 1 + int(tableData.back().size());
    }

    // Passing the flags through qint32 gives the signed value with the same 32 bits, as a Long
    // column holds it.
    catalog.rows.push_back({CatalogPage, 0x0F000000, QStringLiteral("MSysObjects"), 1, qint64(qint32(SystemFlags)), QVariant()});
    // A table's Id is the number of its definition page, so these rows can be made only after the
    // numbering above.
    for (size_t t = 0; t < tables.size(); ++t)
        catalog.rows.push_back({definitionPages[t], 0x0F000000, tables[t].name, 1, 0, QVariant()});
    std::vector<QByteArray> catalogRows;
    for (const QVariantList& values : catalog.rows)
        catalogRows.push_back(Row(catalog.columns, values));
    const std::vector<QByteArray> catalogData = DataPages(CatalogPage, catalogRows);
    // A second catalog page would push every later page one place on, away from the numbers
    // already stored.
    Require(catalogData.size() == 1, "the catalog fills one page");

    // Page 1: one usage map per table (row 0 the catalog's, row t+1 table t's).
    auto usageMap = [](const std::vector<int>& pages) {
        // Page p is bit p % 8 of byte 5 + p / 8, so page 3 sets 0x08 in byte 5.
        QByteArray map(5 + 64, '\0'); // type 0, start page 0, then a bit per page
        for (int p : pages)
            map[5 + p / 8] = static_cast<char>(map[5 + p / 8] | (1 << (p % 8)));
        return map;
    };
    std::vector<QByteArray> maps{usageMap({CatalogPage + 1})};
    for (size_t t = 0; t < tables.size(); ++t) {
        std::vector<int> pages;
        for (size_t d = 0; d < tableData[t].size(); ++d)
            pages.push_back(definitionPages[t] + 1 + int(d));
        maps.push_back(usageMap(pages));
    }
    // Here next is one past the last page, so page 511 is the highest allowed.
    Require(next <= 64 * 8, "the usage maps cover 512 pages");
    const std::vector<QByteArray> mapPages = DataPages(0, maps);
    // Each map takes 69 bytes and a two-byte offset, so 28 fit the page: the catalog's and those
    // of 27 tables.
    Require(mapPages.size() == 1, "the usage maps fill one page");

    QByteArray file = DefinitionPage();
    file += mapPages.front();
    // A map pointer is the page number shifted left by 8 with the row in the low byte: page 1, row
    // 0 here, and row t + 1 for table t below.
    file += DefinitionOf(catalog, true, (1u << 8) | 0u);
    file += catalogData.front();
    for (size_t t = 0; t < tables.size(); ++t) {
        file += DefinitionOf(tables[t], false, (1u << 8) | quint32(t + 1));
        for (const QByteArray& page : tableData[t])
            file += page;
    }
    return file;
}

} // namespace testsupport
