// The embedded files of the rich-text control: inserted, found under the
// pointer and replaced by a new content.
#include "platform/richtext/ATX32.h"

#include "platform/core/Error.h"
#include "platform/core/FileRead.h"
#include "platform/core/HostPaths.h"
#include "platform/richtext/EmbeddedObject.h"
#include "platform/richtext/Pictures.h"
#include "platform/richtext/RtfReader.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

namespace platform::richtext {

namespace {

// The image format of the character at a position; invalid for any other.
QTextImageFormat ImageAt(const QTextDocument& document, int position)
{
    // characterCount() includes the final paragraph separator. For the text "ab" it is 3, so
    // positions 0 and 1 pass and 2 is refused, which also keeps position + 1 valid below.
    if (position < 0 || position >= document.characterCount() - 1)
        return {};
    // QTextCursor takes only a non-const document; the cursor is used here for reading alone.
    QTextCursor cursor(const_cast<QTextDocument*>(&document));
    cursor.setPosition(position);
    // charFormat() describes the character before the cursor, so the cursor has to stand after the
    // one asked about.
    cursor.setPosition(position + 1, QTextCursor::KeepAnchor);
    const QTextCharFormat format = cursor.charFormat();
    return format.isImageFormat() ? format.toImageFormat() : QTextImageFormat();
}

// True only when the image has a stored picture, that picture carries an object group, and the
// group can be read. An ordinary picture stops at the empty group.
bool ObjectOf(const QTextImageFormat& format, EmbeddedObject& object)
{
    Picture picture;
    return PictureOf(format, picture) && !picture.objectGroup.isEmpty()
        && EmbeddedObject::FromRtf(picture.objectGroup, object);
}

} // namespace

int ATX32::ObjectAt(const QPoint& viewportPoint) const
{
    // hitTest() works in document coordinates: with the view scrolled down by 200, a point at y 30
    // is looked up at y 230.
    const QPoint point = viewportPoint + QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // A fuzzy hit gives the nearest position even for a point beside the text, so the box test
    // below decides whether the object was really hit.
    const int hit = document()->documentLayout()->hitTest(point, Qt::FuzzyHit);
    // A point on a picture's right half gives the position after it.
    for (const int position : {hit, hit - 1}) {
        const QTextImageFormat format = ImageAt(*document(), position);
        Picture picture;
        // The group is only checked for presence, not read, so EmbeddedObjectAt() can still refuse
        // a position returned from here.
        if (!format.isValid() || !PictureOf(format, picture) || picture.objectGroup.isEmpty())
            continue;
        QTextCursor cursor(document());
        cursor.setPosition(position);
        const QRect before = cursorRect(cursor);
        cursor.setPosition(position + 1);
        const QRect after = cursorRect(cursor);
        // The box runs from the caret before the object to the caret after it. Their heights can
        // differ: tops of 10 and 14 with bottoms of 30 and 50 give 10 to 50. cursorRect() is in
        // viewport coordinates, hence the unscrolled point in the test.
        const QRect box(QPoint(before.left(), std::min(before.top(), after.top())),
                        QPoint(after.left(), std::max(before.bottom(), after.bottom())));
        if (box.contains(viewportPoint))
            return position;
    }
    return -1;
}

bool ATX32::EmbeddedObjectAt(int position, EmbeddedObject& object, QString* key) const
{
    const QTextImageFormat format = ImageAt(*document(), position);
    if (!format.isValid() || !ObjectOf(format, object))
        return false;
    // The key is the image's name, the same value ReplaceEmbeddedObject() searches for. It is
    // written only on success, and callers may pass null.
    if (key)
        *key = format.name();
    return true;
}

QString ATX32::InsertEmbeddedObject(const EmbeddedObject& object)
{
    QTextCursor cursor = textCursor();
    cursor.removeSelectedText();
    // Taken after the selection is gone, so it marks where the object's first character will
    // stand.
    const int at = cursor.position();
    // The characters' format where the object goes (past other objects):
    // the object and what is typed after it keep the font of the text
    // around them.
    QTextCursor before(cursor);
    while (before.charFormat().isImageFormat() && before.movePosition(QTextCursor::PreviousCharacter)) {
    }
    // When images reach back to the start of the document, there is no text to copy from and the
    // paragraph's own character format is used.
    const QTextCharFormat around =
        before.charFormat().isImageFormat() ? cursor.block().charFormat() : before.charFormat();
    // The object comes in as a text read from a file brings it.
    cursor.beginEditBlock();
    RtfReader::ReadFragment(QString::fromLatin1(object.Group()), cursor);
    QTextCursor inserted(document());
    inserted.setPosition(at);
    inserted.setPosition(cursor.position(), QTextCursor::KeepAnchor);
    QTextCharFormat font;
    // Only the font properties set explicitly are carried over, and they are merged: replacing the
    // whole format would drop the image properties that make the character an object.
    font.setFont(around.font(), QTextCharFormat::FontPropertiesSpecifiedOnly);
    inserted.mergeCharFormat(font);
    cursor.endEditBlock();
    cursor.setCharFormat(around);
    setTextCursor(cursor);
    FlushSpacing();
    // The new object's key, or an empty string when what was read does not begin with an image.
    return ImageAt(*document(), at).name();
}

// Replaces the first image whose name equals the key and returns the new image's key, so callers
// must drop the old one. An empty result means the key was empty or not found.
QString ATX32::ReplaceEmbeddedObject(const QString& key, const EmbeddedObject& object)
{
    if (key.isEmpty())
        return QString();
    for (QTextBlock block = document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.charFormat().isImageFormat() || fragment.charFormat().toImageFormat().name() != key)
                continue;
            QTextCursor cursor(document());
            cursor.setPosition(fragment.position());
            // Neighbouring images of identical format can share one fragment, so one character is
            // selected and not the fragment's length.
            cursor.setPosition(fragment.position() + 1, QTextCursor::KeepAnchor);
            cursor.beginEditBlock();
            cursor.removeSelectedText();
            const int at = cursor.position();
            RtfReader::ReadFragment(QString::fromLatin1(object.Group()), cursor);
            cursor.endEditBlock();
            m_dataChanged = true;
            FlushSpacing();
            // Leaving at once also matters because the edit has made the block and fragment
            // iterators stale.
            return ImageAt(*document(), at).name();
        }
    }
    return QString();
}

} // namespace platform::richtext
