#pragma once

// A table form whose database is of the older desktop format and was
// converted beside it, for the tests of whatever copies forms with their
// files; and the check that a form so copied opens over its converted
// database. For test programs that link dbforms and brevano_testjet.
#include "dbforms/classDataBase.h"
#include "dbforms/classFrxDocument.h"
#include "model/classMxObjBackg.h"
#include "platform/core/HostPaths.h"
#include "platform/dao/AccessImport.h"
#include "platform/dao/Recordset.h"
#include "tests/support/JetFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace testsupport {

// Writes the table form at the suite path (".frt"), its database of the
// older format (two records of the form's table, Field_1 "Prima" first) and
// the database converted from it.
inline void MakeFormOverConvertedDatabase(const QString& form)
{
    const QString database = form.left(form.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".mdb");
    const QString table = form.mid(form.lastIndexOf(QLatin1Char('\\')) + 1).section(QLatin1Char('.'), 0, 0);
    QFile file(platform::HostPath(database));
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).absolutePath()));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(JetDatabase({{table,
                             {{QStringLiteral("Nodo"), JetColumn::Integer}, {QStringLiteral("Field_1"), JetColumn::Text}},
                             {{2, QStringLiteral("Prima")}, {-1, QStringLiteral("Seconda")}}}}));
    file.close();
    platform::dao::AccessImport::Convert(database, platform::dao::AccessImport::ConvertedPath(database));
    dbforms::classFrxDocument document;
    document.Clear(true);
    document.AddObj(std::make_shared<model::classMxObjBackg>());
    document.setFileName(form);
    document.Save(false);
    ASSERT_FALSE(document.Modified());
}

// The form at the suite path opens over the database converted from its
// own, beside it, and shows its records.
inline void ExpectFormOpensOverConvertedDatabase(const QString& form)
{
    const QString database = form.left(form.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".mdb");
    auto document = std::make_shared<dbforms::classFrxDocument>();
    document->setFileName(form);
    ASSERT_TRUE(document->Load());
    dbforms::classDataBase& opened = *document->Database();
    ASSERT_TRUE(opened.Start(document, common::AskInBox));
    EXPECT_EQ(opened.ConnectString(), platform::dao::AccessImport::ConvertedPath(database));
    // As a database window does, the main table is queried.
    ASSERT_TRUE(opened.OpenDb());
    ASSERT_TRUE(opened.Query());
    EXPECT_EQ(opened.Query()->RecordCount(), 2);
    EXPECT_EQ(opened.Query()->Value(QStringLiteral("Field_1")).toString(), QStringLiteral("Prima"));
    opened.Finish();
}

} // namespace testsupport
