/*
 * Helpers shared by the model tests: they decode expected bytes, strip the heading from error
 * reports and swap entries in the services that InstalledServices() returns. DialogScope puts the
 * earlier dialogs back at its end, whereas the window-kind factory stays set. FakeWindow writes
 * and reads its six fields in the same order.
 */
#include "ModelTestSupport.h"

namespace modeltest {

QByteArray Hex(const char* digits)
{
    return QByteArray::fromHex(QByteArray(digits).replace(' ', ""));
}

QStringList Reports::Texts() const
{
    const QString heading = QStringLiteral("Errore interno:") + QChar(10);
    QStringList texts;
    for (QString text : m_prompts.Messages())
        texts << (text.startsWith(heading) ? text.mid(heading.size()) : text);
    return texts;
}

DialogScope::DialogScope()
    : m_dialogs(std::make_shared<ScriptedDialogs>()), m_previous(testsupport::InstalledServices().dialogs)
{
    testsupport::InstalledServices().dialogs = m_dialogs;
}

DialogScope::~DialogScope()
{
    testsupport::InstalledServices().dialogs = m_previous;
}

void FakeWindow::PutInFile(platform::BinaryWriter& file) const
{
    file.WriteInt16(Id());
    file.WriteBool16(Primary());
    file.WriteInt16(Left());
    file.WriteInt16(top());
    file.WriteInt16(Width());
    file.WriteInt16(Height());
}

void FakeWindow::GetFromFile(platform::BinaryReader& file)
{
    setId(file.ReadInt16());
    setPrimary(file.ReadBool16());
    setLeft(file.ReadInt16());
    setTop(file.ReadInt16());
    setWidth(file.ReadInt16());
    setHeight(file.ReadInt16());
}

void InstallFakeWindowKinds()
{
    // The kind code is ignored, so the new window does not learn its WinType here.
    testsupport::InstalledServices().windowKinds = [](qint32) { return std::make_shared<FakeWindow>(); };
}

} // namespace modeltest
