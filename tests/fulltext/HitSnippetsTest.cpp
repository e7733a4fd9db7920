/*
 * Checks the snippets built around keyword hits in a page's text. marked() runs HitSnippets with
 * keywords split on ';' and renders each snippet with "<" and ">" around its hits, so each case
 * compares plain strings. The cases cover how many words are kept around a hit, close hits sharing
 * a snippet, blurred versus whole-word matching, and folded matches.
 */
#include "fulltext/HitSnippets.h"

#include <gtest/gtest.h>

namespace {

QStringList marked(const QString& page, const QString& keywords, bool blur, int around)
{
    QStringList texts;
    for (const Snippet& snippet : HitSnippets(page, keywords.split(QLatin1Char(';')), blur, around))
        texts << snippet.marked(QStringLiteral("<"), QStringLiteral(">"));
    return texts;
}

TEST(HitSnippetsTest, EveryHitIsMarkedAmongTheWordsAroundIt)
{
    const QString page = QStringLiteral("one two fox four five\nsix seven eight nine ten fox twelve Fox");
    const struct {
        const char* keywords;
        bool blur;
        int around;
        QStringList expected;
    } cases[] = {
        // Far apart: a snippet each; close ones share one; case folded.
        {"fox", true, 1, {"\u2026 two <fox> four \u2026", "\u2026 ten <fox> twelve <Fox>"}},
        {"fox", true, 3, {"one two <fox> four five six \u2026", "\u2026 eight nine ten <fox> twelve <Fox>"}},
        {"two;four", true, 0, {"\u2026 <two> \u2026", "\u2026 <four> \u2026"}},
        {"two fox", true, 1, {"one <two fox> four \u2026"}},
        {"twelve", true, 20, {"one two fox four five six seven eight nine ten fox <twelve> Fox"}},
        // Whole words need a blank either side, as the search has it.
        {"fox", false, 1, {"\u2026 two <fox> four \u2026", "\u2026 ten <fox> twelve \u2026"}},
        {"tw", true, 0, {"\u2026 <tw>o \u2026", "\u2026 <tw>elve \u2026"}},
        {"tw", false, 0, {}},
        {";", true, 2, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keywords);
        EXPECT_EQ(marked(page, QString::fromUtf8(c.keywords), c.blur, c.around), c.expected);
    }
}

// The hit is marked in the page's own letters, whatever they fold to.
TEST(HitSnippetsTest, FoldedMatchesMarkThePagesOwnLetters)
{
    // ß matches SS and the fi ligature matches "fi". The page's leading character takes two UTF-16
    // units, and the marks must still land on the hit.
    EXPECT_EQ(marked(QStringLiteral("die Stra\u00DFe hier"), QStringLiteral("STRASSE"), true, 1),
              QStringList({"die <Stra\u00DFe> hier"}));
    EXPECT_EQ(marked(QStringLiteral("the \uFB01nal word"), QStringLiteral("final"), true, 0),
              QStringList({"\u2026 <\uFB01nal> \u2026"}));
    EXPECT_EQ(marked(QStringLiteral("\U0001D400 emoji \U0001F600 here"), QStringLiteral("\U0001F600"), true, 1),
              QStringList({"\u2026 emoji <\U0001F600> here"}));
}

}  // namespace
