/*
 * Implements add-category, add-record, modify and delete by filling the same NodeForm the record
 * dialog uses and storing it as its OK would. A run opens the catalogue for writing and opens the
 * form for its mode. It then reads the record's file when there is one and applies --parent and
 * the field options over what the form holds. Last it validates, stores, writes the PDF properties
 * and saves. Delete skips the form and reports how many nodes went.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "NodeJson.h"
#include "core/Workspace.h"
#include "editing/CategoryLock.h"
#include "editing/NodeDeletion.h"
#include "editing/NodeFile.h"
#include "editing/NodeForm.h"
#include "editing/StoreNode.h"

#include <QJsonDocument>

namespace {

// --parent: a category's FileID, or "top" for "[TOPMOST]". False (with a line on stderr)
// when no node has that id.
bool applyParent(CliContext& context, Catalogue& catalogue, NodeForm& form)
{
    if (!context.isSet("parent"))
        return true;
    const QString value = context.value("parent");
    // "top" chooses the topmost level, which no category node stands for, hence -1.
    if (value == QLatin1String("top")) {
        form.chooseCategory(CategoryChoice::topmost, -1);
        return true;
    }
    bool ok = false;
    const int parent = catalogue.NodeOfRow(value.toInt(&ok));
    if (!ok || !IsCategoryChoice(catalogue, parent)) {
        context.err << "quillery-cli: " << value << " is the FileID of no category\n";
        return false;
    }
    // The node goes inside this category, so its own lock is asked as well as those above it.
    if (!context.reachNode(catalogue, parent, true))
        return false;
    form.chooseCategory(catalogue.CategoryPath(parent), parent + 1);
    return true;
}

// The record fields given as options; the rest keep what the form holds.
bool applyFields(CliContext& context, const NodeFile& file, NodeForm& form)
{
    auto take = [&context](const char* option, QString& field) {
        if (context.isSet(option))
            field = context.value(option);
    };
    // All length limits are checked before any field is taken, so an over-long value leaves the
    // form untouched.
    for (const auto& [option, limit] :
         {std::pair("display", NodeForm::textLimit), std::pair("hint", NodeForm::hintLimit),
          std::pair("comment", NodeForm::commentLimit), std::pair("title", NodeForm::textLimit),
          std::pair("subject", NodeForm::textLimit), std::pair("author", NodeForm::textLimit),
          std::pair("keywords", NodeForm::textLimit)}) {
        if (context.value(option).size() > limit) {
            context.err << "quillery-cli: --" << option << " holds at most " << limit << " characters\n";
            return false;
        }
    }
    take("display", form.displayName);
    take("ref", form.refFile);
    take("comment", form.comment);
    if (context.isSet("importance")) {
        const QString importance = context.value("importance");
        // The text must survive a round trip through the rank unchanged, so only text that the
        // rank turns back into exactly itself is accepted.
        if (ImportanceText(RankOfText(importance)) != importance) {
            context.err << "quillery-cli: the importance is High, Normal or Low\n";
            return false;
        }
        form.rank = RankOfText(importance);
    }
    if (context.isSet("hint")) {
        form.hint = context.value("hint");
        form.commentAsHint = false;
    }
    // Applied after --hint, so giving both leaves the comment as the hint.
    if (context.isSet("comment-as-hint"))
        form.commentAsHint = true;
    const bool propertiesGiven =
        context.isSet("title") || context.isSet("subject") || context.isSet("author") || context.isSet("keywords");
    // Checked before the property fields are taken, so a refusal leaves them as the file gave
    // them.
    if (propertiesGiven && (file.encrypted || file.propertiesLocked)) {
        context.err << "quillery-cli: the file is encrypted: its document properties cannot be changed\n";
        return false;
    }
    take("title", form.properties.title);
    take("subject", form.properties.subject);
    take("author", form.properties.author);
    take("keywords", form.properties.keywords);
    return true;
}

// Checks, stores and saves the form as the record dialog's OK does; prints the node.
int store(CliContext& context, Workspace& workspace, const NodeForm& form)
{
    // The same checks the dialog runs; a refusal is shown as its message and nothing is stored.
    if (const std::optional<FormRefusal> refusal = ValidateNodeForm(workspace.catalogue, form)) {
        context.ui.showMessage(refusal->message);
        return 1;
    }
    const NodeStored stored = StoreNode(workspace, form);
    if (!stored.stored)
        return 1;
    // A failed write shows message 41; the catalogue change is kept and saved all the same.
    const bool written = !form.isRecord() || WritePdfProperties(form, workspace.ui) != PropertiesWrite::Failed;
    if (context.saveCatalogue(workspace) != 0)
        return 1;
    const Catalogue& catalogue = workspace.catalogue;
    if (context.isSet("json"))
        context.out << QJsonDocument(NodeJson(catalogue, stored.node)).toJson(QJsonDocument::Indented);
    else
        context.out << catalogue.CategoryPath(stored.node) << " (id " << catalogue.RowOfNode(stored.node) << ")"
                    << Qt::endl;
    // The catalogue is saved and the node printed before a failed property write turns into exit
    // status 1.
    return written ? 0 : 1;
}

// Reads a record's file as the dialog does when it opens, then takes the options.
int fillAndStore(CliContext& context, Workspace& workspace, NodeForm& form)
{
    NodeFile file;
    if (form.isRecord())
        file = ReadNodeFile(form, context.ui);
    // ReadNodeFile reports trouble through the Ui, so failed() is checked before any option is
    // applied.
    if (context.ui.failed() || !applyParent(context, workspace.catalogue, form) || !applyFields(context, file, form))
        return 1;
    return store(context, workspace, form);
}

std::unique_ptr<Workspace> openForWriting(CliContext& context)
{
    auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    // Null when the catalogue cannot be opened for writing.
    return context.openForWriting(*workspace) ? std::move(workspace) : nullptr;
}

}  // namespace

const std::vector<CliOption>& NodeOptions()
{
    // The value names decide which values become absolute paths: of these only FILE, for --ref.
    static const std::vector<CliOption> options = {
        {"parent", "ID", "the category's FileID, or top"},
        {"display", "NAME", "the display name"},
        {"ref", "FILE", "the reference file"},
        {"importance", "LEVEL", "High, Normal or Low"},
        {"hint", "TEXT", "the hint"},
        {"comment-as-hint", nullptr, "use the comment as the hint"},
        {"comment", "TEXT", "the comment"},
        {"title", "T", "the PDF's title"},
        {"subject", "S", "the PDF's subject"},
        {"author", "A", "the PDF's author"},
        {"keywords", "K", "the PDF's keywords"},
        {"json", nullptr, "print the stored node as JSON"},
    };
    return options;
}

int RunAddCategory(CliContext& context)
{
    const auto workspace = openForWriting(context);
    if (!workspace)
        return 1;
    NodeForm form = OpenNodeForm(workspace->catalogue, NodeFormMode::AddCategory);
    // A category has no file to read, so its name comes from the argument and only --parent
    // applies.
    form.displayName = context.args.first();
    if (!applyParent(context, workspace->catalogue, form))
        return 1;
    return store(context, *workspace, form);
}

int RunAddRecord(CliContext& context)
{
    const auto workspace = openForWriting(context);
    if (!workspace)
        return 1;
    // Without --parent the person has chosen nothing yet: message 9.
    NodeForm form = OpenNodeForm(workspace->catalogue, NodeFormMode::AddForFile, context.args.first());
    return fillAndStore(context, *workspace, form);
}

int RunModify(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    const int node = context.openNodeForWriting(*workspace, context.args.first());
    if (node < 0)
        return 1;
    Catalogue& catalogue = workspace->catalogue;
    // A locked node also has its own password asked before its form is opened.
    if (catalogue.data(node).Locked && !CategoryLock::askCategoryPassword(catalogue, node, context.ui))
        return 1;
    NodeForm form =
        OpenNodeForm(catalogue, NodeFormMode::Modify, catalogue.row(node)[RecordColumn::FilePath], -1, node);
    return fillAndStore(context, *workspace, form);
}

int RunDelete(CliContext& context)
{
    const auto workspace = context.workspace(CliContext::PdfInfo::AsStored);
    const int node = context.openNodeForWriting(*workspace, context.args.first());
    if (node < 0)
        return 1;
    Catalogue& catalogue = workspace->catalogue;
    // HasPassword rather than Locked: deleting a category that has any password asks for it.
    if (catalogue.data(node).HasPassword() && !CategoryLock::askCategoryPassword(catalogue, node, context.ui))
        return 1;
    const QString path = catalogue.CategoryPath(node);
    const int before = catalogue.size();
    if (!DeleteNode(*workspace, node, true).deleted) {
        if (!context.ui.failed())
            context.out << "not deleted" << Qt::endl;
        return 1;
    }
    // The size difference counts everything that went, e.g. a category deleted with its two
    // records gives 3.
    const int removed = before - catalogue.size();
    if (context.saveCatalogue(*workspace) != 0)
        return 1;
    context.out << "deleted " << path << " (" << removed << (removed == 1 ? " node)" : " nodes)") << Qt::endl;
    return 0;
}
