#pragma once

#include "common/Asker.h"

#include <QString>
#include <QStringList>

// The programs a document's "run a program" links name, and the user's leave
// to start them. Documents come from anyone: a link may start a program of
// the document's own folder, but nothing outside it without the user's yes.
//
// A relative name lies in the document's folder and may not leave it through
// ".."; an absolute name, and a bare name that the folder does not hold but
// the search path does, name a program outside it. So does a name in the
// folder whose file is a link to a file elsewhere: the file that would run
// is what counts. The user's answer is asked once per document, program and
// arguments, "No" being the answer Return gives, and kept in the suite's INI
// file, in a section of its own.
namespace runtime::DocumentPrograms {

enum class Place {
    InFolder,     // the program lies in the document's folder (or below it)
    Outside,      // elsewhere: it runs only with the user's leave
    LeavesFolder, // a relative name that leads out of the folder: refused
    Missing,      // no such file
};

struct Found
{
    Place place = Place::Missing;
    // The suite path of the program: for Outside the file that would really
    // run (links followed); for Missing the name in the document's folder;
    // empty for LeavesFolder.
    QString file;
};

// Finds the program a link names from a document in the folder (a suite
// path).
Found Find(const QString& documentFolder, const QString& name);

// The section of the INI file that keeps the answers.
inline constexpr char kSection[] = "ProgrammiDocumenti";

// Whether the document (its suite path) may start the program (the suite
// path Find gave) with the arguments: the answer kept for the three, else
// the user's, asked through ask "Il documento … vuole avviare il programma
// …. Consentire?" (with " con gli argomenti …" before the question when
// there are any; Yes and No, No the default) and kept.
bool MayStart(const QString& documentFile, const QString& program, const QStringList& arguments,
              const common::Asker& ask);

// The arguments as the question shows them: separated by blanks, one that
// holds a blank or a quote (or nothing) in quotes, and every control
// character written as "\xNN", so that no argument can break the question's
// lines.
QString ShownArguments(const QStringList& arguments);

} // namespace runtime::DocumentPrograms
