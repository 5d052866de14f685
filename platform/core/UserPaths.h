#pragma once

#include <QString>

// Paths as the user reads and types them. Inside the suite a path is a suite
// path (C:\home\ann\x.ovd, platform/core/HostPaths.h); a box the user reads
// and types a path in shows it as the system writes it, and takes either
// form back.
namespace platform {

// A suite path as the system writes it (C:\home\ann\x.ovd ->
// /home/ann/x.ovd, C:\home\ann\ -> /home/ann/); the text itself where its
// drive is not mapped or where it is no whole path (a bare name, "").
QString ShownPath(const QString& suitePath);

// The suite path of what the user typed: a host path ("/home/ann/x.ovd",
// "~/x.ovd", "~" alone for the home folder) becomes its suite path; anything
// else (a suite path, a relative name) comes back as it was typed.
QString TypedPath(const QString& text);

} // namespace platform
