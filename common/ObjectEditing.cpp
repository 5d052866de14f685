/*
 * Runs the round trip of an embedded object: Open takes its bytes from the control, writes them to
 * an EditedCopy and starts the desktop's program on that copy, and the copy's Changed signal leads
 * to TakeBack, which puts the new bytes into the text. A Session ties the object to its copy, and
 * its key is what links the two. The key changes with each replacement, so it has to be renewed
 * before the next save or the next Open can find the object.
 */
#include "common/ObjectEditing.h"

#include "common/Utility.h"
#include "platform/core/FileRead.h"
#include "platform/richtext/ATX32.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/shell/EditedCopy.h"
#include "platform/shell/Opener.h"
#include "platform/ui/Prompt.h"

#include <QFileInfo>
#include <QLocale>
#include <QMimeDatabase>

namespace common {

using platform::richtext::EmbeddedObject;

// Lives on the heap behind a unique_ptr, so its address stays the same when m_sessions grows; the
// signal handlers in Open hold a reference to it.
struct ObjectEditing::Session
{
    // The object's current key in the control, compared in Open to recognise an object that is
    // already open.
    QString key;
    QString name;
    // The program and its arguments as ProgramFor gave them, kept so that a second Open can start
    // the same command without asking the desktop again.
    QStringList command;
    std::unique_ptr<platform::shell::EditedCopy> copy;
};

namespace {

// The kind of program for a family of types, as the user would look for it.
QString KindOfProgram(const QString& mimeType)
{
    struct Kind
    {
        const char* part;
        const char* words;
    };
    // The first part found in the type wins, so special entries must stay above the general ones:
    // "text/rtf" matches "rtf" and asks for a word processor, where "text/" would have asked for a
    // text editor.
    static const Kind kinds[] = {
        {"opendocument.formula", "un editor di formule"},
        {"opendocument.spreadsheet", "un foglio di calcolo"},
        {"ms-excel", "un foglio di calcolo"},
        {"spreadsheetml", "un foglio di calcolo"},
        {"opendocument.presentation", "un programma di presentazioni"},
        {"ms-powerpoint", "un programma di presentazioni"},
        {"presentationml", "un programma di presentazioni"},
        {"opendocument.text", "un programma di videoscrittura"},
        {"msword", "un programma di videoscrittura"},
        {"wordprocessingml", "un programma di videoscrittura"},
        {"rtf", "un programma di videoscrittura"},
        {"opendocument.graphics", "un programma di disegno"},
        {"application/pdf", "un visualizzatore di documenti PDF"},
        {"image/", "un programma di grafica"},
        {"audio/", "un lettore audio"},
        {"video/", "un lettore video"},
        {"text/", "un editor di testi"},
    };
    for (const Kind& kind : kinds)
        if (mimeType.contains(QLatin1String(kind.part)))
            return QString::fromUtf8(kind.words);
    return QStringLiteral("un programma che apra questo tipo di file");
}

// A formula gets an extra first line about the formula editor; other types get the text of
// MissingProgramText alone.
void TellNoProgram(const QString& mimeType)
{
    const bool formula = mimeType == QLatin1String(EmbeddedObject::kFormulaType);
    platform::MsgBox((formula ? QStringLiteral("Non è possibile collegare l'editor di formule.") + QChar(10) : QString())
                         + ObjectEditing::MissingProgramText(mimeType),
                     platform::MsgIcon::Exclamation);
}

} // namespace

ObjectEditing& ObjectEditing::Of(platform::richtext::ATX32& control)
{
    // The search covers direct children only, so the ObjectEditing of another control nested
    // inside this one is not taken for its own.
    if (auto* editing = control.findChild<ObjectEditing*>(QString(), Qt::FindDirectChildrenOnly))
        return *editing;
    // Not a leak: the constructor makes the control its parent, and the control deletes it.
    return *new ObjectEditing(control);
}

bool ObjectEditing::CheckProgramFor(const QString& mimeType)
{
    if (platform::shell::Desktop().ProgramFor(mimeType, QString()))
        return true;
    TellNoProgram(mimeType);
    return false;
}

ObjectEditing::ObjectEditing(platform::richtext::ATX32& control)
    : QObject(&control)
    , m_control(control)
{
}

// Defined here because the header only declares Session, and destroying the unique_ptrs in
// m_sessions needs the complete type.
ObjectEditing::~ObjectEditing() = default;

QString ObjectEditing::MissingProgramText(const QString& mimeType)
{
    const QMimeType type = QMimeDatabase().mimeTypeForName(mimeType);
    // The desktop's name of the kind in Italian, whatever the system's
    // language: the description follows the default locale.
    QString comment;
    if (type.isValid()) {
        // A default-constructed QLocale is the current default, saved here because setDefault acts
        // on the whole program and must be undone right after the description is read.
        const QLocale system;
        QLocale::setDefault(QLocale(QLocale::Italian, QLocale::Italy));
        comment = type.comment();
        QLocale::setDefault(system);
    }
    // A type without a description is shown bare; otherwise its name follows the description in
    // brackets.
    const QString described = !comment.isEmpty()
        ? QStringLiteral("«") + comment + QStringLiteral("» (") + mimeType + QLatin1Char(')')
        : mimeType;
    return QStringLiteral("Sul sistema non c'è un programma che apra i file di tipo ") + described
        + QStringLiteral(". Installare ") + KindOfProgram(mimeType) + QStringLiteral(" e riprovare.");
}

bool ObjectEditing::Open(int position, Ask ask)
{
    EmbeddedObject object;
    QString key;
    if (!m_control.EmbeddedObjectAt(position, object, &key)) {
        platform::MsgBox(QStringLiteral("Questo oggetto è stato creato da un programma che non c'è su questo sistema: "
                                        "non può essere aperto."),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    // The key is compared rather than the position, which shifts as the text is edited. A match
    // never reaches the code below, so an object gets no second copy and the user is not asked
    // again.
    for (const auto& session : m_sessions) {
        if (session->key != key)
            continue;
        // Open already: its program is started again on the same copy.
        if (platform::shell::Desktop().StartCommand(session->command,
                                                    QFileInfo(session->copy->HostFile()).absolutePath()))
            return true;
        platform::MsgBox(QStringLiteral("Impossibile avviare il programma ") + session->command.first()
                             + QStringLiteral("."),
                         platform::MsgIcon::Exclamation);
        return false;
    }

    // The session stays local until its program has started. Each early return below destroys it
    // together with its copy, so m_sessions holds only objects whose program was started.
    auto session = std::make_unique<Session>();
    session->key = key;
    session->name = object.name;
    session->copy = std::make_unique<platform::shell::EditedCopy>(object.name, object.bytes, platform::FileLimit::Text);
    if (!session->copy->Ready()) {
        platform::MsgBox(QStringLiteral("Impossibile preparare l'oggetto ") + object.name
                             + QStringLiteral(" per la modifica: ") + session->copy->Error(),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    const QString type = session->copy->MimeType();
    const auto command = platform::shell::Desktop().ProgramFor(type, session->copy->HostFile());
    if (!command) {
        TellNoProgram(type);
        return false;
    }
    session->command = *command;
    // The question names the program without its folder: "/usr/bin/editor" is shown as "editor".
    const QString program = QFileInfo(command->first()).fileName();
    // With Ask::Never the box is skipped altogether; with Ask::First any answer but Yes ends the
    // opening before anything is started.
    if (ask == Ask::First
        && platform::MsgBox(QStringLiteral("L'oggetto ") + object.name
                                + QStringLiteral(" verrà aperto con il programma ") + program
                                + QStringLiteral(". Consentire?"),
                            platform::MsgIcon::Question, platform::MsgButtons::YesNo)
            != platform::MsgResult::Yes)
        return false;
    if (!platform::shell::Desktop().StartCommand(*command, QFileInfo(session->copy->HostFile()).absolutePath())) {
        platform::MsgBox(QStringLiteral("Impossibile avviare il programma ") + program + QStringLiteral("."),
                         platform::MsgIcon::Exclamation);
        return false;
    }
    // Taken before the move below empties the local pointer. The reference stays good in the
    // handlers because the session owns the copy that emits the signals, so neither outlives the
    // other.
    Session& kept = *session;
    connect(kept.copy.get(), &platform::shell::EditedCopy::Changed, this,
            [this, &kept](const QByteArray& bytes) { TakeBack(kept, bytes); });
    // A failed reading is only reported: the session stays, and the text keeps the content it last
    // had.
    connect(kept.copy.get(), &platform::shell::EditedCopy::Unreadable, this, [&kept](const QString& why) {
        Utility::ReportError(QStringLiteral("ObjectEditing: l'oggetto ") + kept.name
                                 + QStringLiteral(" modificato non può essere ripreso: ") + why,
                             true);
    });
    m_sessions.push_back(std::move(session));
    return true;
}

void ObjectEditing::TakeBack(Session& session, const QByteArray& bytes)
{
    // The control identifies the object by its old key and returns the one of the replacement, or
    // an empty string when the old key is no longer in the text.
    const QString key = m_control.ReplaceEmbeddedObject(session.key, EmbeddedObject{session.name, bytes});
    if (key.isEmpty()) {
        // The object left the text meanwhile: there is nowhere to put it.
        Utility::ReportError(QStringLiteral("ObjectEditing: l'oggetto ") + session.name
                                 + QStringLiteral(" non è più nel testo; le modifiche non vengono riprese."),
                             true);
        return;
    }
    // Without this the next save would look for a key that has been replaced, and Open would take
    // the object for one not yet open.
    session.key = key;
    emit ObjectChanged();
}

} // namespace common
