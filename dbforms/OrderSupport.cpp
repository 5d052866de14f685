#include "dbforms/OrderSupport.h"

#include "platform/core/Ansi.h"
#include "platform/core/Error.h"
#include "platform/core/HostPaths.h"
#include "platform/core/Numbers.h"
#include "platform/core/SaveFile.h"

#include <QFile>
#include <QLineEdit>
#include <QRegularExpression>
#include <QRegularExpressionValidator>

namespace dbforms {

void KeepDigits(QLineEdit* box)
{
    box->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), box));
}

std::optional<int> TypedQuantity(const QString& text)
{
    const double value = platform::Val(text);
    if (!(value <= kMaxQuantity))
        return std::nullopt;
    return value < 0 ? -1 : int(value);
}

QStringList ReadAnsiLines(const QString& suitePath)
{
    QFile file(platform::HostPath(suitePath));
    if (!file.open(QIODevice::ReadOnly))
        throw platform::Error(platform::ErrorNumber::PathFileAccessError,
                              QStringLiteral("Errore di accesso al percorso/file"), suitePath);
    QStringList lines = platform::FromAnsi(file.readAll()).split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

void WriteAnsiLines(const QString& suitePath, const QStringList& lines)
{
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += platform::ToAnsi(line) + "\r\n";
    platform::WriteFileAtomically(suitePath, bytes);
}

} // namespace dbforms
