#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "controls/Mx3DLibExport.h"

class QPixmap;

// The design-time properties of one control as its host form saves them:
// one entry a property under the property's own name, holding a value only
// when it differs from the property's default. Values keep their property's
// type: Booleans as 16-bit -1 and 0, colours as 32-bit integers, texts as
// texts, pictures as pixmaps, enumerations at the width the control gives.
namespace mx3d {

class MX3DLIB_EXPORT PropertyBag
{
public:
    // The stored value, or defaultValue when the bag holds none.
    QVariant ReadProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;
    // Stores the value, or leaves the name out when the value equals the
    // default (an empty picture equals the default "none").
    void WriteProperty(const QString& name, const QVariant& value,
                       const QVariant& defaultValue = QVariant());

    bool Contains(const QString& name) const;
    // Names in the order they were first written.
    QStringList Names() const;
    int Count() const { return int(m_entries.size()); }
    void Clear() { m_entries.clear(); }

    // Typed reads for the controls: the value under name (or the default)
    // goes to out; a value that does not fit the type leaves out unchanged
    // and gives false, so that reading goes on with the next key.
    bool ReadBoolean(const QString& name, bool defaultValue, bool& out) const;
    bool ReadInteger(const QString& name, qint64 defaultValue, qint64 min, qint64 max, qint64& out) const;
    bool ReadColour(const QString& name, quint32 defaultValue, quint32& out) const;
    bool ReadText(const QString& name, const QString& defaultValue, QString& out) const;
    bool ReadPicture(const QString& name, QPixmap& out) const;

    // Typed values of the conventions, used by the controls.
    static QVariant Boolean(bool value) { return QVariant::fromValue<qint16>(value ? -1 : 0); }
    static QVariant Colour(quint32 oleColour) { return QVariant::fromValue<quint32>(oleColour); }

private:
    int Find(const QString& name) const;

    QList<QPair<QString, QVariant>> m_entries;
};

} // namespace mx3d
