// Plain texts saved and read back. The input as a file (in the code page or
// UTF-8): read as the text editor reads a ".txt", saved as it saves one and
// read again, the same text, and the same file at a second save; saved as a
// text note, read back by the note's reader line by line. The input as a
// text (UTF-16): written as a plain text file and read back the same.
#include "fuzz/FuzzSupport.h"

#include "common/Utility.h"

#include "platform/core/Ansi.h"
#include "platform/richtext/TextFile.h"

#include <QTextCursor>
#include <QTextDocument>

#include <cstdio>
#include <cstdlib>

namespace {

[[noreturn]] void Changed(const char* what, const QByteArray& bytes)
{
    std::fprintf(stderr, "%s changed: %s\n", what, bytes.toHex(' ').constData());
    std::abort();
}

QString ReadInEditor(const QByteArray& bytes)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    platform::richtext::InsertText(cursor, bytes, platform::richtext::TypeTxt);
    return document.toPlainText();
}

QByteArray SavedByEditor(const QByteArray& bytes)
{
    QTextDocument document;
    QTextCursor cursor(&document);
    platform::richtext::InsertText(cursor, bytes, platform::richtext::TypeTxt);
    return platform::richtext::EncodeText(document, platform::richtext::TypeTxt);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));

    const QString text = platform::FromTextBytes(bytes);
    const QByteArray written = platform::ToTextBytes(text);
    if (platform::FromTextBytes(written) != text)
        Changed("text", bytes);

    const QByteArray saved = SavedByEditor(bytes);
    if (ReadInEditor(saved) != ReadInEditor(bytes))
        Changed("text saved by the editor", bytes);
    if (SavedByEditor(saved) != saved)
        Changed("file saved twice by the editor", bytes);

    // A note: lines end at CR LF; one at the end makes no empty line.
    if (text.size() <= 32000) {
        QString expected = text;
        expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        if (text.endsWith(QStringLiteral("\r\n")))
            expected.chop(1);
        const fuzz::Folder& folder = fuzz::SharedFolder();
        if (common::Utility::ReadTextFile(folder.Write(QStringLiteral("nota.txt"), written)) != expected)
            Changed("note", bytes);
    }

    QString typed(qsizetype(size / 2), Qt::Uninitialized);
    for (qsizetype i = 0; i < typed.size(); ++i)
        typed[i] = QChar(char16_t(data[2 * i] | data[2 * i + 1] << 8));
    if (QStringView(typed).isValidUtf16() && platform::FromTextBytes(platform::ToTextBytes(typed)) != typed)
        Changed("typed text", bytes);
    return 0;
}
