#pragma once

#include <QString>
#include <QUrl>

// Which addresses an Internet window may show: http and https addresses,
// local files that exist, and the blank page. Every other scheme
// (javascript:, data:, ftp:, qrc: ...) is refused, both when a program asks
// for an address and for every request a page makes.
namespace platform::web {

namespace WebError {
constexpr int FileNotFound = 53;      // a local file that does not exist
constexpr int RefusedAddress = 20101; // a scheme an Internet window may not show
constexpr int EngineMissing = 20102;  // the web engine cannot start here
} // namespace WebError

enum class AddressVerdict { Allowed, MissingFile, RefusedScheme };

AddressVerdict CheckAddress(const QUrl& url);

// The address of a text as the programs hold it: a suite path (C:\...)
// becomes the address of its host file; anything else is taken as an
// address as it stands.
QUrl AddressFromText(const QString& text);

// The blank page.
QUrl BlankAddress();

} // namespace platform::web
