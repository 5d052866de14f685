#pragma once

#include <QString>
#include <exception>

namespace platform {

// The one error type of the suite: a number, a description and the source
// that raised it, as files, processes, the database and the other platform
// services report their failures. The description is the text a user may
// see, always in Italian; the detail keeps the system's or the engine's own
// words (often English) for the error log, never for a message box.
class Error : public std::exception
{
public:
    Error(int number, QString description, QString source = QString(), QString detail = QString());

    int number() const { return m_number; }
    const QString& description() const { return m_description; }
    const QString& source() const { return m_source; }
    const QString& detail() const { return m_detail; }

    const char* what() const noexcept override { return m_what.constData(); }

private:
    int m_number;
    QString m_description;
    QString m_source;
    QString m_detail;
    QByteArray m_what;
};

// Numbers of the errors raised by the platform layer; the same numbers the
// messages of the programs show ("Errore 53 (...)").
namespace ErrorNumber {
constexpr int BadFileNameOrNumber = 52;
constexpr int FileNotFound = 53;
constexpr int BadFileMode = 54;
constexpr int FileAlreadyOpen = 55;
constexpr int DeviceIoError = 57;
constexpr int FileAlreadyExists = 58;
constexpr int DiskFull = 61;
constexpr int InputPastEndOfFile = 62;
constexpr int BadRecordLength = 59;
constexpr int PermissionDenied = 70;
constexpr int DeviceUnavailable = 68;
constexpr int PathFileAccessError = 75;
constexpr int PathNotFound = 76;
constexpr int InvalidProcedureCall = 5;
constexpr int Overflow = 6;
constexpr int OutOfMemory = 7;
constexpr int SubscriptOutOfRange = 9;
constexpr int TypeMismatch = 13;
constexpr int BadFileFormat = 321;
constexpr int CannotUnloadDesignControl = 362;
} // namespace ErrorNumber

} // namespace platform
