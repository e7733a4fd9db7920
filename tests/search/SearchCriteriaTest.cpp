/*
 * Unit tests for the search condition helpers: keyword lists, text matching, size texts read as
 * kilobytes, size comparisons, and dates compared by day. Each check calls one helper with literal
 * input and states the expected pass or value.
 */
#include "search/SearchCriteria.h"

#include <gtest/gtest.h>

namespace {

TEST(SearchCriteriaTest, TextAndKeywordConditions)
{
    // A keyword passes when it occurs anywhere in the text: "b" is found inside "xbx".
    EXPECT_TRUE(KeywordsPass({"a", "b"}, "xbx"));
    // An empty keyword matches any text, so one empty entry is enough for the whole list to pass.
    EXPECT_TRUE(KeywordsPass({"zzz", ""}, "anything")) << "an empty last keyword";
    EXPECT_FALSE(KeywordsPass({"zzz"}, "abc"));
    // Matching ignores case: the trimmed "x" finds "X".
    EXPECT_TRUE(TextPasses(PdfCriteria{"  x ", {}, {}, {}}.trimmed().title, "X")) << "trimmed on the categories page";
    EXPECT_FALSE(TextPasses("  ", "ab")) << "taken as typed on the directories page";
    EXPECT_TRUE(TextPasses({}, "anything"));
    // FileNameField drops the final .pdf, so "PDF" is found in x.PDF but "pdf" is not found in x.
    EXPECT_TRUE(TextPasses("PDF", FileNameField("/d/x.PDF.pdf")));
    EXPECT_FALSE(TextPasses("pdf", FileNameField("/d/x.pdf")));
}

TEST(SearchCriteriaTest, SizeTextsInKilobytes)
{
    struct Case {
        const char* text;
        qint64 kb;
    };
    // Fractions are cut, not rounded, and grouping commas are skipped; MB counts whole megabytes,
    // so 1.90 MB gives 1 × 1024 = 1024. Byte sizes, unreadable text and an empty text give 0.
    for (const Case& c : {Case{"512 Byte", 0}, Case{"0.50 KB", 0}, Case{"1,234.56 KB", 1234}, Case{"1.90 MB", 1024},
                          Case{"n/a", 0}, Case{"", 0}})
        EXPECT_EQ(SizeTextKB(c.text), c.kb) << c.text;
    FileCriteria file;
    // With sizeKB at 0 no size condition applies; the default comparison is at least, so 10 passes
    // and 9 fails.
    EXPECT_TRUE(file.sizePasses(0)) << "0 KB is no condition";
    file.sizeKB = 10;
    EXPECT_TRUE(file.sizePasses(10));
    EXPECT_FALSE(file.sizePasses(9));
    file.sizeOp = Compare::AtMost;
    EXPECT_TRUE(file.sizePasses(9));
}

TEST(SearchCriteriaTest, DatesCompareByDay)
{
    const QDate today = QDate::currentDate();
    const DateCondition onOrAfter{Compare::AtLeast, today};
    // Only the day counts: one second past midnight today is on or after today, one minute before
    // midnight yesterday is not.
    EXPECT_TRUE(onOrAfter.passes(QDateTime(today, QTime(0, 0, 1))));
    EXPECT_FALSE(onOrAfter.passes(QDateTime(today.addDays(-1), QTime(23, 59))));
    const DateCondition upTo{Compare::AtMost, today};
    EXPECT_TRUE(upTo.passesText("")) << "a blank stored date passes";
    EXPECT_TRUE(upTo.passesText("garbage")) << "an unreadable one counts as blank";
    // Stored dates are read as yyyy/MM/dd HH:mm:ss; tomorrow at midnight is past today, while the
    // last second of today still passes.
    EXPECT_FALSE(upTo.passesText(today.addDays(1).toString("yyyy/MM/dd") + " 00:00:00"));
    EXPECT_TRUE(upTo.passesText(today.toString("yyyy/MM/dd") + " 23:59:59"));
}

}  // namespace
