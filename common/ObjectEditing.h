#pragma once

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace platform::richtext {
class ATX32;
} // namespace platform::richtext

namespace platform::shell {
class EditedCopy;
} // namespace platform::shell

// The embedded files of a rich-text control opened as the desktop opens
// their kind: each is copied into a private folder (platform::shell::
// EditedCopy) and started with the desktop's program for its type; whatever
// that program saves comes back into the text in the object's place, with a
// fresh picture, and the text counts as changed. A text may come from
// anyone, so opening asks the user first unless the user just put the object
// there. The copies live as long as the control (or this object).
namespace common {

class ObjectEditing : public QObject
{
    Q_OBJECT

public:
    enum class Ask { First, Never };

    // Made as a child of the control.
    explicit ObjectEditing(platform::richtext::ATX32& control);
    ~ObjectEditing() override;

    // Opens the object at a position of the text. Each way it fails is told
    // the user (an object of another program, no program on the desktop for
    // its kind, the program did not start) and the result is false; so is a
    // No to the question.
    bool Open(int position, Ask ask);

    // How many objects are open.
    int OpenCount() const { return int(m_sessions.size()); }

    // The one of a control, made at first use.
    static ObjectEditing& Of(platform::richtext::ATX32& control);

    // The words that say which kind of program to install for files of a
    // MIME type.
    static QString MissingProgramText(const QString& mimeType);
    // Whether the desktop has a program for the type; when not, tells the
    // user which kind to install.
    static bool CheckProgramFor(const QString& mimeType);

signals:
    // A content came back into the text.
    void ObjectChanged();

private:
    struct Session;
    void TakeBack(Session& session, const QByteArray& bytes);

    platform::richtext::ATX32& m_control;
    std::vector<std::unique_ptr<Session>> m_sessions;
};

} // namespace common
