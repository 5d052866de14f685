#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The key-word search of a program's help: the words of every page of the
// help's folder, so that "Cerca argomento" finds the topics that speak of a
// word. Words are compared without case and accents ("proprieta" finds
// "Proprietà"), each typed word as the beginning of a word of the page.
namespace platform {

class HelpIndex
{
public:
    struct Topic
    {
        QString title; // the page's heading, without the help's name
        QString page;  // the page's file name in the folder ("310.html")
        QStringList words; // folded, sorted, each once
    };

    // Reads the pages ("*.html") of a folder of the host. Pages too large
    // for a help page are left out, as are unreadable ones.
    static HelpIndex Load(const QString& hostFolder);

    const QString& Folder() const { return m_folder; }
    const std::vector<Topic>& Topics() const { return m_topics; }
    // The topics, in the order of their titles, whose words begin with each
    // word of the text typed; every topic for an empty text.
    std::vector<const Topic*> Find(const QString& typed) const;

    // A word as the search compares it: lower case, without accents.
    static QString Fold(const QString& word);
    // The words of a page's text, its markup and entities read.
    static QStringList WordsOf(const QString& html);

private:
    QString m_folder;
    std::vector<Topic> m_topics;
};

} // namespace platform
