/*
 * Keeps a control's saved properties as a list of name and value pairs in which a value equal to
 * its default has no entry. Typed reads go through ReadProperty, so a missing entry yields the
 * default, and they set the out parameter only once the value is known to fit.
 */
#include "controls/PropertyBag.h"

#include <QImage>
#include <QPixmap>

#include <cstdint>

namespace mx3d {

namespace {

// A null pixmap is an empty picture, which counts as no picture at all.
bool IsNone(const QVariant& value)
{
    if (!value.isValid())
        return true;
    return value.typeId() == QMetaType::QPixmap && value.value<QPixmap>().isNull();
}

bool EqualsDefault(const QVariant& value, const QVariant& defaultValue)
{
    if (IsNone(defaultValue) || IsNone(value))
        return IsNone(value) && IsNone(defaultValue);
    // Pictures are not compared by content: a real picture differs from any default, so it is
    // stored.
    if (value.typeId() == QMetaType::QPixmap || defaultValue.typeId() == QMetaType::QPixmap)
        return false;
    // Values that cannot be ordered against each other count as different and are stored.
    return QVariant::compare(value, defaultValue) == QPartialOrdering::Equivalent;
}

} // namespace

QVariant PropertyBag::ReadProperty(const QString& name, const QVariant& defaultValue) const
{
    const int i = Find(name);
    return i < 0 ? defaultValue : m_entries[i].second;
}

void PropertyBag::WriteProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    const int i = Find(name);
    // Going back to the default must remove an earlier entry, or the next read would return the
    // old value. A name written again after that joins the end of the list.
    if (EqualsDefault(value, defaultValue)) {
        if (i >= 0)
            m_entries.removeAt(i);
        return;
    }
    if (i >= 0)
        m_entries[i].second = value;
    else
        m_entries.append({name, value});
}

bool PropertyBag::ReadBoolean(const QString& name, bool defaultValue, bool& out) const
{
    const QVariant value = ReadProperty(name, Boolean(defaultValue));
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok)
        return false;
    // Any number but 0 is true, so 1 reads the same as the stored -1.
    out = number != 0;
    return true;
}

bool PropertyBag::ReadInteger(const QString& name, qint64 defaultValue, qint64 min, qint64 max,
                              qint64& out) const
{
    const QVariant value = ReadProperty(name, defaultValue);
    bool ok = false;
    const qint64 number = value.toLongLong(&ok);
    if (!ok || number < min || number > max)
        return false;
    out = number;
    return true;
}

bool PropertyBag::ReadColour(const QString& name, quint32 defaultValue, quint32& out) const
{
    qint64 number = 0;
    // The range takes both signed and unsigned forms of a colour: -2147483633 and 0x8000000F end
    // as the same 32 bits.
    if (!ReadInteger(name, defaultValue, INT32_MIN, UINT32_MAX, number))
        return false;
    out = quint32(number);
    return true;
}

bool PropertyBag::ReadText(const QString& name, const QString& defaultValue, QString& out) const
{
    const QVariant value = ReadProperty(name, defaultValue);
    if (!value.canConvert<QString>())
        return false;
    out = value.toString();
    return true;
}

bool PropertyBag::ReadPicture(const QString& name, QPixmap& out) const
{
    const QVariant value = ReadProperty(name);
    // No entry is a success that clears the picture, unlike an entry of another type, which leaves
    // out alone.
    if (!value.isValid()) {
        out = QPixmap();
        return true;
    }
    if (value.typeId() == QMetaType::QPixmap) {
        out = value.value<QPixmap>();
        return true;
    }
    if (value.typeId() == QMetaType::QImage) {
        out = QPixmap::fromImage(value.value<QImage>());
        return true;
    }
    return false;
}

bool PropertyBag::Contains(const QString& name) const
{
    return Find(name) >= 0;
}

QStringList PropertyBag::Names() const
{
    QStringList names;
    for (const auto& entry : m_entries)
        names.append(entry.first);
    return names;
}

// Names match exactly, including case. WriteProperty replaces an existing entry, so a name occurs
// at most once and the first match is enough.
int PropertyBag::Find(const QString& name) const
{
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].first == name)
            return i;
    return -1;
}

} // namespace mx3d
