#include "fulltext/FullTextQuery.h"

#include "FullTextFixture.h"

#include <random>

namespace {

// Keyword queries answer alike on the home's page text and on a server's.
class FullTextQueryTest : public ::testing::WithParamInterface<Backend>, public FullTextFixture {
protected:
    FullTextQueryTest() : FullTextFixture(GetParam()) {}

    QStringList found(const QStringList& indexes, const QString& text, bool blur)
    {
        QStringList pages;
        for (const PageHit& hit : FullTextQuery(connection, indexes, SplitKeywords(text), blur))
            pages << hit.fileName + QLatin1Char('#') + QString::number(hit.page);
        return pages;
    }
};

INSTANTIATE_TEST_SUITE_P(Backends, FullTextQueryTest, ::testing::Values(Backend::File, Backend::Server),
                         [](const auto& test) { return BackendName(test.param); });

TEST(SplitKeywordsTest, EachPartTrimmedEmptiesKept)
{
    EXPECT_EQ(SplitKeywords("a; b"), QStringList({"a", "b"}));
    EXPECT_EQ(SplitKeywords(" x ;; y;"), QStringList({"x", "", "y", ""}));
}

TEST_P(FullTextQueryTest, WordsBlursCaseAndPlainCharacters)
{
    addPage("A", "/one.pdf", 1, " Alpha beta gamma ");
    addPage("A", "/one.pdf", 2, " end start ");
    addPage("A", "/two.pdf", 1, " ÉTÉ 100% a_b ");
    addPage("B", "/one.pdf", 1, " alpha in the other index ");
    addPage("A", "/three.pdf", 1, " ΟΔΟΣ Straße o\uFB03ce \uFB01nal ");
    struct Case {
        const char* query;
        bool blur;
        QStringList pages;
    };
    for (const Case& c : {
             Case{"alpha", false, {"/one.pdf#1"}},  // the first word of a page
             Case{"end", false, {"/one.pdf#2"}},
             Case{"lpha", false, {}},
             Case{"lpha", true, {"/one.pdf#1"}},
             Case{"été", false, {"/two.pdf#1"}},
             Case{"0%", true, {"/two.pdf#1"}},
             Case{"1_0", true, {}},
             Case{"a_b", false, {"/two.pdf#1"}},
             Case{"x;",
                  true,
                  {"/one.pdf#1", "/one.pdf#2", "/three.pdf#1", "/two.pdf#1"}},  // the empty keyword: every page
             Case{"ta", true, {"/one.pdf#1", "/one.pdf#2"}},
             Case{"zzz; gamma", false, {"/one.pdf#1"}},
             // Letters folded in full, ligatures as their letters.
             Case{"οδος", false, {"/three.pdf#1"}},
             Case{"STRASSE", false, {"/three.pdf#1"}},
             Case{"straße", false, {"/three.pdf#1"}},
             Case{"office;final", false, {"/three.pdf#1"}},
             Case{"FFIC", true, {"/three.pdf#1"}},
         })
        EXPECT_EQ(found({"A"}, c.query, c.blur), c.pages) << c.query << (c.blur ? " blur" : " word");
    EXPECT_EQ(found({"A", "B"}, "alpha", false), QStringList({"/one.pdf#1", "/one.pdf#1"}));
}

// Whatever the pages and keywords, the keyword index answers as reading every page does.
TEST_P(FullTextQueryTest, AlwaysAnswersAsTheScanOfEveryPage)
{
    std::mt19937 random(20261216);
    // Letters whose lower case is another letter, some of them only in Unicode's tables
    // (Kelvin and Ohm signs, dotted I, capital sharp s, final sigma), letters outside the
    // first plane, ligatures and letters that fold to more than one, and characters that
    // mean something to LIKE.
    const QString letters =
        QStringLiteral("aAbBkKéÉüÜßẞσςΣжЖİiωΩÅå%_ \nsfi\uFB01\uFB03ŉ") + QString::fromUcs4(U"𞤀𞤢😀");
    const QList<uint> points = letters.toUcs4();
    const auto text = [&](int length) {
        QString t;
        for (int i = 0; i < length; ++i) {
            const auto point = static_cast<char32_t>(points.at(static_cast<qsizetype>(random() % points.size())));
            t += QString::fromUcs4(&point, 1);
        }
        return t;
    };
    const QStringList indexes = {"I1", "I2", "I3"};
    for (int p = 0; p < 300; ++p)
        addPage(indexes.at(p % 3), QStringLiteral("/f%1.pdf").arg(p % 17), p, QLatin1Char(' ') + text(40) + ' ');
    for (int q = 0; q < 400; ++q) {
        QStringList keywords;
        for (int k = 0, n = 1 + static_cast<int>(random() % 3); k < n; ++k)
            keywords << text(static_cast<int>(random() % 5)).trimmed();
        const QStringList marked = indexes.mid(static_cast<int>(random() % 3));
        const bool blur = random() % 2 == 0;
        EXPECT_EQ(FullTextQuery(connection, marked, keywords, blur), ReferenceScan(connection, marked, keywords, blur))
            << keywords.join(';').toStdString() << (blur ? " blur" : " word");
    }
}

}  // namespace
