/*
 * Plays the user in data entry and checks the outcome from outside: typing and clicks go to the
 * live form control on the canvas, while stored rows are read by a separate sqlite3 process,
 * opened read-only.
 */
#include "DataEntrySupport.h"

#include "controls/MxPanel.h"
#include "controls/MxTextField.h"
#include "form/MxForm.h"
#include "form/frmBuilder.h"
#include "form/frmMain.h"
#include "platform/fx/FxShape.h"

#include <QAction>
#include <QProcess>
#include <QTest>

namespace formtest {

form::MxForm& DataEntryTest::Control() const
{
    return *Canvas().mxfForm;
}

mx3d::MxTextField* DataEntryTest::Text(int n) const
{
    return qobject_cast<mx3d::MxTextField*>(Control().GetControl(QStringLiteral("Field_") + QString::number(n)));
}

QString DataEntryTest::Counter() const
{
    return Main().lblRecord->Caption();
}

QString DataEntryTest::Rows(const QString& database, const QString& sql) const
{
    QProcess sqlite;
    sqlite.start(QStringLiteral("sqlite3"), {QStringLiteral("-readonly"), Host(database), sql});
    // Also false when sqlite3 cannot be started. The marker text then makes the comparison fail
    // visibly, where an empty string could pass for an empty table.
    if (!sqlite.waitForFinished(10000))
        return QStringLiteral("<sqlite3 did not answer>");
    return QString::fromUtf8(sqlite.readAllStandardOutput()).trimmed();
}

void DataEntryTest::Type(int n, const QString& text) const
{
    mx3d::MxTextField* field = Text(n);
    // A failed ASSERT leaves only this helper, and the calling test runs on.
    ASSERT_TRUE(field) << n;
    emit field->Click();
    field->setText(text);
}

void DataEntryTest::PressButton(int id) const
{
    platform::fx::FxShape* button = Control().fxsButton(id);
    ASSERT_TRUE(button && button->isVisible()) << id;
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

void DataEntryTest::Compile() const
{
    Main().mnuFileCompile->trigger();
}

void DataEntryTest::TableFormInEntry(const QString& name)
{
    Start();
    NewForm(name);
    Main().mnuInsertTextField->trigger();
    Compile();
}

} // namespace formtest
