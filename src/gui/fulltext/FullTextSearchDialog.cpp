/*
 * Runs a non-modal full-text search over its own SQL connection, opened in the constructor. A
 * stacked widget switches between the query page and the results page. On the query page, the
 * indexes read from PDFIdx_M are marked by clicking column 0, and marks_ keeps one flag per index
 * row. search runs SearchFullText over the marked indexes and keeps that search's rows, keywords
 * and blur setting. Selecting a result shows highlighted snippets of its current hit page, and the
 * step buttons move that row's page and ask the showPage hook to view it.
 */
#include "FullTextSearchDialog.h"

#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/db/SqlQuery.h"
#include "fulltext/HitSnippets.h"
#include "fulltext/IndexedFiles.h"
#include "gui/widgets/ButtonRow.h"
#include "gui/widgets/ListGrid.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// The mark of an index: a ticked box when it is searched, an empty one when not.
QIcon markIcon(bool marked)
{
    // The 13-pixel square gets a frame from 0 to 12 inclusive and, when marked, a two-pixel tick.
    QPixmap pixmap(13, 13);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setPen(QColor(0x40, 0x40, 0x40));
    painter.drawRect(0, 0, 12, 12);
    if (marked) {
        painter.setPen(QPen(QColor(0x10, 0x60, 0x10), 2));
        painter.drawPolyline(QPolygon({QPoint(3, 6), QPoint(5, 9), QPoint(10, 3)}));
    }
    return QIcon(pixmap);
}

const QString kHint = QStringLiteral("Use \";\" between multiple search keywords");

}  // namespace

FullTextSearchDialog::FullTextSearchDialog(Workspace& workspace, Hooks hooks, QWidget* parent)
    : SkinnedDialog(QStringLiteral("PDF Full Text Search"), parent), workspace_(workspace), hooks_(std::move(hooks))
{
    setWindowTitle(QStringLiteral("PDF Full Text Search"));
    setModal(false);
    setWindowFlag(Qt::WindowStaysOnTopHint);
    // sql_ is built on connection_; being declared after it, sql_ is destroyed first.
    sql_ = std::make_unique<SqlQuery>(connection_, workspace_.paths, workspace_.store.serverLogin());
    OpenDialogConnection(*sql_, workspace_.paths, workspace_.ui);

    views_ = new QStackedWidget(this);
    auto* queryView = new QWidget(views_);
    auto* queryLayout = new QVBoxLayout(queryView);
    queryLayout->setContentsMargins(0, 0, 0, 0);
    queryLayout->addWidget(new QLabel(QStringLiteral("Available Indexes:"), queryView));
    indexes_ = new ListGrid(queryView);
    indexes_->setColumns({QStringLiteral("Index Name"), QStringLiteral("File Count"), QStringLiteral("Created"),
                          QStringLiteral("Last Built")});
    indexes_->setColumnWidth(0, 22);
    queryLayout->addWidget(indexes_, 1);
    queryLayout->addWidget(new QLabel(QStringLiteral("Find Results Containing Text:"), queryView));
    query_ = new QLineEdit(queryView);
    query_->setMaxLength(kFullTextQueryLength);
    query_->setPlaceholderText(kHint);
    query_->setToolTip(kHint);
    queryLayout->addWidget(query_);
    auto* queryRow = new QHBoxLayout;
    queryRow->addWidget(new QLabel(QLatin1Char('[') + kHint + QLatin1Char(']'), queryView));
    queryRow->addStretch();
    blur_ = new QCheckBox(QStringLiteral("Blur Search"), queryView);
    blur_->setChecked(true);
    queryRow->addWidget(blur_);
    auto* searchButton = new QPushButton(QStringLiteral("&Search"), queryView);
    searchButton->setDefault(true);
    connect(searchButton, &QPushButton::clicked, this, &FullTextSearchDialog::search);
    queryRow->addWidget(searchButton);
    queryLayout->addLayout(queryRow);
    views_->addWidget(queryView);

    auto* resultView = new QWidget(views_);
    auto* resultLayout = new QVBoxLayout(resultView);
    resultLayout->setContentsMargins(0, 0, 0, 0);
    auto* countRow = new QHBoxLayout;
    countRow->addWidget(new QLabel(QStringLiteral("Search Result:"), resultView));
    countLine_ = new QLabel(resultView);
    countRow->addWidget(countLine_, 1);
    resultLayout->addLayout(countRow);
    results_ = new ListGrid(resultView);
    QStringList titles = FullTextColumns();
    // This title applies only until the first search, which resets all titles from
    // FullTextColumns.
    titles[7] = QStringLiteral("Pages Number");  // until the first search
    results_->setColumns(titles);
    resultLayout->addWidget(results_, 1);
    snippets_ = new QLabel(resultView);
    snippets_->setObjectName(QStringLiteral("snippets"));
    snippets_->setTextFormat(Qt::RichText);
    snippets_->setWordWrap(true);
    snippets_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    snippets_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    snippets_->setFrameShape(QFrame::StyledPanel);
    snippets_->setMinimumHeight(snippets_->fontMetrics().lineSpacing() * 4 + 8);
    resultLayout->addWidget(snippets_);
    // Each change of current row redraws the snippet area for that row.
    connect(results_, &QTreeWidget::currentItemChanged, this, &FullTextSearchDialog::showSnippets);
    auto* stepRow = new QHBoxLayout;
    AddButtons(stepRow, resultView,
               {{"&First Page", [this] { step(HitStep::First); }},
                {"&Previous Page", [this] { step(HitStep::Previous); }},
                {"&Next Page", [this] { step(HitStep::Next); }},
                {"&Last Page", [this] { step(HitStep::Last); }}});
    stepRow->addStretch();
    auto* again = new QPushButton(QStringLiteral("N&ew Search"), resultView);
    connect(again, &QPushButton::clicked, this, &FullTextSearchDialog::newSearch);
    stepRow->addWidget(again);
    resultLayout->addLayout(stepRow);
    views_->addWidget(resultView);
    body()->addWidget(views_, 1);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    AddButtons(bottom, this, {{"&Close", [this] { reject(); }}});
    body()->addLayout(bottom);
    resize(680, 440);

    // Mouse presses arrive at the viewport rather than the tree, so the filter is installed there.
    indexes_->viewport()->installEventFilter(this);
    loadIndexes();
    query_->setFocus();
}

FullTextSearchDialog::~FullTextSearchDialog() = default;

bool FullTextSearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Any button but the right one on the mark column toggles the mark.
    if (watched == indexes_->viewport() && event->type() == QEvent::MouseButtonPress) {
        const auto* press = static_cast<QMouseEvent*>(event);
        const QPoint at = press->position().toPoint();
        // itemAt gives null below the last row, which yields index -1, and toggleMark ignores
        // that. The event is still passed on, so the press also selects as usual.
        if (press->button() != Qt::RightButton && indexes_->columnAt(at.x()) == 0)
            toggleMark(indexes_->indexOfTopLevelItem(indexes_->itemAt(at)));
    }
    return SkinnedDialog::eventFilter(watched, event);
}

bool FullTextSearchDialog::showsResults() const
{
    // Index 1 is the results view, the second widget added to the stack.
    return views_->currentIndex() == 1;
}

// marks_ runs parallel to the top-level rows, so flag i belongs to row i, whose column 1 text is
// collected.
QStringList FullTextSearchDialog::markedIndexes() const
{
    QStringList names;
    for (size_t i = 0; i < marks_.size(); ++i)
        if (marks_[i])
            names << indexes_->topLevelItem(static_cast<int>(i))->text(1);
    return names;
}

void FullTextSearchDialog::loadIndexes()
{
    indexes_->clear();
    marks_.clear();
    Ui& ui = workspace_.ui;
    // A return of 0 is treated as success; any other result leaves the list empty.
    if (ExecSql(*sql_, QStringLiteral("SELECT * FROM PDFIdx_M ORDER BY IndexNm"), QStringLiteral("SELECT"), {}, ui)
        == 0) {
        for (; !sql_->atEnd(); sql_->next()) {
            QTreeWidgetItem* row =
                indexes_->addRow({sql_->text(QStringLiteral("IndexNm")), sql_->text(QStringLiteral("FileCnt")),
                                  sql_->text(QStringLiteral("Created")), sql_->text(QStringLiteral("LastBuilt"))});
            row->setIcon(0, markIcon(false));
            marks_.push_back(false);
        }
    }
    // With no index, a blank row is shown. marks_ stays empty, so toggleMark ignores that row and
    // changeEvent offers to create an index.
    if (marks_.empty())
        indexes_->addRow({});
    indexes_->fitColumns();
}

void FullTextSearchDialog::toggleMark(int row)
{
    if (row < 0 || row >= static_cast<int>(marks_.size()))
        return;
    marks_[static_cast<size_t>(row)] = !marks_[static_cast<size_t>(row)];
    indexes_->topLevelItem(row)->setIcon(0, markIcon(marks_[static_cast<size_t>(row)]));
}

void FullTextSearchDialog::changeEvent(QEvent* event)
{
    SkinnedDialog::changeEvent(event);
    // Acts only on the first activation. If no index was loaded and the person answers yes, the
    // manager runs and the list is reloaded when it returns.
    if (event->type() != QEvent::ActivationChange || !isActiveWindow() || activated_)
        return;
    activated_ = true;
    if (marks_.empty() && workspace_.ui.showMessage(Msg::AskCreateIndex) == Answer::Yes && hooks_.manageIndexes) {
        hooks_.manageIndexes();
        loadIndexes();
    }
}

void FullTextSearchDialog::search()
{
    FullTextSearchResult result;
    {
        const BusyScope busy(workspace_.ui);
        result = SearchFullText(*sql_, markedIndexes(), query_->text(), blur_->isChecked(), workspace_.ui);
    }
    // A search that showed a message or failed leaves the view and the previous rows as they were;
    // only a shown message returns focus to the query.
    if (result.shown || result.failed) {
        if (result.shown)
            query_->setFocus();
        return;
    }
    rows_ = std::move(result.rows);
    // Keywords and blur come from the result, not the widgets, so the snippets match the search
    // the rows came from even if the query or checkbox is edited later.
    keywords_ = result.keywords;
    searchedBlur_ = result.blur;
    results_->clear();
    results_->setColumns(FullTextColumns());
    for (const FullTextRow& row : rows_)
        results_->addRow(row.fields);
    // An empty result still gets a blank row; with rows_ empty, step and showSnippets ignore it.
    if (rows_.empty())
        results_->addRow({});
    countLine_->setText(result.countLine);
    results_->fitColumns();
    results_->selectRow(0);
    views_->setCurrentIndex(1);
}

void FullTextSearchDialog::newSearch()
{
    views_->setCurrentIndex(0);
    query_->setFocus();
}

void FullTextSearchDialog::step(HitStep which)
{
    const int row = results_->selectedRow();
    if (rows_.empty() || row < 0 || row >= static_cast<int>(rows_.size()))
        return;
    FullTextRow& hit = rows_[static_cast<size_t>(row)];
    // A returned page of 0 or less means there is no page to move to, and nothing changes.
    // Otherwise the row remembers the page, its snippets redraw and the hook views the file there.
    const int page = StepHitPage(hit.hitList, hit.currentPage, which);
    if (page <= 0)
        return;
    hit.currentPage = page;
    showSnippets();
    if (hooks_.showPage)
        hooks_.showPage(hit.path(), page);
}

void FullTextSearchDialog::showSnippets()
{
    const int row = results_->selectedRow();
    // Also covers the blank row shown for an empty result.
    if (row < 0 || row >= static_cast<int>(rows_.size())) {
        snippets_->clear();
        return;
    }
    const FullTextRow& hit = rows_[static_cast<size_t>(row)];
    const std::vector<int> pages = hit.hitPages();
    // Uses the stepped-to page, otherwise the first hit page, otherwise 0. For example,
    // currentPage 0 with hit pages 3 and 7 shows page 3.
    const int page = hit.currentPage > 0 ? hit.currentPage : pages.empty() ? 0 : pages.front();
    std::vector<Snippet> found;
    bool byOcr = false;
    // Errors are reported through ShowFullTextError. If the snippet query threw, found stays empty
    // and the area is cleared.
    try {
        found = StoredPageSnippets(sql_->connection(), hit, page, keywords_, searchedBlur_);
        byOcr = OcrPagesOf(sql_->connection(), hit.indexName(), hit.path()).contains(page);
    } catch (const std::exception& error) {
        ShowFullTextError(workspace_.ui, error, sql_->connection());
    }
    QStringList lines;
    for (const Snippet& snippet : found)
        lines << snippet.marked(QStringLiteral("<b style=\"background-color:#ffe680\">"), QStringLiteral("</b>"),
                                [](const QString& text) { return text.toHtmlEscaped(); });
    if (lines.isEmpty())
        snippets_->clear();
    else
        snippets_->setText(
            QStringLiteral("<b>Page %1%2:</b> ").arg(page).arg(byOcr ? QStringLiteral(" (read by OCR)") : QString())
            + lines.join(QStringLiteral("<br>")));
}
