/*
 * Runs two checks over all catalogue records: PDF validity and duplicate records, each marking or
 * deleting records. Each public function returns ran false at once for an empty catalogue.
 * Otherwise a find function walks recordsOf's list inside a CheckFrame and returns Findings. Only
 * after that frame is destroyed does closeCheck reveal the marked node keys and show the closing
 * message. Positions in the record list, the path list and the duplicate keys stay aligned, so an
 * index from a walk maps straight back to a node.
 */
#include "RecordChecks.h"

#include "DuplicatePlan.h"
#include "VerifyLog.h"
#include "core/Ui.h"
#include "core/WorkFrame.h"
#include "core/Workspace.h"
#include "pdf/PdfCollectors.h"

namespace {

const QString kCheckingFile = QStringLiteral("Checking PDF File:\n\n");

// What every check does around its walk; the periodic backup waits meanwhile.
struct CheckFrame {
    // paused is declared before frame, so it is built first and destroyed last, and the periodic
    // backup stays paused until the work frame has closed.
    CheckFrame(Workspace& workspace, const QString& status, const QString& progress)
        : paused(workspace.periodicBackup), frame(workspace, status, progress)
    {
    }
    PeriodicBackup::Paused paused;
    WorkFrame frame;
};

std::vector<int> recordsOf(const Catalogue& catalogue)
{
    std::vector<int> records;
    records.reserve(static_cast<size_t>(catalogue.recordCount()));
    for (int i = 0; i < catalogue.size(); ++i)
        if (!catalogue.isCategory(i))
            records.push_back(i);
    return records;
}

QString categoryPathOf(const Catalogue& catalogue, int node)
{
    const int parent = catalogue.parentOf(node);
    // A top-level record has a negative parent and an empty category path.
    return parent < 0 ? QString() : catalogue.CategoryPath(parent);
}

// What a check found, before the person is told.
struct Findings {
    CheckResult result;
    std::vector<std::uint64_t> marked;  // records whose ancestors open so that the marks show
};

// Once the walk's frame is gone: the marks show, then the closing message.
CheckResult closeCheck(Ui& ui, const RevealMarks& reveal, Findings findings)
{
    // reveal may be empty, as the default arguments leave it; then only the closing message shows.
    if (reveal)
        reveal(findings.marked);
    return ShowClosingMessage(ui, std::move(findings.result));
}

CheckedRecord checked(const Catalogue& catalogue, int node, bool deleted)
{
    const RecordRow& row = catalogue.row(node);
    return {catalogue.data(node).Id, row[RecordColumn::DisplayName], row[RecordColumn::FilePath],
            categoryPathOf(catalogue, node), deleted};
}

}  // namespace

bool CheckResult::deletedAny() const
{
    return std::any_of(records.begin(), records.end(), [](const CheckedRecord& r) { return r.deleted; });
}

ValidationSettings ValidationSettings::of(const Options& options)
{
    return {options.ValidateAction, options.VerifyLog, options.VerifyLogFile};
}

DuplicateSettings DuplicateSettings::of(const Options& options)
{
    return {options.DuplicateMode, options.DupDisplayName, options.DupFilePath};
}

namespace {

Findings findInvalidRecords(Workspace& workspace, const ValidationSettings& settings)
{
    Catalogue& catalogue = workspace.catalogue;
    const CheckFrame frame(workspace, QStringLiteral("Checking PDF Records Validation..."),
                           QStringLiteral("Checking PDF Validation, Please Wait..."));
    Ui& ui = workspace.ui;
    VerifyLog log;

    const std::vector<int> records = recordsOf(catalogue);
    QStringList paths;
    for (const int node : records)
        paths << catalogue.row(node)[RecordColumn::FilePath];

    Findings findings{{true, Msg::NoInvalidPdfs, {}}, {}};
    CheckResult& result = findings.result;
    // Actions 1 and 2 delete, and any other value only marks. Records are listed as deleted up
    // front and set back when they are spared.
    const bool deleting = settings.action == 1 || settings.action == 2;
    std::vector<int> invalid;
    std::vector<char> unread(records.size(), 0);  // not read to the end: never deleted on a guess
    CheckPdfsInOrder(
        paths,
        [&](int index, bool valid) {
            ui.progress(kCheckingFile + paths.at(index));
            if (valid)
                return true;
            const int node = records[static_cast<size_t>(index)];
            log.entry(categoryPathOf(catalogue, node), paths.at(index));
            catalogue.setMark(node, NodeMark::Error);
            findings.marked.push_back(catalogue.node(node).key);
            result.records.push_back(checked(catalogue, node, deleting));
            // With action 1 the question is asked while no record is queued for deletion. No
            // clears the closing message, spares this record and stops the walk, and with shown
            // empty nothing is removed below.
            if (settings.action == 1 && invalid.empty()
                && ui.showMessage(Msg::ConfirmDeleteInvalidRecords) != Answer::Yes) {
                result.shown.reset();
                result.records.back().deleted = false;
                return false;
            }
            // A file that the second callback flagged as not read to the end stays listed and
            // marked but is not queued for deletion.
            if (unread[static_cast<size_t>(index)])
                result.records.back().deleted = false;
            else
                invalid.push_back(node);
            result.shown = deleting ? Msg::InvalidPdfsDeleted : Msg::InvalidPdfsMarked;
            return true;
        },
        [&](int index, const QString&) { unread[static_cast<size_t>(index)] = 1; });
    // The log is written even after a No and holds the entries found so far. A write failure is
    // only reported and leaves the result as it is.
    if (settings.log) {
        if (const FileWritten written = log.writeTo(settings.logFile); !written)
            ui.reason(QStringLiteral("The validation log %1 could not be written: %2.")
                          .arg(settings.logFile, written.reason));
    }
    if (result.shown && deleting)
        catalogue.removeNodes(invalid);
    return findings;
}

Findings findDuplicateRecords(Workspace& workspace, const DuplicateSettings& settings)
{
    Catalogue& catalogue = workspace.catalogue;
    const CheckFrame frame(workspace, QStringLiteral("Checking Duplicated Records..."),
                           QStringLiteral("Checking Record Duplication, Please Wait..."));
    Ui& ui = workspace.ui;
    const std::vector<int> records = recordsOf(catalogue);
    std::vector<DuplicateKeys> keys;
    keys.reserve(records.size());
    for (const int node : records) {
        const RecordRow& row = catalogue.row(node);
        ui.progress(kCheckingFile + row[RecordColumn::FilePath]);
        keys.push_back({row[RecordColumn::DisplayName], row[RecordColumn::FilePath]});
    }
    const bool deleting = settings.mode == 1;
    const DuplicatePlan plan = PlanDuplicates(keys, deleting, settings.byName, settings.byPath);

    Findings findings{{true, Msg::NoDuplicates, {}}, {}};
    CheckResult& result = findings.result;
    // With no hit the result keeps NoDuplicates and nothing is marked.
    if (plan.hits.empty())
        return findings;
    const auto nodeAt = [&records](int position) { return records[static_cast<size_t>(position)]; };
    if (deleting) {
        // The first pair is marked and shown before the question; No ends it there.
        const auto [a, b] = *plan.firstPair;
        // Record b gets the warning mark and both keys are revealed. No clears the closing message
        // and lists only b, not deleted, so nothing is removed.
        catalogue.setMark(nodeAt(b), NodeMark::Warning);
        findings.marked = {catalogue.node(nodeAt(a)).key, catalogue.node(nodeAt(b)).key};
        if (ui.showMessage(Msg::ConfirmDeleteDuplicates) != Answer::Yes) {
            result.shown.reset();
            result.records.push_back(checked(catalogue, nodeAt(b), false));
            return findings;
        }
    }
    std::vector<int> doomed;
    // Each hit's record is listed and its partner's key is revealed. When marking, the record
    // itself is also marked and revealed, so a partner shared by several hits appears more than
    // once. When deleting, the hits are removed together after the loop, so positions stay valid
    // while it runs.
    for (const DuplicatePlan::Hit& hit : plan.hits) {
        const int node = nodeAt(hit.position);
        result.records.push_back(checked(catalogue, node, deleting));
        findings.marked.push_back(catalogue.node(nodeAt(hit.partner)).key);
        if (deleting) {
            doomed.push_back(node);
        } else {
            catalogue.setMark(node, NodeMark::Warning);
            findings.marked.push_back(catalogue.node(node).key);
        }
    }
    if (deleting)
        catalogue.removeNodes(doomed);
    result.shown = deleting ? Msg::DuplicatesDeleted : Msg::DuplicatesMarked;
    return findings;
}

}  // namespace

CheckResult ValidateRecords(Workspace& workspace, const ValidationSettings& settings, const RevealMarks& reveal)
{
    if (workspace.catalogue.isEmpty())
        return {};
    return closeCheck(workspace.ui, reveal, findInvalidRecords(workspace, settings));
}

CheckResult FindDuplicateRecords(Workspace& workspace, const DuplicateSettings& settings, const RevealMarks& reveal)
{
    if (workspace.catalogue.isEmpty())
        return {};
    return closeCheck(workspace.ui, reveal, findDuplicateRecords(workspace, settings));
}
