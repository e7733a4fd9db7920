/*
 * Shows a full text index being built, one file at a time, and runs the build inside the dialog.
 * The constructor lays out the file fields, counters, OCR row, bar and notices, and opens the
 * dialog's own SQL connection. It sets `ready_` only when that connection opens and the request
 * has files. `showEvent` then queues `build` once, so the dialog paints before the blocking
 * `BuildIndex` call starts. During the build, `showState` draws progress and `keepGoing` pumps
 * events, which lets the button and close handlers set `cancelled_`. `running_` decides whether
 * the button and `reject` cancel, hide or close.
 */
#include "IndexBuildDialog.h"

#include "core/Workspace.h"
#include "core/db/SqlQuery.h"
#include "gui/widgets/NoticeLabel.h"
#include "gui/widgets/ResultListDialog.h"

#include <QApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>

namespace {

// Each value label gets an object name so `label()` can find it with `findChild`; the file fields
// use their caption as that name, for example "Pages:".
QLabel* valueLabel(const char* objectName, QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(objectName));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

}  // namespace

IndexBuildDialog::IndexBuildDialog(Workspace& workspace, IndexBuildRequest request, QWidget* parent)
    : SkinnedDialog(QStringLiteral("Full Text Search Index Building"), parent), workspace_(workspace),
      request_(std::move(request))
{
    setWindowTitle(QStringLiteral("Full Text Search Index Building"));
    auto* group = new QGroupBox(QStringLiteral("Processing File:"), this);
    auto* fileGrid = new QGridLayout(group);
    // Pairs each caption with the member it fills, so one loop creates the nine labels and gives
    // them grid rows 0 to 8 in this order.
    const std::pair<const char*, QLabel**> fields[] = {
        {"Name:", &name_},       {"Title:", &title_},       {"Author:", &author_},
        {"Subject:", &subject_}, {"Keywords:", &keywords_}, {"Version:", &version_},
        {"Size:", &size_},       {"Modified:", &modified_}, {"Pages:", &pages_},
    };
    int row = 0;
    for (const auto& [caption, label] : fields) {
        *label = valueLabel(caption, group);
        fileGrid->addWidget(new QLabel(QString::fromLatin1(caption), group), row, 0);
        fileGrid->addWidget(*label, row++, 1);
    }
    fileGrid->setColumnStretch(1, 1);
    body()->addWidget(group);

    auto* counters = new QGridLayout;
    processedFiles_ = valueLabel("ProcessedFiles", this);
    totalFiles_ = valueLabel("TotalFiles", this);
    processedPages_ = valueLabel("ProcessedPages", this);
    currentPage_ = valueLabel("CurrentPage", this);
    totalPages_ = valueLabel("TotalPages", this);
    counters->addWidget(new QLabel(QStringLiteral("Processed Files:"), this), 0, 0);
    counters->addWidget(processedFiles_, 0, 1);
    counters->addWidget(new QLabel(QStringLiteral("Total Files:"), this), 0, 3);
    counters->addWidget(totalFiles_, 0, 4);
    counters->addWidget(new QLabel(QStringLiteral("Processed Pages:"), this), 1, 0);
    counters->addWidget(processedPages_, 1, 1);
    // The current page sits in column 2, the stretching column, so "(n)" shows between the
    // processed and total page counts.
    counters->addWidget(currentPage_, 1, 2);
    counters->addWidget(new QLabel(QStringLiteral("Total Pages:"), this), 1, 3);
    counters->addWidget(totalPages_, 1, 4);
    // Shown once a page is read by OCR; its room is kept, so the dialog never resizes.
    ocrCaption_ = new QLabel(QStringLiteral("Pages Read by OCR:"), this);
    ocrPages_ = valueLabel("OcrPages", this);
    counters->addWidget(ocrCaption_, 2, 0);
    counters->addWidget(ocrPages_, 2, 1);
    for (QLabel* label : {ocrCaption_, ocrPages_}) {
        QSizePolicy keepsRoom = label->sizePolicy();
        keepsRoom.setRetainSizeWhenHidden(true);
        label->setSizePolicy(keepsRoom);
        label->hide();
    }
    counters->setColumnStretch(2, 1);
    body()->addLayout(counters);

    bar_ = new QProgressBar(this);
    // The bar works in percent and takes its value from `state.percent()` in `showState`.
    bar_->setRange(0, 100);
    bar_->setValue(0);
    body()->addWidget(bar_);
    encrypted_ =
        NoticeLabel(QStringLiteral("This file is encrtypted. It's content may not be extracted correctly."), this);
    unavailable_ =
        NoticeLabel(QStringLiteral("This index is unavailable. Please make sure it contains valid PDF files."), this);
    // The notice comes and goes with each file: its room stays, so the dialog never
    // resizes while it builds (a resize then could move it on some window managers).
    QSizePolicy keepsRoom = encrypted_->sizePolicy();
    // Only the encrypted notice keeps its room. The unavailable notice is shown only from the
    // constructor, when no build will run.
    keepsRoom.setRetainSizeWhenHidden(true);
    encrypted_->setSizePolicy(keepsRoom);
    encrypted_->hide();
    unavailable_->hide();
    body()->addWidget(encrypted_);
    body()->addWidget(unavailable_);
    button_ = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(button_);
    buttons->addStretch();
    body()->addLayout(buttons);
    // While a build runs, the click sets `cancelled_`, which `keepGoing` returns at its next call,
    // and closes the dialog as Rejected. Otherwise the button reads "&OK" and closes it as
    // Accepted.
    connect(button_, &QPushButton::clicked, this, [this] {
        if (running_)
            cancelled_ = true;
        done(running_ ? Rejected : Accepted);
    });
    // A height of 0 lets the layout's minimum height decide how tall the dialog is.
    resize(520, 0);

    // The query runs on this dialog's own `connection_`. Because `query_` is declared after
    // `connection_`, it is destroyed first.
    query_ = std::make_unique<SqlQuery>(connection_, workspace_.paths, workspace_.store.serverLogin());
    // If the connection fails, or there are no files, `ready_` stays false, so showing the dialog
    // starts no build and the button only closes it.
    if (!OpenDialogConnection(*query_, workspace_.paths, workspace_.ui)) {
        button_->setText(QStringLiteral("&OK"));
        return;
    }
    if (request_.files.isEmpty()) {
        button_->setText(QStringLiteral("&OK"));
        unavailable_->show();
        return;
    }
    ready_ = true;
}

// Defined here rather than in the header because `SqlQuery` is only forward-declared there, and
// `unique_ptr` needs the complete type to delete it.
IndexBuildDialog::~IndexBuildDialog() = default;

// Returns null when no child label has that object name; the search covers all descendants,
// including those inside the group box.
QLabel* IndexBuildDialog::label(const QString& objectName) const
{
    return findChild<QLabel*>(objectName);
}

void IndexBuildDialog::showEvent(QShowEvent* event)
{
    SkinnedDialog::showEvent(event);
    if (ready_) {
        // Clearing the flag first means a later show, after the close image has hidden the dialog,
        // does not start a second build.
        ready_ = false;
        // A zero timer runs `build` from the event loop after the show completes, so the dialog is
        // painted before the build blocks.
        QTimer::singleShot(0, this, &IndexBuildDialog::build);
    }
}

// The Escape key and the close image land here. While running, the dialog only hides, and `build`
// closes it itself when the build ends.
void IndexBuildDialog::reject()
{
    // The close image hides the dialog; a build goes on to its end.
    if (running_)
        hide();
    else
        SkinnedDialog::reject();
}

bool IndexBuildDialog::keepGoing()
{
    // While the dialog shows, its button is the only thing that takes input.
    QApplication::processEvents(isVisible() ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents);
    return !cancelled_;
}

void IndexBuildDialog::showState(const IndexBuildState& state, bool now)
{
    // Unless `now` is set, `throttle_` decides whether this update is drawn; skipped states are
    // simply dropped.
    if (!now && !throttle_.due())
        return;
    const PdfInfoRow& info = state.current;
    name_->setText(info[PdfField::RecordTitle]);
    title_->setText(info[PdfField::Title]);
    author_->setText(info[PdfField::Author]);
    subject_->setText(info[PdfField::Subject]);
    keywords_->setText(info[PdfField::Keywords]);
    version_->setText(info[PdfField::Version]);
    size_->setText(info[PdfField::FileSize]);
    modified_->setText(info[PdfField::Modified]);
    pages_->setText(info[PdfField::PageCount]);
    encrypted_->setVisible(state.encrypted);
    processedFiles_->setText(QString::number(state.processedFiles));
    totalFiles_->setText(QString::number(state.totalFiles));
    processedPages_->setText(QString::number(state.processedPages));
    // Shown in parentheses next to the processed count, for example "(3)".
    currentPage_->setText(QLatin1Char('(') + QString::number(state.currentPage) + QLatin1Char(')'));
    totalPages_->setText(QString::number(state.totalPages));
    ocrPages_->setText(QString::number(state.ocrPages));
    // The OCR caption and count appear together at the first page read by OCR; their room was
    // already kept, so nothing moves.
    ocrCaption_->setVisible(state.ocrPages > 0);
    ocrPages_->setVisible(state.ocrPages > 0);
    bar_->setValue(state.percent());
}

void IndexBuildDialog::build()
{
    // From here until the build returns, the button cancels and `reject` only hides the dialog.
    running_ = true;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The build shows its end ("&OK" and the last counters) before its closing message.
    QStringList leftOut;
    // Blocks until the build ends. The first lambda gets each progress state; the second is asked
    // whether to go on.
    const IndexBuildOutcome outcome = BuildIndex(
        *query_, request_, workspace_.ui,
        [this, &leftOut](const IndexBuildState& state) {
            // The finished state bypasses the throttle, so the last counters are always drawn.
            showState(state, state.finished);
            if (state.finished) {
                button_->setText(QStringLiteral("&OK"));
                // The left-out list is copied out so it can be shown after `BuildIndex` returns
                // and the wait cursor is restored.
                leftOut = state.leftOut;
            }
        },
        [this] { return keepGoing(); });
    QApplication::restoreOverrideCursor();
    running_ = false;
    if (!leftOut.isEmpty()) {
        ResultListDialog list(QStringLiteral("Files Left Out"),
                              QStringLiteral("The pages of these files are not in the index:"), leftOut, this);
        list.exec();
    }
    if (outcome != IndexBuildOutcome::Failed && parentWidget())
        parentWidget()->window()->activateWindow();
    // A cancelled build closes as Rejected, and a hidden dialog closes as Accepted. Otherwise the
    // dialog stays open, showing "&OK" and the final counters, until the user closes it.
    if (cancelled_ || !isVisible())
        done(cancelled_ ? Rejected : Accepted);
}
