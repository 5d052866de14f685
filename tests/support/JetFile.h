#pragma once

#include <QByteArray>
#include <QString>
#include <QVariant>
#include <vector>

namespace testsupport {

// Writes small databases in the Jet 3 file format (the older desktop
// database files whose extension is ".mdb"), so that tests have such files
// without keeping binaries. No free tool writes the format, so this is the
// smallest file the format allows, laid out by hand:
//
//   page 0   the database definition: the format's name, version 0 (Jet 3),
//            and its RC4-masked block (key 0x6b39dac7) giving language 0x409,
//            code page 1252 and database key 0 (pages not encrypted);
//   page 1   a data page whose rows are the page-usage maps (type 0: the
//            start page and one bit per page) of every table;
//   page 2   the definition of the catalog table MSysObjects (Id, ParentId,
//            Name, Type, Flags, LvProp), one row per table, its own row with
//            the system flags 0x80000002;
//   then     each table's definition page and its data pages.
//
// A definition page holds the table's row count, its columns (18 bytes each:
// type, number, variable slot, id, sort order 0x409, code page, flags, fixed
// offset, length) and their names (a length byte and Windows-1252 bytes);
// there are no indexes. A data page holds its row offsets after a 10-byte
// header, rows from the end of the page backwards. A row is the column count,
// the fixed columns, the variable ones, then from the end backwards: the null
// mask (1 = a value; for a yes/no column, which takes no byte, the value),
// the count of variable columns, their offsets and the end offset, one byte
// each. So a row is at most 256 bytes; memo and long binary values are kept
// inside the row (a 12-byte head with the length and flag 0x80, then the
// bytes).
struct JetColumn
{
    enum Type {
        Boolean = 0x01,
        Byte = 0x02,
        Integer = 0x03,
        Long = 0x04,
        Currency = 0x05,
        Single = 0x06,
        Double = 0x07,
        DateTime = 0x08,
        Text = 0x0A,
        LongBinary = 0x0B,
        Memo = 0x0C,
    };
    QString name;
    Type type;
    bool autoNumber = false;
};

struct JetTable
{
    QString name;
    std::vector<JetColumn> columns;
    // One value per column; an invalid QVariant is a null (no for a yes/no
    // column). DateTime takes a double (days since 30 December 1899),
    // Currency a whole number of ten-thousandths, LongBinary a QByteArray.
    std::vector<QVariantList> rows;
};

// The file's bytes; throws std::length_error when the tables do not fit
// the limits above (a row, the catalog, the columns of a table, the pages).
QByteArray JetDatabase(const std::vector<JetTable>& tables);

} // namespace testsupport
