#pragma once

#include "platform/richtext/RtfReader.h"

#include <QFile>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>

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
