// mdbconvert: reads a database of the older desktop format into a new
// database of the suite, in a process of its own, so that a fault of the
// reading library on a damaged file ends this process and not the program
// that asked (platform/dao/AccessImport.h).
//
//   mdbconvert SUITE-PATH HOST-FILE NEW-DATABASE
//
// SUITE-PATH names the file in messages. Exit status 0: the new database is
// whole. On an error the output holds it as a JSON object (number,
// description, source, detail) and the status is 1; what was written of the
// new database is left to the caller.
#include "platform/core/Error.h"
#include "platform/dao/AccessImport.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 4) {
        std::fprintf(stderr, "mdbconvert SUITE-PATH HOST-FILE NEW-DATABASE\n");
        return 2;
    }
    try {
        platform::dao::AccessImport::ConvertInThisProcess(arguments[1], arguments[2], arguments[3]);
        return 0;
    } catch (const platform::Error& error) {
        const QJsonObject said{{QStringLiteral("number"), error.number()},
                               {QStringLiteral("description"), error.description()},
                               {QStringLiteral("source"), error.source()},
                               {QStringLiteral("detail"), error.detail()}};
        const QByteArray out = QJsonDocument(said).toJson(QJsonDocument::Compact);
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        return 1;
    }
}
