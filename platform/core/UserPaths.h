#pragma once

#include <QString>

// Paths as the user reads and types them. Inside the suite a path is a suite
// path (C:\home\ann\x.ovd, platform/core/HostPaths.h); a box the user reads
// and types a path in shows it as the system writes it, and takes either
// form back.
namespace platform {

// A suite path as the system writes it (C:\home\ann\x.ovd ->
// /home/ann/x.ovd, C:\home\ann\ -> /home/ann/); a name relative to a
// document's folder with the system's separator (..\slides\a.ply ->
// ../slides/a.ply); the text itself where its drive is not mapped (Q:\x.ovd)
// or where it is a bare name or "".
QString ShownPath(const QString& suitePath);

// The suite path of what the user typed: a host path ("/home/ann/x.ovd",
// "~/x.ovd", "~" alone for the home folder) becomes its suite path; a
// relative name takes backslashes (slides/a.ply -> slides\a.ply); anything
// else (a suite path, an address) comes back as it was typed. Every box that takes a path reads its text through this, so that
// both "/tmp/a" and "C:\tmp\a" reach the same folder.
QString TypedPath(const QString& text);

} // namespace platform
