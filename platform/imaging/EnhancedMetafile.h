#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

// Enhanced metafiles (emf), as rich texts embed them and as files. The
// records are turned into SVG by the libemf2svg library, loaded with the
// first such picture, and the SVG, made self-contained, is drawn by Qt's
// SVG reader. The bytes come from strangers: the header (with the parts it
// places by offsets, which must lie inside it) and the chain of records are
// checked before the library sees them, the header's description goes (the
// library would read it up to zeros it may not find), texts stored as glyph
// numbers of their font are left out (the library would shut fontconfig
// down under the program's fonts), and the sizes of the file, of the SVG
// and of the drawn picture are bounded.
namespace platform::imaging {

// The size the metafile gives itself in pixels at 96 per inch: its frame,
// else its bounds. Empty when the bytes are not a whole enhanced metafile
// (its header, records that follow one another to the end-of-file record)
// or claim a size no picture has.
QSize EnhancedMetafileSize(const QByteArray& bytes);

// The size a metafile is drawn at: the size asked for, made smaller where
// it is over the pixel budget (64 MB), its proportions kept.
QSize WithinPixelBudget(QSize size);

// The metafile drawn at the size in pixels (its own when empty; within the
// pixel budget), ARGB32
// premultiplied, transparent where nothing is drawn. Throws the
// damaged-picture error (source: the given name) when the bytes cannot be
// drawn, and the unsupported-format error when the decoder is missing.
QImage DecodeEnhancedMetafile(const QByteArray& bytes, QSize size, const QString& source);

} // namespace platform::imaging
