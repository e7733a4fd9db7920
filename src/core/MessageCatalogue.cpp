#include "MessageCatalogue.h"

#include "core/BuildConfig.h"

#include <algorithm>

namespace MessageCatalogue {

namespace {

std::vector<Message> buildCatalogue()
{
    std::vector<Message> messages = {
    {0, MessageKind::Error, "Database Error", "Database access error!\nIf database is corrupted, please use [Restore Last Good Database] function to repair it."},
    {1, MessageKind::Error, "Database Error", "Database does not exist!\nYou may use [Restore Last Good Database] function to repair it."},
    {2, MessageKind::Error, "Registry Error", "Registry access error!"},
    {3, MessageKind::YesNoCancel, "Confirmation", "Would you like to backup database before overwrite it?"},
    {4, MessageKind::Info, "Successfully Backup", "Database had been backuped!"},
    {5, MessageKind::Warning, "Warning", "Please choose a record firstly!"},
    {6, MessageKind::Error, "Warning", "Duplicated node exists!"},
    {7, MessageKind::Error, "Drive Error", "Failed to read locate drive!"},
    {8, MessageKind::Error, "File Error", "Backup file does not exist!"},
    {9, MessageKind::Warning, "Input Error", "Record's parent category is required!"},
    {10, MessageKind::Warning, "Input Error", "Record's display name is required!"},
    {11, MessageKind::Warning, "Input Error", "Category which record owned to can not be itself!"},
    {12, MessageKind::Warning, "File Error", "Specified file is not valid!"},
    {13, MessageKind::Warning, "Input Error", "Please input the information completely!"},
    {14, MessageKind::YesNo, "Confirmation", "Are you sure to delete selected record?"},
    {15, MessageKind::YesNo, "Confirmation", "Are you sure to delete unvalid record(s)?"},
    {16, MessageKind::YesNo, "Confirmation", "Are you sure to restore backuped database?"},
    {17, MessageKind::Warning, "Warning", "Please specify at least one item!"},
    {19, MessageKind::Error, "Input Error", "Please specify a category firstly!"},
    {20, MessageKind::Error, "Input Error", "Please specify external viewer file!"},
    {22, MessageKind::YesNoCancel, "Confirmation", "Would you like to delete original records before loading local drives' PDF information?"},
    {24, MessageKind::Info, "Successfully Backup", "PDF file(s) had been backuped to local drive!"},
    {27, MessageKind::Warning, "Category Required", "PDF record must belong to one category!"},
    {30, MessageKind::YesNo, "Confirmation", "Are you sure to delete duplicated record(s)?"},
    {31, MessageKind::Error, "Password Error", "Incorrect Password!"},
    {32, MessageKind::Warning, "Input Error", "Confirm Password must the same to Password!"},
    {33, MessageKind::YesNo, "Data Initialization", "Would you like to initialize PDF information from local drives' PDF documents?\n\nNotice: This may takes several minutes."},
    {35, MessageKind::Error, "PDF Viewer Error", "Failed to initialize PDF viewer. Acrobat Reader may not be installed properly."},
    {36, MessageKind::Error, "Add Record Error", "To perform operation on this PDF file, please extract the archive file which it belongs to firstly!"},
    {37, MessageKind::Error, "Illegal Character", "\" is a illegal character."},
    {38, MessageKind::YesNo, "Question", "Would you like to view the validation log file?"},
    {39, MessageKind::Error, "Illegal Character", "\" and ' is a illegal character."},
    {40, MessageKind::Error, "Input Error", "Please specify at lease one directory firstly!"},
    {41, MessageKind::Error, "Information Update Error", "Failed to update PDF's properties information!\n\nPlease check whether it is being used by other applications, or it is read only."},
    {43, MessageKind::Warning, "Warning", "Please specify a index firstly!"},
    {45, MessageKind::Warning, "Input Error", "Please specify the directory to save files!"},
    {47, MessageKind::Info, "Information", "Archive file extracted.\nIf you can not find the new folder, please click REFRESH button."},
    {48, MessageKind::Warning, "Warning", "PDF files merged.\nBut the operation may not be performed correctly, because some PDF files are encrypted."},
    {50, MessageKind::Info, "Information", "Full text search index built successfully."},
    {51, MessageKind::Warning, "Warning", "Full text search index building terminated."},
    {52, MessageKind::Info, "Information", "PDF files merging successfully."},
    {53, MessageKind::Warning, "Warning", "Please select PDF files firstly(at least 2)!"},
    {54, MessageKind::Warning, "Warning", "Please specify the index name!"},
    {55, MessageKind::Warning, "Warning", "Could not open this file. Maybe the file does not exist, or it has been corrupted."},
    {56, MessageKind::Warning, "Warning", "Please update index information firstly."},
    {57, MessageKind::YesNo, "Confirmation", "Would you like to start to optimize full text index now?\nInvalid indexes and contents will be deleted to improve query speed."},
    {58, MessageKind::Info, "Confirmation", "PDF files compressing successfully."},
    {59, MessageKind::Warning, "Warning", "To change permissions and password, please specify the Owner password."},
    {60, MessageKind::Warning, "Warning", "When [Password Require to Open Document] is checked, password can not be blank."},
    {61, MessageKind::Warning, "Warning", "When [Password Require to Change Permissions and Passwords] is checked, password can not be blank."},
    {62, MessageKind::Warning, "Warning", "PDF files compressed.\nBut the operation may not be performed correctly, because some PDF files are encrypted."},
    {63, MessageKind::Warning, "Warning", "Current selected node is a category. Please choose a PDF file firstly."},
    {64, MessageKind::Warning, "Warning", "Current selected node is not a PDF file. Please choose a PDF file firstly."},
    {65, MessageKind::YesNo, "Confirmation", "Full text search index does not exist. Would you like to create now?"},
    {66, MessageKind::Info, "Information", "Record duplication check completed. Duplicated records have been deleted."},
    {67, MessageKind::Info, "Information", "Record duplication check completed. Duplicated records have been marked with warning icon."},
    {68, MessageKind::Info, "Information", "PDF validation check completed. Invalid PDFs have been deleted."},
    {69, MessageKind::Info, "Information", "PDF validation check completed. Invalid PDFs have been marked with error icon."},
    {70, MessageKind::Info, "Information", "No duplicated record found."},
    {71, MessageKind::Info, "Information", "No invalid PDF file found."},
    {72, MessageKind::Warning, "Warning", "The User and Master Passwords must be unique.\n\nPlease enter a different password in either the User Password field or the Master Password field."},
    {73, MessageKind::Warning, "Warning", "You can not only specify PDF's User Password without specifying it's Master Password."},
    {74, MessageKind::YesNo, "Confirmation", "Are you sure to delete selected category?"},
    {99, MessageKind::Warning, "System Alter", "System encounter an unknown exception.\n\nWe would appreciate it if you could inform us with this exception to: "},
    };
    // The support address ends the text of the unknown-exception report.
    messages.back().text += QString::fromUtf8(BuildConfig::supportEmail);
    return messages;
}

} // namespace

const std::vector<Message>& all()
{
    static const std::vector<Message> messages = buildCatalogue();
    return messages;
}

std::optional<Message> find(int number)
{
    const auto& messages = all();
    const auto it = std::find_if(messages.begin(), messages.end(), [number](const Message& m) { return m.number == number; });
    if (it == messages.end())
        return std::nullopt;
    return *it;
}

const MessageKindInfo& kindInfo(MessageKind kind)
{
    static const MessageButton ok{QStringLiteral("&OK"), AnswerOk};
    static const MessageButton yes{QStringLiteral("&Yes"), AnswerYes};
    static const MessageButton no{QStringLiteral("&No"), AnswerNo};
    static const MessageButton cancel{QStringLiteral("&CANCEL"), AnswerCancel};
    static const MessageKindInfo info{QStringLiteral("INFO"), {ok}, AnswerOk, AnswerOk, AnswerOk};
    static const MessageKindInfo yesNo{QStringLiteral("CONFIRM"), {yes, no}, AnswerNo, AnswerNo, AnswerNo};
    static const MessageKindInfo yesNoCancel{QStringLiteral("CONFIRM"), {yes, no, cancel}, AnswerNo, AnswerCancel, AnswerCancel};
    static const MessageKindInfo warning{QStringLiteral("WARN"), {ok}, AnswerOk, AnswerOk, AnswerOk};
    static const MessageKindInfo error{QStringLiteral("ERROR"), {ok}, AnswerOk, AnswerOk, AnswerOk};
    switch (kind) {
    case MessageKind::Info: return info;
    case MessageKind::YesNo: return yesNo;
    case MessageKind::YesNoCancel: return yesNoCancel;
    case MessageKind::Warning: return warning;
    case MessageKind::Error: return error;
    }
    return error;
}

bool isQuestion(MessageKind kind)
{
    return kind == MessageKind::YesNo || kind == MessageKind::YesNoCancel;
}

QString boxTitle()
{
    return QStringLiteral("Program Information Report");
}

QString windowCaption()
{
    return QStringLiteral("Velmar Soft Report");
}

} // namespace MessageCatalogue
