#pragma once

#include <QString>

// The installer's own routines of the common module: the platform code and
// the version comparison over the programs' version notes
// (common::Utility::ReadVersionInfo).
namespace installer::Utility {

// 2 (the family without short names) on every host.
int GetWindowsPlatform();

// True when the destination folder holds no plain file of the destination
// name (found without regard to case), or when the source's version is
// greater, compared part by part (major, minor, build, revision); a file
// without a version counts as 0.0.0.0, and equal versions give false.
bool SourceIsNewer(const QString& sourceFolder, const QString& destinationFolder, const QString& sourceName,
                   const QString& destinationName);

} // namespace installer::Utility
