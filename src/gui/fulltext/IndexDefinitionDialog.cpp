/*
 * Edits the definition of one full text index: its name, the folders, categories and files it
 * includes, and its OCR languages. The constructor opens the dialog's own SQL connection and
 * builds the name edit, the item list with side buttons and a context menu that repeats them, the
 * OCR choice and the bottom buttons. Given a name, it loads that index's items and languages and
 * locks the name. Each add or delete command changes `definition_` first and then redraws the
 * whole list with `showItems`. Save and build both first pass the OCR choice into the definition;
 * build then expands the items to files and runs `IndexBuildDialog` modally.
 */
#include "IndexDefinitionDialog.h"

#include "IncludedFilesDialog.h"
#include "IndexBuildDialog.h"

#include "core/Ui.h"
#include "core/Workspace.h"
#include "core/db/SqlQuery.h"
#include "fulltext/OcrLanguages.h"
#include "gui/widgets/ButtonRow.h"
#include "gui/widgets/ListGrid.h"
#include "gui/widgets/MessageBox.h"
#include "gui/widgets/OcrChoice.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

IndexDefinitionDialog::IndexDefinitionDialog(Workspace& workspace, const QString& name,
                                             std::function<void(const QString&)> view, QWidget* parent)
    : SkinnedDialog(QStringLiteral("New Full Text Index"), parent), workspace_(workspace), view_(std::move(view))
{
    setWindowTitle(QStringLiteral("New Full Text Index"));
    query_ = std::make_unique<SqlQuery>(connection_, workspace_.paths, workspace_.store.serverLogin());
    // The result is not checked; later calls use `*query_` whether or not the connection opened.
    OpenDialogConnection(*query_, workspace_.paths, workspace_.ui);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral("Index Name:"), this));
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("EditIndexName"));
    name_->setMaxLength(kIndexNameLength);
    // Names are upper case as they are typed.
    connect(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
        // `setText` moves the cursor to the end, so its position is saved and put back.
        const int cursor = name_->cursorPosition();
        // Upper casing can lengthen the text, so it is cut back to the maximum length again.
        name_->setText(text.toUpper().left(kIndexNameLength));
        name_->setCursorPosition(cursor);
    });
    top->addWidget(name_, 1);
    body()->addLayout(top);

    list_ = new ListGrid(this);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* middle = new QHBoxLayout;
    middle->addWidget(list_, 1);
    auto* side = new QVBoxLayout;
    AddButtons(side, this,
               {{"Add &directory", [this] { addFolder(); }},
                {"Add &category", [this] { addCategory(); }},
                {"Add &files", [this] { addFile(); }},
                {"&Delete selected", [this] { deleteSelected(); }},
                {"&D&elete all", [this] { deleteAll(); }}});
    side->addStretch();
    middle->addLayout(side);
    body()->addLayout(middle, 1);

    ocr_ = new OcrChoice(this);
    body()->addWidget(ocr_);

    auto* bottom = new QHBoxLayout;
    save_ = new QPushButton(QStringLiteral("&New"), this);
    connect(save_, &QPushButton::clicked, this, &IndexDefinitionDialog::save);
    bottom->addWidget(save_);
    // "&Build" and "&PDF Files" sit next to the save button, while "&Close" is pushed to the far
    // right by the stretch.
    AddButtons(bottom, this, {{"&Build", [this] { build(); }}, {"&PDF Files", [this] { showFiles(); }}});
    bottom->addStretch();
    AddButtons(bottom, this, {{"&Close", [this] { reject(); }}});
    body()->addLayout(bottom);

    popup_ = new QMenu(this);
    popup_->addAction(QStringLiteral("Add Search &Directory..."), this, &IndexDefinitionDialog::addFolder);
    popup_->addAction(QStringLiteral("Add Search &Category..."), this, &IndexDefinitionDialog::addCategory);
    popup_->addAction(QStringLiteral("Add Search &File..."), this, &IndexDefinitionDialog::addFile);
    popup_->addSeparator();
    popup_->addAction(QStringLiteral("Delete &Selected"), this, &IndexDefinitionDialog::deleteSelected);
    popup_->addAction(QStringLiteral("Delete &All"), this, &IndexDefinitionDialog::deleteAll);
    connect(list_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& at) { popup_->popup(list_->viewport()->mapToGlobal(at)); });
    resize(640, 400);

    if (!name.isEmpty()) {
        // `definition_` is replaced only when both the items and the OCR languages load; otherwise
        // it keeps its default state, while the name is still shown and locked below.
        if (std::optional<std::vector<IndexItem>> items = LoadIndexItems(*query_, name, workspace_.ui))
            if (std::optional<QString> languages = LoadOcrLanguages(*query_, name, workspace_.ui))
                definition_ = IndexDefinition(name, std::move(*items), *languages);
        // Set while the counts come from the database; the third column header then reads "File
        // Count". Any successful add clears the flag, and the header becomes "Valid PDF Count".
        loadedCounts_ = true;
        ocr_->setLanguages(definition_.ocrLanguages());
        name_->setText(name);
        showSaved();
    }
    showItems();
}

IndexDefinitionDialog::~IndexDefinitionDialog() = default;

QPushButton* IndexDefinitionDialog::button(const QString& caption) const
{
    return FindButton(this, caption);
}

void IndexDefinitionDialog::showItems()
{
    // The list is rebuilt from `definition_` every time, so list row n always matches
    // `definition_.items()[n]`; `deleteSelected` and `showFiles` rely on this.
    list_->clear();
    list_->setColumns({QStringLiteral("Type"), QStringLiteral("Path"),
                       loadedCounts_ ? QStringLiteral("File Count") : QStringLiteral("Valid PDF Count")});
    for (const IndexItem& item : definition_.items())
        list_->addRow({item.type, item.name, QString::number(item.count)});
    list_->fitColumns();
}

void IndexDefinitionDialog::showSaved()
{
    name_->setReadOnly(true);
    name_->setEnabled(false);
    save_->setText(QStringLiteral("&Modify"));
}

void IndexDefinitionDialog::addFolder()
{
    const QString folder = workspace_.ui.chooseFolder({});
    // The busy state covers `addFolder`, which scans the chosen folder; its result decides whether
    // the list is redrawn.
    const BusyScope busy(workspace_.ui);
    if (definition_.addFolder(workspace_.catalogue, folder)) {
        loadedCounts_ = false;
        showItems();
    }
}

void IndexDefinitionDialog::addCategory()
{
    const std::optional<ChosenCategory> chosen = workspace_.ui.chooseCategory(CategoryChoices(workspace_.catalogue));
    if (chosen && definition_.addCategory(workspace_.catalogue, chosen->path, chosen->id)) {
        loadedCounts_ = false;
        showItems();
    }
}

void IndexDefinitionDialog::addFile()
{
    const QString file = workspace_.ui.chooseFile(
        {QStringLiteral("Select PDF File"), QStringLiteral("PDF files (*.PDF)|*.PDF"), {}, {}});
    if (definition_.addFile(file, workspace_.ui)) {
        loadedCounts_ = false;
        showItems();
    }
}

void IndexDefinitionDialog::deleteSelected()
{
    // A row below 0 means nothing is selected.
    const int row = list_->selectedRow();
    if (row < 0)
        return;
    definition_.removeItem(row);
    showItems();
}

void IndexDefinitionDialog::deleteAll()
{
    definition_.removeAll();
    showItems();
}

bool IndexDefinitionDialog::takeOcrChoice()
{
    // An empty string means the languages were accepted; anything else is the message shown to the
    // user.
    const QString problem = definition_.setOcrLanguages(ocr_->languages());
    if (problem.isEmpty())
        return true;
    MessageBox(MessageKind::Warning, QStringLiteral("OCR Languages"), problem, this).exec();
    ocr_->languagesEdit()->setFocus();
    return false;
}

void IndexDefinitionDialog::save()
{
    if (!takeOcrChoice())
        return;
    const BusyScope busy(workspace_.ui);
    switch (definition_.save(*query_, workspace_.catalogue, name_->text(), workspace_.ui)) {
    case IndexDefinition::SaveOutcome::Saved:
        // The edit shows the name as the definition holds it after saving, rather than the text as
        // typed.
        name_->setText(definition_.name());
        showSaved();
        break;
    case IndexDefinition::SaveOutcome::NameRequired:
    // Both name problems move focus back to the name edit so it can be corrected.
    case IndexDefinition::SaveOutcome::QuoteInName: name_->setFocus(); break;
    case IndexDefinition::SaveOutcome::NoFiles:
    case IndexDefinition::SaveOutcome::Failed: break;
    }
}

void IndexDefinitionDialog::build()
{
    if (!takeOcrChoice())
        return;
    // A definition that is not ready to build gets the `UpdateIndexFirst` message, with focus
    // moved to the save button.
    if (!definition_.readyToBuild()) {
        workspace_.ui.showMessage(Msg::UpdateIndexFirst);
        save_->setFocus();
        return;
    }
    QStringList files;
    {
        const BusyScope busy(workspace_.ui);
        files = ExpandIndexItems(workspace_.catalogue, definition_.items()).files;
    }
    // The request carries only the name and files here; any other request fields keep their
    // defaults.
    IndexBuildDialog dialog(workspace_, {definition_.name(), files}, this);
    dialog.exec();
}

void IndexDefinitionDialog::showFiles()
{
    const int row = list_->selectedRow();
    // Rows with an empty type are skipped, and so is a missing selection.
    if (row < 0 || definition_.items().at(static_cast<size_t>(row)).type.isEmpty())
        return;
    IncludedFilesDialog dialog(workspace_.catalogue, definition_.items().at(static_cast<size_t>(row)), view_, this);
    dialog.exec();
}
