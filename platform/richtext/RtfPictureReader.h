#pragma once

#include "platform/richtext/Pictures.h"

#include <QSize>
#include <QStringView>

namespace platform::richtext {

// The picture of a \pict group: its kind and sizes from the words, its data
// from hexadecimal digits or \binN bytes.
class RtfPictureReader
{
public:
    void Begin();
    // True when the group the word opens is of no interest (\blipuid, \picprop).
    bool Word(QStringView w, int p);
    // Hexadecimal digits; other characters between them are passed over.
    void AppendHex(QStringView digits);
    void AppendBinary(QStringView bytes);

    // A picture of a known kind with data has been read.
    bool HasPicture() const { return m_known && !m_picture.bytes.isEmpty(); }
    // The picture with its scaling applied, as it goes into the text.
    Picture Take();

private:
    Picture m_picture;
    bool m_known = false;
    int m_hexHigh = -1;
    QSize m_scale{100, 100};
};

} // namespace platform::richtext
