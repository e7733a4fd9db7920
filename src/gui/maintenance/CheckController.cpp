/*
 * Runs the record validation and duplicate checks and handles what they leave behind on the
 * window. Both checks take their settings from the workspace options, plus a RevealMarks callback
 * that expands the category tree to each marked record's key. finish then relists the selected
 * node in the details pane if records were deleted. Validation can also offer its log file in a
 * viewer, and applyOptions sets the duplicate command's enabled state and hint from DuplicateMode.
 */
#include "CheckController.h"

#include "ValidationLogViewer.h"
#include "core/Ui.h"
#include "core/Workspace.h"
#include "gui/WindowContext.h"
#include "gui/browse/DetailsController.h"
#include "gui/catalogue/CategoryTree.h"
#include "gui/shell/Command.h"
#include "maintenance/RecordChecks.h"

#include <QAction>

CheckController::CheckController(WindowContext& context)
    : QObject(context.window), workspace_(context.workspace), details_(*context.details), tree_(context.categoryTree),
      window_(context.window)
{
    Ui& ui = workspace_.ui;
    validation = NewCommand(this, QStringLiteral("PDF &Validation Check"), ui, [this] { validate(); });
    validation->setStatusTip(QStringLiteral("Click to start checking links' validation."));
    validation->setToolTip(validation->statusTip());
    duplicates = NewCommand(this, QStringLiteral("Record &Duplication Check"), ui, [this] { findDuplicates(); });
}

void CheckController::validate()
{
    const ValidationSettings settings = ValidationSettings::of(workspace_.options);
    const CheckResult result = ValidateRecords(workspace_, settings, revealMarks());
    finish(result);
    // The log is offered only when the check showed a message other than NoInvalidPdfs, logging is
    // on in the settings, and the user answers Yes; an unset result.shown skips the question.
    if (result.shown && *result.shown != Msg::NoInvalidPdfs && settings.log
        && workspace_.ui.showMessage(Msg::AskViewValidationLog) == Answer::Yes)
        showLog();
}

void CheckController::findDuplicates()
{
    finish(FindDuplicateRecords(workspace_, DuplicateSettings::of(workspace_.options), revealMarks()));
}

RevealMarks CheckController::revealMarks() const
{
    // The tree opens above the marks; locked categories stay shut, unasked.
    return [this](const std::vector<std::uint64_t>& keys) {
        // The guard is set before the loop and cleared after it, so every revealNode call for the
        // batch runs with it on; each key is turned into a node index through the catalogue first.
        tree_->setExpansionGuard(true);
        for (const std::uint64_t key : keys)
            tree_->revealNode(workspace_.catalogue.indexOfKey(key));
        tree_->setExpansionGuard(false);
    };
}

void CheckController::finish(const CheckResult& result)
{
    // Deleted records may be among those the details pane lists, so it is refilled for the
    // selected node; with no selection (negative index) nothing is relisted.
    if (result.deletedAny() && tree_->selectedNode() >= 0)
        details_.listNode(tree_->selectedNode());
}

void CheckController::showLog()
{
    ValidationLogViewer viewer(workspace_.options.VerifyLogFile, window_);
    viewer.exec();
}

void CheckController::enableDuplicates(const Options& options)
{
    // Any other DuplicateMode, for example 0 or 3, disables the command.
    duplicates->setEnabled(options.DuplicateMode == 1 || options.DuplicateMode == 2);
}

void CheckController::applyOptions(const Options& options)
{
    enableDuplicates(options);
    // The hint follows the enabled state just computed, so it has to come after enableDuplicates.
    const bool on = duplicates->isEnabled();
    duplicates->setStatusTip(on ? QStringLiteral("Start checking duplicated links...")
                                : QStringLiteral("Activate this item by [Tools]->[Settings]."));
    duplicates->setToolTip(duplicates->statusTip());
}
