/*
 * Registers a document type twice: with the desktop through AssociateFileType, and as keys of the
 * classes root in the registry store. CreateAssociation runs this as separate steps, so that one
 * failing step does not stop the others, and its key values pass through SetKeyValue to
 * WriteRegistryValue. Each change is handed the log of the setup run.
 */
#include "installer/Association.h"

#include "installer/SetupRun.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/registry/FileAssociations.h"
#include "platform/ui/Prompt.h"

#include <QChar>
#include <optional>

namespace installer::Association {

using platform::registry::RegistryStore;
using platform::registry::RegistryValue;
using platform::registry::Root;

void CreateKey(Root root, const QString& key)
{
    RegistryStore().CreateKey(root, key, &Setup().Log);
}

// Type 4 parses the text as an unsigned decimal, and text that is no number becomes 0; each other
// type is stored as a string.
void WriteRegistryValue(const QString& key, const QString& valueName, int type, const QString& value)
{
    // Strings keep their terminating zero, as the old registry stored them.
    const RegistryValue stored = type == 4 ? RegistryValue::Number(value.toUInt())
                                           : RegistryValue::String(value + QChar(0));
    RegistryStore().SetValue(Root::ClassesRoot, key, valueName, stored, &Setup().Log);
}

void SetKeyValue(const QString& key, const QString& valueName, const QString& value, int type)
{
    WriteRegistryValue(key, valueName, type, value);
}

bool CreateAssociation(const QString& extension, const QString& progId, const QString& description,
                       const QString& programPath)
{
    const QString program = platform::HostPath(programPath);
    // A program that was not installed is no failure: the result is true and neither desktop nor
    // keys are touched.
    if (programPath.isEmpty() || !platform::IsFile(programPath))
        return true;
    std::optional<platform::Error> pending;
    // Keeps a platform::Error instead of letting it leave, so the later steps still run. A second
    // failure replaces the first, and the message at the end names the last one.
    const auto step = [&](auto&& action) {
        try {
            action();
        } catch (const platform::Error& error) {
            pending = error;
        }
    };
    step([&] { platform::registry::AssociateFileType(extension, description, programPath, Setup().Log); });
    step([&] {
        CreateKey(Root::ClassesRoot, extension);
        SetKeyValue(extension, QString(), progId, 1);
    });
    step([&] {
        CreateKey(Root::ClassesRoot, progId + QStringLiteral("\\shell\\open\\command"));
        SetKeyValue(progId, QString(), description, 1);
    });
    // The program quoted, so that a folder with blanks cannot name another.
    step([&] {
        // For /opt/b/Show the value becomes "/opt/b/Show" "%1", where %1 is the place of the
        // document being opened.
        SetKeyValue(progId + QStringLiteral("\\shell\\open\\command"), QString(),
                    QLatin1Char('"') + program + QStringLiteral("\" \"%1\""), 1);
    });
    step([&] {
        CreateKey(Root::ClassesRoot, progId + QStringLiteral("\\DefaultIcon"));
        SetKeyValue(progId + QStringLiteral("\\DefaultIcon"), QString(), program + QStringLiteral(",0"), 1);
    });
    if (!pending)
        return true;
    const QString text = QStringLiteral("Errore nella creazione delle associazioni. Errore ") +
                         QString::number(pending->number()) + QStringLiteral(" (") + pending->description() +
                         QStringLiteral(").");
    Setup().NoteError(text);
    platform::MsgBox(text, platform::MsgIcon::Critical);
    return false;
}

} // namespace installer::Association
