/*
 * Reads a folder of HTML help pages into topics, each with a title and a sorted list of folded
 * words, and finds the topics that match what a user types. Load and Find cut and fold text with
 * the same Tokens, so both sides compare alike.
 */
#include "platform/ui/HelpIndex.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTextDocumentFragment>
#include <algorithm>

namespace platform {

namespace {

// A help page is a few kilobytes; anything far larger is not one of ours.
constexpr qint64 kMaxPageBytes = 1024 * 1024;
// Counts the pages taken in, not the files skipped.
constexpr int kMaxPages = 2000;

// The first h1 wins over the title element, and the fallback serves when neither is there or the
// one found holds no text. Tags and entities are resolved and runs of white space become one
// blank.
QString TitleOf(const QString& html, const QString& fallback)
{
    static const QRegularExpression heading(QStringLiteral("<h1[^>]*>(.*?)</h1>"),
                                            QRegularExpression::CaseInsensitiveOption
                                                | QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression title(QStringLiteral("<title[^>]*>(.*?)</title>"),
                                          QRegularExpression::CaseInsensitiveOption
                                              | QRegularExpression::DotMatchesEverythingOption);
    QRegularExpressionMatch m = heading.match(html);
    if (!m.hasMatch())
        m = title.match(html);
    if (!m.hasMatch())
        return fallback;
    const QString text = QTextDocumentFragment::fromHtml(m.captured(1)).toPlainText().simplified();
    return text.isEmpty() ? fallback : text;
}

// The folded words of a plain text, those shorter than minLength left out.
QStringList Tokens(const QString& text, int minLength)
{
    QStringList words;
    QString word;
    // Length is measured before folding. With a minimum of 2, "l'area" leaves only "area".
    const auto flush = [&] {
        if (word.size() >= minLength)
            words.append(HelpIndex::Fold(word));
        word.clear();
    };
    for (const QChar c : text) {
        if (c.isLetterOrNumber())
            word.append(c);
        else
            flush();
    }
    // A text that ends in a letter or digit still has its last word pending.
    flush();
    words.sort();
    words.removeDuplicates();
    return words;
}

} // namespace

QString HelpIndex::Fold(const QString& word)
{
    // Decomposing parts a letter from its accent, and the loop drops the accent: "Città" becomes
    // "citta".
    const QString decomposed = word.toLower().normalized(QString::NormalizationForm_KD);
    QString folded;
    folded.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            folded.append(c);
    return folded;
}

QStringList HelpIndex::WordsOf(const QString& html)
{
    static const QRegularExpression head(QStringLiteral("<head.*?</head>"),
                                         QRegularExpression::CaseInsensitiveOption
                                             | QRegularExpression::DotMatchesEverythingOption);
    QString body = html;
    // The head goes first, so its title and styles don't count as words of the page.
    body.remove(head);
    return Tokens(QTextDocumentFragment::fromHtml(body).toPlainText(), 2);
}

// A folder without readable pages gives an empty index; a page that is too large or won't open is
// passed over.
HelpIndex HelpIndex::Load(const QString& hostFolder)
{
    HelpIndex index;
    index.m_folder = hostFolder;
    const QDir dir(hostFolder);
    const QFileInfoList pages =
        dir.entryInfoList({QStringLiteral("*.html"), QStringLiteral("*.htm")}, QDir::Files | QDir::Readable,
                          QDir::Name);
    for (const QFileInfo& info : pages) {
        if (static_cast<int>(index.m_topics.size()) >= kMaxPages)
            break;
        if (info.size() > kMaxPageBytes)
            continue;
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString html = QString::fromUtf8(file.read(kMaxPageBytes));
        Topic topic;
        topic.page = info.fileName();
        topic.title = TitleOf(html, info.completeBaseName());
        topic.words = WordsOf(html);
        // WordsOf left the head out, so a title found only there is added here. The list must be
        // sorted again for the binary search in Find.
        topic.words.append(Tokens(topic.title, 2));
        topic.words.sort();
        topic.words.removeDuplicates();
        index.m_topics.push_back(std::move(topic));
    }
    return index;
}

// The pointers lead into this index's own topics and hold only while it lives unchanged.
std::vector<const HelpIndex::Topic*> HelpIndex::Find(const QString& typed) const
{
    // Single letters count here, since each typed word need only begin a word of the page. Typing
    // nothing leaves no condition, so every topic is found.
    const QStringList wanted = Tokens(typed, 1);
    std::vector<const Topic*> found;
    for (const Topic& topic : m_topics) {
        const bool all = std::all_of(wanted.cbegin(), wanted.cend(), [&topic](const QString& w) {
            // The words are sorted: the first not below w is the only candidate.
            const auto at = std::lower_bound(topic.words.cbegin(), topic.words.cend(), w);
            // For "stam" among "salva", "stampa", "testo" the search stops at "stampa", which
            // starts with it.
            return at != topic.words.cend() && at->startsWith(w);
        });
        if (all)
            found.push_back(&topic);
    }
    // Topics with equal folded titles keep the file name order from Load.
    std::stable_sort(found.begin(), found.end(), [](const Topic* a, const Topic* b) {
        return Fold(a->title) < Fold(b->title);
    });
    return found;
}

} // namespace platform
