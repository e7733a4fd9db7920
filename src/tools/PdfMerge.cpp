/*
 * Merges a list of PDF files into one new file. MergePdfs checks that there are at least two
 * inputs and pauses the periodic backup. It then asks for an output name, confirms replacing an
 * existing file and hands a partly filled MergeResult to mergeInto. mergeInto loads each valid
 * input into one PdfLibrary, takes the first usable one as the base document and appends every
 * later one to it. It then saves the base once, and each input it leaves out goes into the
 * result's skipped list with its reason.
 */
#include "PdfMerge.h"

#include "core/Ui.h"
#include "core/WorkFrame.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "pdf/PdfCollectors.h"
#include "pdf/PdfLibrary.h"

#include <QFileInfo>
#include <QSet>

namespace {

// Keeps a name that already ends in ".pdf" in any case and appends ".PDF" otherwise: "report"
// becomes "report.PDF", while "a.Pdf" stays as it is.
QString outputName(const QString& chosen)
{
    return chosen.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive) ? chosen : chosen + QStringLiteral(".PDF");
}

// Joins the inputs into the chosen output, inside the work's frame.
MergeResult mergeInto(Workspace& workspace, const QStringList& files, MergeResult result)
{
    Ui& ui = workspace.ui;
    // The frame is held until mergeInto returns, so its two texts cover both the loop and the
    // save.
    const WorkFrame frame(workspace, QStringLiteral("Merging PDF Files..."),
                          QStringLiteral("Merging PDF Files, Please Wait..."));
    ui.allowCancel(true);
    // Validity is read for every input at once, on every core.
    const QStringList validList = ValidPdfsOf(files);
    // A set makes each membership test in the loop a hash look-up; a path listed twice in files
    // passes the check both times.
    const QSet<QString> valid(validList.begin(), validList.end());
    PdfLibrary library;
    // base holds the base document's handle, and 0 means no base is taken yet; merged counts the
    // inputs whose pages reached the base.
    int base = 0;
    int merged = 0;
    bool encrypted = false;
    for (const QString& file : files) {
        // Cancellation is checked only between inputs, so the input in hand is finished first; a
        // cancel returns before the save, so no output is written.
        if (ui.cancelRequested()) {
            result.cancelled = true;
            break;
        }
        if (!valid.contains(file)) {
            result.skipped << file + QStringLiteral(": not a valid PDF file");
            continue;
        }
        ui.progress(QStringLiteral("Merging PDF File:\n\n") + file);
        const PdfLibrary::LoadResult loaded = library.Load(file);
        if (loaded.status == PdfLibrary::LoadResult::NeedsPassword) {
            const std::optional<QString> password = CategoryLock::askDocumentPassword(file, ui);
            // A missing password, or one that matches nothing, removes the just loaded document
            // again before moving on.
            if (!password || library.SetPassword(*password) == PdfLibrary::PasswordMatch::None) {
                result.skipped << file
                        + (password ? QStringLiteral(": wrong password") : QStringLiteral(": no password given"));
                library.RemoveDocument(loaded.document);
                continue;
            }
        } else if (loaded.status != PdfLibrary::LoadResult::Ok) {
            result.skipped << file + QStringLiteral(": it could not be read (") + loaded.reason + QLatin1Char(')');
            continue;
        }
        // An input skipped further down can still set this flag, but the flag only picks the
        // closing message when nothing was skipped.
        encrypted = encrypted || library.Encrypted();
        if (base == 0) {
            // The merged file is a new one: no inherited passwords.
            if (!library.Unencrypt()) {
                result.skipped << file + QStringLiteral(": its pages could not be taken");
                continue;
            }
            if (library.PageCount() == 0) {
                result.skipped << file + QStringLiteral(": none of its pages could be read");
                continue;
            }
            base = loaded.document;
        } else {
            library.SelectDocument(base);
            // Selecting the base makes the counts before and after the merge those of the base; an
            // unchanged count, say 10 before and 10 after, means the input added no pages and is
            // skipped.
            const int before = library.PageCount();
            if (!library.MergeDocument(loaded.document)) {
                result.skipped << file + QStringLiteral(": its pages could not be added");
                continue;
            }
            if (library.PageCount() == before) {
                result.skipped << file + QStringLiteral(": none of its pages could be read");
                continue;
            }
        }
        ++merged;
    }
    ui.allowCancel(false);
    if (result.cancelled)
        return result;
    // With fewer than two inputs merged, for example three given and two of them invalid, nothing
    // is saved and the result asks for two PDFs instead.
    if (merged < 2) {
        result.shown = Msg::SelectTwoPdfs;
        return result;
    }
    // The base is selected again because a skipped input may have left another document selected
    // at the end of the loop.
    library.SelectDocument(base);
    if (const FileWritten written = library.SaveToFile(result.output); !written) {
        result.failure =
            QStringLiteral("The merged file %1 could not be written: %2.").arg(result.output, written.reason);
        return result;
    }
    result.written = true;
    // "Merged" is said only when every input is in whole; the list says what is not.
    if (result.skipped.isEmpty())
        result.shown = encrypted ? Msg::MergedWithEncrypted : Msg::MergeDone;
    return result;
}

}  // namespace

MergeResult MergePdfs(Workspace& workspace, const QStringList& files)
{
    Ui& ui = workspace.ui;
    MergeResult result;
    // Fewer than two files ends here: no name is asked for, ran stays false and the select-two
    // message is set.
    if (files.size() < 2) {
        result.shown = Msg::SelectTwoPdfs;
        return ShowClosingMessage(ui, result);
    }
    // The backup stays paused until MergePdfs returns, which covers the questions and the whole
    // merge.
    const PeriodicBackup::Paused paused(workspace.periodicBackup);
    const QString chosen =
        ui.chooseFile({QStringLiteral("Save As"), QStringLiteral("PDF Files (*.PDF)|*.PDF"), {}, {}, true, false});
    // An empty name means the save request was dismissed, so the result comes back with ran false
    // and no closing message.
    if (chosen.isEmpty())
        return result;
    result.output = outputName(chosen);
    if (QFileInfo::exists(result.output)
        && !ui.confirm(QStringLiteral("%1 already exists.\nReplace it?").arg(result.output)))
        return result;
    // ran is set only once every question has been answered, so each refusal above leaves it
    // false.
    result.ran = true;
    return ShowClosingMessage(ui, mergeInto(workspace, files, result));
}
