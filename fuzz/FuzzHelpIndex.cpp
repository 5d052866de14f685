// The search of a program's help: two pages of a help folder and the words
// typed into "Cerca argomento", as three parts of the input; the index of
// the folder, its search, and the words of each page.
#include "fuzz/FuzzSupport.h"

#include "platform/ui/HelpIndex.h"

#include <QDir>

#include <exception>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    fuzz::StartOnce();
    const std::vector<QByteArray> parts = fuzz::Parts(data, size, 3);
    const fuzz::Folder& folder = fuzz::SharedFolder();
    folder.Clear();
    QDir().mkpath(folder.Host(QStringLiteral("aiuto")));
    folder.Write(QStringLiteral("aiuto/100.html"), parts[0]);
    folder.Write(QStringLiteral("aiuto/310.html"), parts[1]);
    try {
        const platform::HelpIndex index = platform::HelpIndex::Load(folder.Host(QStringLiteral("aiuto")));
        const QString typed = QString::fromUtf8(parts[2]);
        index.Find(typed);
        for (const QString& word : typed.split(QLatin1Char(' ')))
            platform::HelpIndex::Fold(word);
        platform::HelpIndex::WordsOf(QString::fromUtf8(parts[0]));
    } catch (const std::exception&) {
    }
    return 0;
}
