/*
 * Builds the record dialog's form for each mode and checks it when OK is pressed. OpenNodeForm
 * fills the category choice and, for Modify, copies the node's row into the fields. It also
 * records the parent Id the node had on opening, which StoreNode later uses to detect a move.
 * ValidateNodeForm runs its checks in a fixed order, and the first failure decides the message,
 * tab and field shown.
 */
#include "NodeForm.h"

#include "core/Catalogue.h"
#include "pdf/PdfCollectors.h"

#include <QFileInfo>

namespace {

bool hasQuote(const QString& text)
{
    return text.contains(QLatin1Char('"'));
}

bool hasQuoteOrApostrophe(const QString& text)
{
    return hasQuote(text) || text.contains(QLatin1Char('\''));
}

}  // namespace

NodeForm OpenNodeForm(const Catalogue& catalogue, NodeFormMode mode, const QString& filePath, int parentId, int node)
{
    NodeForm form;
    form.mode = mode;
    // Modify replaces this with the node's own category flag further down.
    form.category = mode == NodeFormMode::AddCategory;
    switch (mode) {
    case NodeFormMode::AddRecord:
    // New empty nodes start under "[TOPMOST]", which has Id -1.
    case NodeFormMode::AddCategory: form.chooseCategory(CategoryChoice::topmost, -1); break;
    case NodeFormMode::AddForFile: {
        form.filePath = filePath;
        // If the given Id matches no node, including -1, the path stays blank and categoryId stays
        // 0. The person must then choose a category, because a blank path is refused first.
        const int parent = catalogue.NodeOfRow(parentId);
        if (parent >= 0)
            form.chooseCategory(catalogue.CategoryPath(parent), parentId);
        break;
    }
    case NodeFormMode::Modify: {
        const RecordRow& row = catalogue.row(node);
        const NodeData& data = catalogue.data(node);
        form.node = node;
        form.category = data.IsCategory;
        form.filePath = row[RecordColumn::FilePath];
        const int parent = catalogue.parentOf(node);
        // A parent's Id comes from RowOfNode. A top-level node shows "[TOPMOST]".
        if (parent >= 0)
            form.chooseCategory(catalogue.CategoryPath(parent), catalogue.RowOfNode(parent));
        else
            form.chooseCategory(CategoryChoice::topmost, -1);
        // StoreNode moves the node only when the chosen Id differs from this one.
        form.openedParentId = form.categoryId;
        form.displayName = row[RecordColumn::DisplayName];
        form.refFile = row[RecordColumn::RefFile];
        form.comment = row[RecordColumn::Comment];
        form.rank = RankOfText(row[RecordColumn::Importance]);
        form.hint = row[RecordColumn::Hint];
        form.commentAsHint = TextBool(row[RecordColumn::CommentAsHint]);
        break;
    }
    }
    return form;
}

std::optional<FormRefusal> ValidateNodeForm(const Catalogue& catalogue, const NodeForm& form)
{
    if (form.categoryPath.trimmed().isEmpty())
        return FormRefusal{Msg::ParentCategoryRequired, FormTab::RecordInfo, FormField::Category};
    if (form.displayName.trimmed().isEmpty())
        return FormRefusal{Msg::DisplayNameRequired, FormTab::RecordInfo, FormField::DisplayName};
    // Only a real category (Id 1 or more) is checked. "[TOPMOST]" (-1) and a blank choice (0) skip
    // this check.
    if (form.mode == NodeFormMode::Modify && form.categoryId >= 1) {
        // The node itself, or anything inside it, cannot become its parent.
        const int parent = catalogue.NodeOfRow(form.categoryId);
        // For example, choosing child category B as the new parent of category A: parent is B,
        // isInSubtree(B, A) holds, and the choice is refused.
        if (parent >= 0 && catalogue.isInSubtree(parent, form.node))
            return FormRefusal{Msg::CategoryOwnsItself, FormTab::RecordInfo, FormField::Category};
    }
    if (form.isRecord() && (form.filePath.trimmed().isEmpty() || !IsValidPdf(form.filePath)))
        return FormRefusal{Msg::CannotOpenFile, FormTab::FileInfo, FormField::FilePath};
    // A blank reference file is allowed; a non-blank one must exist.
    if (form.isRecord() && !form.refFile.trimmed().isEmpty() && !QFileInfo::exists(form.refFile))
        return FormRefusal{Msg::FileNotValid, FormTab::RecordInfo, FormField::RefFile};
    // The display name refuses both quote kinds, while the hint and comment refuse only double
    // quotes.
    if (hasQuoteOrApostrophe(form.displayName))
        return FormRefusal{Msg::QuotesIllegal, FormTab::RecordInfo, FormField::DisplayName};
    // When the comment serves as the hint, the hint is not stored, so it is not checked.
    if (!form.commentAsHint && hasQuote(form.hint))
        return FormRefusal{Msg::DoubleQuoteIllegal, FormTab::RecordInfo, FormField::Hint};
    if (hasQuote(form.comment))
        return FormRefusal{Msg::DoubleQuoteIllegal, FormTab::Comment, FormField::Comment};
    // Categories may sit at the top level, but a record may not.
    if (form.isRecord() && form.categoryId == -1)
        return FormRefusal{Msg::RecordNeedsCategory, FormTab::RecordInfo, FormField::Category};
    return std::nullopt;
}
