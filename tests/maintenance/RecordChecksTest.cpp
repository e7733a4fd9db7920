/*
 * Tests the catalogue's validation and duplicate checks on a workspace built over a temporary
 * home, with a scripted UI that records messages and statuses and supplies answers. The fixture
 * creates the workspace and one readable PDF. Each test adds categories and records, runs
 * ValidateRecords or FindDuplicateRecords, and inspects the returned CheckResult, node marks,
 * surviving rows, the log file and the UI record. PlanDuplicates is checked against naiveWalk, a
 * walk over every pair of records, on fixed cases and on random catalogues.
 */
#include "maintenance/RecordChecks.h"
#include "core/Workspace.h"
#include "maintenance/DuplicatePlan.h"
#include "maintenance/VerifyLog.h"
#include "support/CatalogueFixtures.h"
#include "support/PdfFactory.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <QFile>
#include <QScopeGuard>

#include <random>

namespace {

// A file that cannot be opened reads as an empty array, so a log that was never written compares
// as empty rather than failing.
QByteArray readAll(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class RecordChecksTest : public TempHome {
protected:
    // ui is declared before workspace, so it is already constructed when the workspace's
    // constructor receives it; swapping the two fields would hand over an unconstructed
    // ScriptedUi.
    RecordChecksTest() : workspace(paths(), ui) { good = PdfFactory::textPdf(file("good.pdf"), {"fine"}); }

    // The tests pass 1 where a question is answered and 2 where invalid records are deleted with
    // no question; the log always goes to check.log in the temporary home.
    ValidationSettings validation(int action) { return {action, true, file("check.log")}; }

    // Reads the DisplayName column of every row in row order, so a deletion shows up as a missing
    // name in the expected list.
    QStringList names() const
    {
        QStringList list;
        for (int i = 0; i < workspace.catalogue.size(); ++i)
            list << workspace.catalogue.row(i)[RecordColumn::DisplayName];
        return list;
    }

    ScriptedUi ui;
    Workspace workspace;
    QString good;
};

TEST_F(RecordChecksTest, AnEmptyTreeIsLeftAloneSilently)
{
    // With no categories neither check runs: no UI event is recorded and no log file is created.
    EXPECT_FALSE(ValidateRecords(workspace, validation(2)).ran);
    EXPECT_FALSE(FindDuplicateRecords(workspace, {2, true, true}).ran);
    EXPECT_TRUE(ui.events().empty());
    EXPECT_FALSE(QFile::exists(file("check.log")));
}

TEST_F(RecordChecksTest, TheLogIsItsHeadAloneWhenAllIsValid)
{
    const int books = addCategory(workspace.catalogue, Catalogue::TopLevel, "Books");
    addRecord(workspace.catalogue, books, "Good", good);
    const CheckResult result = ValidateRecords(workspace, validation(0));
    EXPECT_EQ(result.shown, Msg::NoInvalidPdfs);
    EXPECT_EQ(ui.messages(), std::vector<int>{MessageNumber(Msg::NoInvalidPdfs)}) << "shown once, by the check";
    // The frame line is 9 spaces, 42 copies of the 3-byte mark, 4 spaces and a newline: 9 + 126 +
    // 5 = 140 bytes.
    const QByteArray mark = "\xE2\x80\xBB";
    const QByteArray frame = QByteArray(9, ' ') + mark.repeated(42) + "    \n";
    // The title line is 9 + 3 + 57 + 25 + 62 + 3 + 4 + 1 = 164 bytes.
    const QByteArray title = QByteArray(9, ' ') + mark + QByteArray(57, ' ') + "PDF File Validation Check"
        + QByteArray(62, ' ') + mark + "    \n";
    EXPECT_EQ(frame.size(), 140);
    EXPECT_EQ(title.size(), 164);
    EXPECT_EQ(readAll(file("check.log")), frame + title + frame + "\n");
    // The head is frame, title, frame and one newline: 140 + 164 + 140 + 1 = 445 bytes, and a
    // clean run writes nothing after it.
    EXPECT_EQ(VerifyLog::head().size(), 445);
    EXPECT_EQ(ui.statuses(), QStringList({"Checking PDF Records Validation...", "Ready"}));
}

TEST_F(RecordChecksTest, InvalidRecordsAreLoggedMarkedOrDeletedInTreeOrder)
{
    Catalogue& c = workspace.catalogue;
    const int books = addCategory(c, Catalogue::TopLevel, "Books");
    const int sub = addCategory(c, books, "Sub");
    addRecord(c, sub, "Gone1", file("missing1.pdf"));
    addRecord(c, books, "Gone2", PdfFactory::garbage(file("bad.pdf"), 300));
    addRecord(c, books, "Empty", QString());
    addRecord(c, books, "Good", good);

    ui.answer(Answer::No);
    // In tree order the first invalid record is node 2 (Gone1, under Sub). It is logged and marked
    // before the question, and answering No stops the walk, so Gone2 at node 3 is never reached.
    CheckResult refused = ValidateRecords(workspace, validation(1));
    EXPECT_FALSE(refused.shown) << "No ends the check without a closing message";
    EXPECT_EQ(ui.messages(), std::vector<int>{15});
    ASSERT_EQ(refused.records.size(), 1u);
    EXPECT_FALSE(refused.records[0].deleted);
    EXPECT_EQ(c.node(2).mark, NodeMark::Error);
    EXPECT_EQ(c.node(3).mark, NodeMark::None) << "nothing after the refusal is marked";
    const QByteArray entry = VerifyLog::entryText(1, "Books\\Sub", file("missing1.pdf"));
    EXPECT_EQ(readAll(file("check.log")), VerifyLog::head() + entry);
    EXPECT_TRUE(entry.startsWith("0001 ++++"));
    EXPECT_TRUE(entry.endsWith("         PDF PATH: " + file("missing1.pdf").toUtf8() + "\n\n"));
    // The 4-digit ordinal "0001" plus the 96-character banner puts the first newline at offset
    // 100.
    EXPECT_EQ(entry.indexOf('\n'), 100) << "the ordinal and its 96-character banner";
    EXPECT_TRUE(VerifyLog::entryText(10, {}, {}).startsWith("0010"));

    // A second run in delete mode removes all three invalid records: the missing file, the garbage
    // file and the record with an empty path.
    const CheckResult deleted = ValidateRecords(workspace, validation(2));
    EXPECT_EQ(deleted.shown, Msg::InvalidPdfsDeleted);
    EXPECT_EQ(deleted.records.size(), 3u);
    EXPECT_EQ(names(), QStringList({"Books", "Sub", "Good"}));
    // After the deletions the Ids are renumbered 1..n in row order, with no gaps.
    for (int i = 0; i < c.size(); ++i)
        EXPECT_EQ(c.data(i).Id, i + 1);
}

// The duplication check as first described: every record against every earlier one.
std::pair<std::vector<int>, std::optional<std::pair<int, int>>> naiveWalk(std::vector<DuplicateKeys> records,
                                                                          bool deleting, bool byName, bool byPath)
{
    // Only ASCII a-z are upper-cased (code minus 32), so accented letters such as é and É stay
    // different, as the fixed cases expect.
    const auto upper = [](QString s) {
        for (QChar& ch : s)
            if (ch >= 'a' && ch <= 'z')
                ch = QChar(ch.unicode() - 32);
        return s;
    };
    // original maps each current index back to its input position, since delete mode erases from
    // records as it goes.
    std::vector<int> original(records.size());
    std::iota(original.begin(), original.end(), 0);
    std::vector<int> hits;
    std::optional<std::pair<int, int>> first;
    for (int a = static_cast<int>(records.size()) - 1; a >= 0; --a) {
        for (int b = a - 1; b >= 0; --b) {
            const DuplicateKeys& x = records[static_cast<size_t>(a)];
            const DuplicateKeys& y = records[static_cast<size_t>(b)];
            // Only the later record's key must be non-blank, and the keys are compared untrimmed,
            // so "Report " does not match "Report".
            const bool dup = (byName && !x.name.trimmed().isEmpty() && upper(x.name) == upper(y.name))
                || (byPath && !x.path.trimmed().isEmpty() && upper(x.path) == upper(y.path));
            if (!dup)
                continue;
            if (!first)
                first = std::pair(original[static_cast<size_t>(a)], original[static_cast<size_t>(b)]);
            // The earlier record is the hit and the later one is kept. For three "Report" records:
            // a=2 hits 1 and 0, a=1 hits 0 again, which leaves {0, 1} after deduplication.
            hits.push_back(original[static_cast<size_t>(b)]);
            if (deleting) {
                records.erase(records.begin() + b);
                original.erase(original.begin() + b);
                // b < a, so erasing b moves record a down one place; decrementing a keeps it on
                // the same record for the rest of the inner loop.
                --a;
            }
        }
    }
    // A record hit by several later ones must appear once, in ascending order, to match the plan's
    // positions.
    std::sort(hits.begin(), hits.end());
    hits.erase(std::unique(hits.begin(), hits.end()), hits.end());
    return {hits, first};
}

std::vector<int> positionsOf(const DuplicatePlan& plan)
{
    std::vector<int> positions;
    for (const DuplicatePlan::Hit& hit : plan.hits)
        positions.push_back(hit.position);
    return positions;
}

TEST_F(RecordChecksTest, DuplicateKeysCompareAsTheyShould)
{
    struct Case {
        const char* name;
        std::vector<DuplicateKeys> records;
        std::vector<int> marked;
    };
    const std::vector<Case> cases{
        {"three of a name", {{"Report", "a"}, {"Report", "b"}, {"Report", "c"}}, {0, 1}},
        {"a-z only upper-cased", {{"Report", "a"}, {"report", "b"}}, {0}},
        {"blanks count", {{"Report", "a"}, {"Report ", "b"}}, {}},
        {"letters beyond a-z keep their case", {{"\u00C9", "a"}, {"\u00E9", "b"}}, {}},
        {"blank names never match", {{" ", "a"}, {" ", "b"}, {"", "c"}, {"", "d"}}, {}},
        {"path alone", {{"One", "/x.pdf"}, {"Two", "/X.PDF"}}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(positionsOf(PlanDuplicates(c.records, false, true, true)), c.marked);
    }
    // X~Y by path, Y~Z by name: both modes as the walk over every pair.
    const std::vector<DuplicateKeys> chain{{"X", "/p.pdf"}, {"Y", "/p.pdf"}, {"Y", "/z.pdf"}};
    // Marking gives hits {0, 1}. Deleting gives only {1}: after record 1 is erased for record 2,
    // record 1 is no longer there to be matched against record 0.
    for (const bool deleting : {false, true}) {
        const DuplicatePlan plan = PlanDuplicates(chain, deleting, true, true);
        const auto [hits, first] = naiveWalk(chain, deleting, true, true);
        EXPECT_EQ(positionsOf(plan), hits) << deleting;
        EXPECT_EQ(plan.firstPair, first);
    }
}

TEST_F(RecordChecksTest, ARandomCatalogueGivesWhatTheWalkOverEveryPairGives)
{
    // The fixed seed makes every round reproducible.
    std::mt19937 random(2024);
    const QStringList names{"a", "A", "b", "B ", "c", " ", "", "\u00E9"};
    const QStringList paths{"/1", "/2", "/3", "/1 ", "", "/4", "/5", "/6", "/7", "/8"};
    for (int round = 0; round < 6; ++round) {
        std::vector<DuplicateKeys> records;
        for (int i = 0; i < 700; ++i)
            records.push_back({names[static_cast<int>(random() % names.size())] + QString::number(random() % 40),
                               paths[static_cast<int>(random() % paths.size())] + QString::number(random() % 60)});
        // Odd rounds delete and even rounds mark; round 2 compares by path only, round 3 by name
        // only, and the others by both.
        const bool deleting = round % 2 == 1;
        const bool byName = round != 2;
        const bool byPath = round != 3;
        const DuplicatePlan plan = PlanDuplicates(records, deleting, byName, byPath);
        const auto [hits, first] = naiveWalk(records, deleting, byName, byPath);
        EXPECT_EQ(positionsOf(plan), hits) << "round " << round;
        EXPECT_EQ(plan.firstPair, first) << "round " << round;
        // Each round must find at least one duplicate, or the comparison would prove nothing.
        EXPECT_FALSE(hits.empty());
    }
}

TEST_F(RecordChecksTest, DuplicatesAreMarkedOrDeletedAfterOneQuestion)
{
    Catalogue& c = workspace.catalogue;
    for (const char* category : {"One", "Two", "Three"}) {
        const int node = addCategory(c, Catalogue::TopLevel, category);
        addRecord(c, node, "Report", file(QString(category) + ".pdf"));
    }
    // Nodes run One 0, Report 1, Two 2, Report 3, Three 4, Report 5; mode 2 marks the two earlier
    // Reports.
    const CheckResult marked = FindDuplicateRecords(workspace, {2, true, true});
    EXPECT_EQ(marked.shown, Msg::DuplicatesMarked);
    EXPECT_EQ(c.node(1).mark, NodeMark::Warning);
    EXPECT_EQ(c.node(3).mark, NodeMark::Warning);
    EXPECT_EQ(c.node(5).mark, NodeMark::None) << "the last of the group is kept";

    ui.answer(Answer::No);
    // Answering No deletes nothing, so all six rows remain.
    const CheckResult refused = FindDuplicateRecords(workspace, {1, true, true});
    EXPECT_FALSE(refused.shown);
    EXPECT_EQ(c.size(), 6);

    ui.answer(Answer::Yes);
    // Answering Yes removes the Reports at nodes 1 and 3 and keeps the last one.
    const CheckResult deleted = FindDuplicateRecords(workspace, {1, true, true});
    EXPECT_EQ(deleted.shown, Msg::DuplicatesDeleted);
    EXPECT_EQ(names(), QStringList({"One", "Two", "Three", "Report"}));
    EXPECT_EQ(ui.messages(), (std::vector<int>{67, 30, 30, 66})) << "each closing message once";
}

// A file whose reader died is not known to be invalid: it is marked, never deleted.
TEST_F(RecordChecksTest, AFileTheReaderCouldNotFinishIsNeverDeleted)
{
    qputenv("QUILLERY_WORKER_TEST", "1");
    // The guard unsets the variable when the test ends, so later tests run with the normal reader
    // setting.
    const auto unset = qScopeGuard([] { qunsetenv("QUILLERY_WORKER_TEST"); });
    Catalogue& c = workspace.catalogue;
    const int books = addCategory(c, Catalogue::TopLevel, "Books");
    // crash.pdf is a byte copy of the good PDF, so its content is not what keeps it from being
    // read.
    ASSERT_TRUE(QFile::copy(good, file("crash.pdf")));
    addRecord(c, books, "Crashing", file("crash.pdf"));
    addRecord(c, books, "Gone", file("missing.pdf"));
    const CheckResult result = ValidateRecords(workspace, validation(2));
    // The missing file is deleted; the crashing record stays at node 1 and is marked Error.
    EXPECT_EQ(names(), QStringList({"Books", "Crashing"})) << "only the file known to be invalid goes";
    EXPECT_EQ(c.node(1).mark, NodeMark::Error);
    ASSERT_EQ(result.records.size(), 2u);
    EXPECT_FALSE(result.records[0].deleted);
}

}  // namespace
