/*
 * Holds every message the program shows, each with its kind, caption and text, together with the
 * buttons and answers that each kind offers. buildCatalogue fills the list once and appends the
 * support address to the unknown-exception text. all() keeps that list in a function-local static,
 * and find() searches it by Msg. kindInfo maps a kind to its icon, its buttons, and the answers
 * given by the default button, Escape and the close image. isQuestion picks out the two kinds that
 * ask something.
 */
#include "MessageCatalogue.h"

#include "core/BuildConfig.h"

#include <algorithm>

namespace MessageCatalogue {

namespace {

// Called only from all(), so the list is built at most once per run. find returns the first entry
// whose id matches, so if an id appeared twice, the later entry would never be found.
std::vector<Message> buildCatalogue()
{
    // The kind of each entry later selects its buttons and answers through kindInfo. In the texts,
    // \n is a line break and \" is a literal quote mark shown to the user.
    std::vector<Message> messages = {
        {Msg::DatabaseError, MessageKind::Error, "Database Error",
         "Database access error!\nIf database is corrupted, please use [Restore Last Good Database] function to repair "
         "it."},
        {Msg::DatabaseMissing, MessageKind::Error, "Database Error",
         "Database does not exist!\nYou may use [Restore Last Good Database] function to repair it."},
        {Msg::RegistryError, MessageKind::Error, "Registry Error", "Registry access error!"},
        {Msg::AskBackupBeforeOverwrite, MessageKind::YesNoCancel, "Confirmation",
         "Would you like to backup database before overwrite it?"},
        {Msg::DatabaseBackedUp, MessageKind::Info, "Successfully Backup", "Database had been backuped!"},
        {Msg::ChooseRecordFirst, MessageKind::Warning, "Warning", "Please choose a record firstly!"},
        {Msg::DuplicatedNode, MessageKind::Error, "Warning", "Duplicated node exists!"},
        {Msg::DriveError, MessageKind::Error, "Drive Error", "Failed to read locate drive!"},
        {Msg::BackupFileMissing, MessageKind::Error, "File Error", "Backup file does not exist!"},
        {Msg::ParentCategoryRequired, MessageKind::Warning, "Input Error", "Record's parent category is required!"},
        {Msg::DisplayNameRequired, MessageKind::Warning, "Input Error", "Record's display name is required!"},
        {Msg::CategoryOwnsItself, MessageKind::Warning, "Input Error",
         "Category which record owned to can not be itself!"},
        {Msg::FileNotValid, MessageKind::Warning, "File Error", "Specified file is not valid!"},
        {Msg::InputIncomplete, MessageKind::Warning, "Input Error", "Please input the information completely!"},
        {Msg::ConfirmDeleteRecord, MessageKind::YesNo, "Confirmation", "Are you sure to delete selected record?"},
        {Msg::ConfirmDeleteInvalidRecords, MessageKind::YesNo, "Confirmation",
         "Are you sure to delete unvalid record(s)?"},
        {Msg::ConfirmRestoreDatabase, MessageKind::YesNo, "Confirmation", "Are you sure to restore backuped database?"},
        {Msg::SpecifyOneItem, MessageKind::Warning, "Warning", "Please specify at least one item!"},
        {Msg::SpecifyCategoryFirst, MessageKind::Error, "Input Error", "Please specify a category firstly!"},
        {Msg::SpecifyExternalViewer, MessageKind::Error, "Input Error", "Please specify external viewer file!"},
        {Msg::AskReplaceBeforeImport, MessageKind::YesNoCancel, "Confirmation",
         "Would you like to delete original records before loading local drives' PDF information?"},
        {Msg::FilesBackedUp, MessageKind::Info, "Successfully Backup", "PDF file(s) had been backuped to local drive!"},
        {Msg::RecordNeedsCategory, MessageKind::Warning, "Category Required",
         "PDF record must belong to one category!"},
        {Msg::ConfirmDeleteDuplicates, MessageKind::YesNo, "Confirmation",
         "Are you sure to delete duplicated record(s)?"},
        {Msg::IncorrectPassword, MessageKind::Error, "Password Error", "Incorrect Password!"},
        {Msg::ConfirmPasswordDiffers, MessageKind::Warning, "Input Error",
         "Confirm Password must the same to Password!"},
        {Msg::AskInitialImport, MessageKind::YesNo, "Data Initialization",
         "Would you like to initialize PDF information from local drives' PDF documents?\n\nNotice: This may takes "
         "several minutes."},
        {Msg::ViewerFailed, MessageKind::Error, "PDF Viewer Error",
         "Failed to initialize PDF viewer. Acrobat Reader may not be installed properly."},
        {Msg::ExtractArchiveFirst, MessageKind::Error, "Add Record Error",
         "To perform operation on this PDF file, please extract the archive file which it belongs to firstly!"},
        {Msg::DoubleQuoteIllegal, MessageKind::Error, "Illegal Character", "\" is a illegal character."},
        {Msg::AskViewValidationLog, MessageKind::YesNo, "Question", "Would you like to view the validation log file?"},
        {Msg::QuotesIllegal, MessageKind::Error, "Illegal Character", "\" and ' is a illegal character."},
        {Msg::SpecifyDirectoryFirst, MessageKind::Error, "Input Error",
         "Please specify at lease one directory firstly!"},
        {Msg::PropertiesUpdateFailed, MessageKind::Error, "Information Update Error",
         "Failed to update PDF's properties information!\n\nPlease check whether it is being used by other "
         "applications, or it is read only."},
        {Msg::SpecifyIndexFirst, MessageKind::Warning, "Warning", "Please specify a index firstly!"},
        {Msg::SpecifySaveDirectory, MessageKind::Warning, "Input Error", "Please specify the directory to save files!"},
        {Msg::ArchiveExtracted, MessageKind::Info, "Information",
         "Archive file extracted.\nIf you can not find the new folder, please click REFRESH button."},
        {Msg::MergedWithEncrypted, MessageKind::Warning, "Warning",
         "PDF files merged.\nBut the operation may not be performed correctly, because some PDF files are encrypted."},
        {Msg::IndexBuilt, MessageKind::Info, "Information", "Full text search index built successfully."},
        {Msg::IndexBuildStopped, MessageKind::Warning, "Warning", "Full text search index building terminated."},
        {Msg::MergeDone, MessageKind::Info, "Information", "PDF files merging successfully."},
        {Msg::SelectTwoPdfs, MessageKind::Warning, "Warning", "Please select PDF files firstly(at least 2)!"},
        {Msg::IndexNameRequired, MessageKind::Warning, "Warning", "Please specify the index name!"},
        {Msg::CannotOpenFile, MessageKind::Warning, "Warning",
         "Could not open this file. Maybe the file does not exist, or it has been corrupted."},
        {Msg::UpdateIndexFirst, MessageKind::Warning, "Warning", "Please update index information firstly."},
        {Msg::AskOptimizeIndex, MessageKind::YesNo, "Confirmation",
         "Would you like to start to optimize full text index now?\nInvalid indexes and contents will be deleted to "
         "improve query speed."},
        {Msg::CompressDone, MessageKind::Info, "Confirmation", "PDF files compressing successfully."},
        {Msg::OwnerPasswordNeeded, MessageKind::Warning, "Warning",
         "To change permissions and password, please specify the Owner password."},
        {Msg::OpenPasswordBlank, MessageKind::Warning, "Warning",
         "When [Password Require to Open Document] is checked, password can not be blank."},
        {Msg::PermissionsPasswordBlank, MessageKind::Warning, "Warning",
         "When [Password Require to Change Permissions and Passwords] is checked, password can not be blank."},
        {Msg::CompressedWithEncrypted, MessageKind::Warning, "Warning",
         "PDF files compressed.\nBut the operation may not be performed correctly, because some PDF files are "
         "encrypted."},
        {Msg::CategorySelected, MessageKind::Warning, "Warning",
         "Current selected node is a category. Please choose a PDF file firstly."},
        {Msg::NotAPdfSelected, MessageKind::Warning, "Warning",
         "Current selected node is not a PDF file. Please choose a PDF file firstly."},
        {Msg::AskCreateIndex, MessageKind::YesNo, "Confirmation",
         "Full text search index does not exist. Would you like to create now?"},
        {Msg::DuplicatesDeleted, MessageKind::Info, "Information",
         "Record duplication check completed. Duplicated records have been deleted."},
        {Msg::DuplicatesMarked, MessageKind::Info, "Information",
         "Record duplication check completed. Duplicated records have been marked with warning icon."},
        {Msg::InvalidPdfsDeleted, MessageKind::Info, "Information",
         "PDF validation check completed. Invalid PDFs have been deleted."},
        {Msg::InvalidPdfsMarked, MessageKind::Info, "Information",
         "PDF validation check completed. Invalid PDFs have been marked with error icon."},
        {Msg::NoDuplicates, MessageKind::Info, "Information", "No duplicated record found."},
        {Msg::NoInvalidPdfs, MessageKind::Info, "Information", "No invalid PDF file found."},
        {Msg::PasswordsMustDiffer, MessageKind::Warning, "Warning",
         "The User and Master Passwords must be unique.\n\nPlease enter a different password in either the User "
         "Password field or the Master Password field."},
        {Msg::UserPasswordNeedsMaster, MessageKind::Warning, "Warning",
         "You can not only specify PDF's User Password without specifying it's Master Password."},
        {Msg::ConfirmDeleteCategory, MessageKind::YesNo, "Confirmation", "Are you sure to delete selected category?"},
        {Msg::UnknownException, MessageKind::Warning, "System Alter",
         "System encounter an unknown exception.\n\nWe would appreciate it if you could inform us with this exception "
         "to: "},
        {Msg::CatalogueNotSaved, MessageKind::Warning, "Catalogue Not Saved",
         "The catalogue was not loaded completely, so it has not been saved: the stored catalogue is kept as it was.\n"
         "Use [Import From Database] or [Restore Last Good Database] to load it again."},
        {Msg::PageTextDamaged, MessageKind::Warning, "Page Text Damaged",
         "The page text of the full-text indexes is damaged; the catalogue is not.\nAt the next start the damaged "
         "file is set aside and an empty one takes its place: build the indexes again then."},
        {Msg::CatalogueNotReadable, MessageKind::Error, "Catalogue Not Readable",
         "This user may not read the catalogue file.\nNothing was changed: give this user access to the file, then "
         "start Quillery again."},
        {Msg::CatalogueInUse, MessageKind::Warning, "Catalogue In Use",
         "Another Quillery program is changing this catalogue.\nThis window shows it, but saves nothing until you "
         "start Quillery again after the other one has ended."},
    };
    // The support address ends the text of the unknown-exception report.
    for (Message& m : messages)
        if (m.id == Msg::UnknownException)
            m.text += QString::fromUtf8(BuildConfig::supportEmail);
    // The finished list, with the support address already in place, is moved into the static in
    // all().
    return messages;
}

}  // namespace

const std::vector<Message>& all()
{
    // C++ initialises a function-local static exactly once, even when several threads make the
    // first call together. Later calls return the same vector, so references to its entries stay
    // valid for the rest of the run.
    static const std::vector<Message> messages = buildCatalogue();
    return messages;
}

// Returns a copy of the entry, so a caller may change the text, for example to add details,
// without touching the catalogue.
std::optional<Message> find(Msg message)
{
    const auto& messages = all();
    // A linear scan over the whole list. Order does not matter; only the id is compared.
    const auto it =
        std::find_if(messages.begin(), messages.end(), [message](const Message& m) { return m.id == message; });
    if (it == messages.end())
        return std::nullopt;
    return *it;
}

// Every kind's info and every button is a function-local static built on the first call. The
// returned reference therefore stays valid for the rest of the run and can be held by the message
// box.
const MessageKindInfo& kindInfo(MessageKind kind)
{
    // Captions keep the "&" that marks the keyboard accelerator letter. The Cancel caption is
    // upper case as written here.
    static const MessageButton ok{QStringLiteral("&OK"), Answer::Ok};
    static const MessageButton yes{QStringLiteral("&Yes"), Answer::Yes};
    static const MessageButton no{QStringLiteral("&No"), Answer::No};
    static const MessageButton cancel{QStringLiteral("&CANCEL"), Answer::Cancel};
    // A box with a single button answers Ok however it is dismissed.
    static const MessageKindInfo info{QStringLiteral("INFO"), {ok}, Answer::Ok, Answer::Ok, Answer::Ok};
    // Enter, Escape and the close image all mean No, so closing the box without a deliberate
    // choice never confirms.
    static const MessageKindInfo yesNo{QStringLiteral("CONFIRM"), {yes, no}, Answer::No, Answer::No, Answer::No};
    // When Cancel is present, the default button still answers No, while Escape and the close
    // image answer Cancel.
    static const MessageKindInfo yesNoCancel{
        QStringLiteral("CONFIRM"), {yes, no, cancel}, Answer::No, Answer::Cancel, Answer::Cancel};
    // Warning and error boxes differ from info only in their icon; their button and answers are
    // the same.
    static const MessageKindInfo warning{QStringLiteral("WARN"), {ok}, Answer::Ok, Answer::Ok, Answer::Ok};
    static const MessageKindInfo error{QStringLiteral("ERROR"), {ok}, Answer::Ok, Answer::Ok, Answer::Ok};
    // The switch names all five kinds, so a named kind never reaches the fallback.
    switch (kind) {
    case MessageKind::Info: return info;
    case MessageKind::YesNo: return yesNo;
    case MessageKind::YesNoCancel: return yesNoCancel;
    case MessageKind::Warning: return warning;
    case MessageKind::Error: return error;
    }
    // Reached only when an int outside the five kind numbers is cast to MessageKind, such as 5;
    // that value gets the error box with its single OK button.
    return error;
}

bool isQuestion(MessageKind kind)
{
    // Info, Warning and Error only inform, whatever their single button says.
    return kind == MessageKind::YesNo || kind == MessageKind::YesNoCancel;
}

QString boxTitle()
{
    // A fixed text used for every box, separate from each message's own caption.
    return QStringLiteral("Program Information Report");
}

QString windowCaption()
{
    // A fixed text that does not depend on the message being shown.
    return QStringLiteral("Velmar Soft Report");
}

}  // namespace MessageCatalogue
