#pragma once

#include "platform/richtext/RtfReader.h"
#include "platform/richtext/RtfWriter.h"

#include <QFile>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>
#include <functional>
#include <gtest/gtest.h>
#include <string>

// The hand-written fixtures of the rich-text tests.
inline QByteArray RichTextFixture(const char* name)
{
    QFile file(QStringLiteral(RICHTEXT_FIXTURES "/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

inline void LoadRtf(QTextDocument& doc, const QByteArray& rtf)
{
    QTextCursor cursor(&doc);
    platform::richtext::RtfReader::ReadDocument(rtf, cursor, QStringLiteral("test"));
}

// Runs the check on the fixture as read and after a write-then-read.
inline void CheckBothWays(const char* name, const std::function<void(QTextDocument&)>& check)
{
    QTextDocument first;
    LoadRtf(first, RichTextFixture(name));
    {
        SCOPED_TRACE("as read");
        check(first);
    }
    const QByteArray written = platform::richtext::RtfWriter::Write(first, platform::richtext::RtfWriter::Flavour::Rtf);
    QTextDocument second;
    LoadRtf(second, written);
    SCOPED_TRACE(std::string("written again:\n") + written.constData());
    check(second);
}

inline QTextBlock BlockWithText(QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.text() == text)
            return b;
    ADD_FAILURE() << "no paragraph " << text.toStdString();
    return {};
}

// The character format inside the paragraph at the first character of the word.
inline QTextCharFormat FormatAt(QTextDocument& doc, const QString& word)
{
    const int at = doc.toPlainText().indexOf(word);
    EXPECT_GE(at, 0) << word.toStdString();
    QTextCursor c(&doc);
    c.setPosition(at + 1);
    return c.charFormat();
}

// The tables of the text, in their order.
inline QList<QTextTable*> Tables(QTextDocument& doc)
{
    QList<QTextTable*> tables;
    for (QTextFrame* frame : doc.rootFrame()->childFrames())
        if (auto* table = qobject_cast<QTextTable*>(frame))
            tables.append(table);
    return tables;
}
