#pragma once

#include "model/ModelEditorServices.h"
#include "model/classMxWindow.h"

#include "platform/core/BinaryRecord.h"
#include "platform/core/Error.h"
#include "platform/ui/ScriptedPrompts.h"
#include "tests/support/ScopedModelProgram.h"
#include "tests/support/StubModelDialogs.h"

#include <QBuffer>
#include <QByteArray>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace modeltest {

// A test that runs in a program of its own: the authoring program, with a
// strict opener for every family of dialogs.
class ProgramTest : public ::testing::Test
{
protected:
    testsupport::ScopedModelProgram m_program;
};

// Bytes written from a field table: hex digits, blanks ignored.
QByteArray Hex(const char* digits);

// Writes a record with PutInFile into a byte array.
template<typename Record>
QByteArray Written(const Record& record)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    platform::BinaryWriter writer(&buffer);
    record.PutInFile(writer);
    return bytes;
}

// Reads a record with GetFromFile; gives how many bytes it took.
template<typename Record>
qint64 ReadInto(Record& record, const QByteArray& bytes)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    platform::BinaryReader reader(&buffer);
    record.GetFromFile(reader);
    return buffer.pos();
}

// Catches the internal-error reports: each is a critical message box
// "Errore interno:" + line break + the report.
class Reports
{
public:
    // The reports shown so far, without the box's heading.
    QStringList Texts() const;

private:
    platform::ScriptedPrompts m_prompts;
};

// Dialogs that a test scripts: each answer edits the exchange and says
// whether the dialog was confirmed with changes; none scripted is a cancel.
// The exchanges given are kept for checking what the model filled in.
class ScriptedDialogs : public testsupport::StubDialogOpener
{
public:
    std::function<bool(model::GradientDialog&)> gradient;
    std::function<bool(model::FxBorderDialog&)> border;
    std::function<bool(model::FxEffectDialog&)> effect;
    std::function<bool(model::MxEffectDialog&)> entrance;
    std::function<bool(model::ZoomDialog&)> zoom;
    std::function<bool(model::LinkDialog&)> link;
    std::function<bool(model::NodePropertiesDialog&)> node;

    model::GradientDialog gradientShown;
    model::FxBorderDialog borderShown;
    model::FxEffectDialog effectShown;
    model::MxEffectDialog entranceShown;
    model::ZoomDialog zoomShown;
    model::NodePropertiesDialog nodeShown;
    int shown = 0;

    bool ShowGradient(model::GradientDialog& d) override { return Run(d, gradientShown, gradient); }
    bool ShowFxBorder(model::FxBorderDialog& d) override { return Run(d, borderShown, border); }
    bool ShowFxEffect(model::FxEffectDialog& d) override { return Run(d, effectShown, effect); }
    bool ShowMxEffect(model::MxEffectDialog& d) override { return Run(d, entranceShown, entrance); }
    bool ShowZoom(model::ZoomDialog& d) override { return Run(d, zoomShown, zoom); }
    bool ShowLink(model::LinkDialog& d) override
    {
        ++shown;
        return link && link(d);
    }
    bool ShowNodeProperties(model::NodePropertiesDialog& d) override { return Run(d, nodeShown, node); }

private:
    template<typename D>
    bool Run(D& dialog, D& kept, const std::function<bool(D&)>& answer)
    {
        ++shown;
        kept = dialog;
        return answer && answer(dialog);
    }
};

// Puts scripted dialogs in the running program's place for its lifetime.
class DialogScope
{
public:
    DialogScope();
    ~DialogScope();
    ScriptedDialogs& operator*() { return *m_dialogs; }
    ScriptedDialogs* operator->() { return m_dialogs.get(); }

private:
    std::shared_ptr<ScriptedDialogs> m_dialogs;
    model::DialogService<model::DialogOpener> m_previous;
};

// A window kind for node tests: its record is Id, Primary, Left, top,
// Width, Height, the same shape as the shared part of the real ones.
class FakeWindow : public model::classMxWindow
{
public:
    QString ClassName() const override { return QStringLiteral("FakeWindow"); }
    void PutInFile(platform::BinaryWriter& file) const override;
    void GetFromFile(platform::BinaryReader& file) override;
};

// Makes the running program's kind codes create FakeWindow objects.
void InstallFakeWindowKinds();

} // namespace modeltest
