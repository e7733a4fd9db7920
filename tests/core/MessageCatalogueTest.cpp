/*
 * Checks the message catalogue against a fixed table of every expected message: its number, its
 * kind as an integer, its caption and its exact text, so any change in wording or kind fails here.
 * The first test looks up each table entry through MessageCatalogue::find. It then checks the
 * unknown-exception message on its own, because its text ends with BuildConfig::supportEmail. It
 * also requires all() to hold exactly the table plus that one message, and sampled gaps to find
 * nothing. The second test pins, for each MessageKind, the button captions, the default, escape
 * and close answers and the icon name, plus the integer values of Answer.
 */
#include "core/MessageCatalogue.h"
#include "core/BuildConfig.h"

#include <QStringList>

#include <gtest/gtest.h>

namespace {

// One row of the expected catalogue, written with plain C types so the table stays a constant
// array.
struct Expected {
    // Converted with Msg(number) on lookup, so it must be a value the Msg enumeration accepts.
    int number;
    // Compared against static_cast<int>(kind), so the numeric value of each MessageKind is pinned
    // along with the message.
    int kind;
    const char* caption;
    const char* text;
};

// The catalogue as the person sees it; any drift in wording is a visible change.
const Expected kMessages[] = {
    {0, 9, "Database Error",
     "Database access error!\nIf database is corrupted, please use [Restore Last Good Database] function to repair "
     "it."},
    {1, 9, "Database Error",
     "Database does not exist!\nYou may use [Restore Last Good Database] function to repair it."},
    {2, 9, "Registry Error", "Registry access error!"},
    {3, 3, "Confirmation", "Would you like to backup database before overwrite it?"},
    {4, 1, "Successfully Backup", "Database had been backuped!"},
    {5, 4, "Warning", "Please choose a record firstly!"},
    {6, 9, "Warning", "Duplicated node exists!"},
    {7, 9, "Drive Error", "Failed to read locate drive!"},
    {8, 9, "File Error", "Backup file does not exist!"},
    {9, 4, "Input Error", "Record's parent category is required!"},
    {10, 4, "Input Error", "Record's display name is required!"},
    {11, 4, "Input Error", "Category which record owned to can not be itself!"},
    {12, 4, "File Error", "Specified file is not valid!"},
    {13, 4, "Input Error", "Please input the information completely!"},
    {14, 2, "Confirmation", "Are you sure to delete selected record?"},
    {15, 2, "Confirmation", "Are you sure to delete unvalid record(s)?"},
    {16, 2, "Confirmation", "Are you sure to restore backuped database?"},
    {17, 4, "Warning", "Please specify at least one item!"},
    {19, 9, "Input Error", "Please specify a category firstly!"},
    {20, 9, "Input Error", "Please specify external viewer file!"},
    {22, 3, "Confirmation", "Would you like to delete original records before loading local drives' PDF information?"},
    {24, 1, "Successfully Backup", "PDF file(s) had been backuped to local drive!"},
    {27, 4, "Category Required", "PDF record must belong to one category!"},
    {30, 2, "Confirmation", "Are you sure to delete duplicated record(s)?"},
    {31, 9, "Password Error", "Incorrect Password!"},
    {32, 4, "Input Error", "Confirm Password must the same to Password!"},
    {33, 2, "Data Initialization",
     "Would you like to initialize PDF information from local drives' PDF documents?\n\nNotice: This may takes several "
     "minutes."},
    {35, 9, "PDF Viewer Error", "Failed to initialize PDF viewer. Acrobat Reader may not be installed properly."},
    {36, 9, "Add Record Error",
     "To perform operation on this PDF file, please extract the archive file which it belongs to firstly!"},
    {37, 9, "Illegal Character", "\" is a illegal character."},
    {38, 2, "Question", "Would you like to view the validation log file?"},
    {39, 9, "Illegal Character", "\" and ' is a illegal character."},
    {40, 9, "Input Error", "Please specify at lease one directory firstly!"},
    {41, 9, "Information Update Error",
     "Failed to update PDF's properties information!\n\nPlease check whether it is being used by other applications, "
     "or it is read only."},
    {43, 4, "Warning", "Please specify a index firstly!"},
    {45, 4, "Input Error", "Please specify the directory to save files!"},
    {47, 1, "Information", "Archive file extracted.\nIf you can not find the new folder, please click REFRESH button."},
    {48, 4, "Warning",
     "PDF files merged.\nBut the operation may not be performed correctly, because some PDF files are encrypted."},
    {50, 1, "Information", "Full text search index built successfully."},
    {51, 4, "Warning", "Full text search index building terminated."},
    {52, 1, "Information", "PDF files merging successfully."},
    {53, 4, "Warning", "Please select PDF files firstly(at least 2)!"},
    {54, 4, "Warning", "Please specify the index name!"},
    {55, 4, "Warning", "Could not open this file. Maybe the file does not exist, or it has been corrupted."},
    {56, 4, "Warning", "Please update index information firstly."},
    {57, 2, "Confirmation",
     "Would you like to start to optimize full text index now?\nInvalid indexes and contents will be deleted to "
     "improve query speed."},
    {58, 1, "Confirmation", "PDF files compressing successfully."},
    {59, 4, "Warning", "To change permissions and password, please specify the Owner password."},
    {60, 4, "Warning", "When [Password Require to Open Document] is checked, password can not be blank."},
    {61, 4, "Warning",
     "When [Password Require to Change Permissions and Passwords] is checked, password can not be blank."},
    {62, 4, "Warning",
     "PDF files compressed.\nBut the operation may not be performed correctly, because some PDF files are encrypted."},
    {63, 4, "Warning", "Current selected node is a category. Please choose a PDF file firstly."},
    {64, 4, "Warning", "Current selected node is not a PDF file. Please choose a PDF file firstly."},
    {65, 2, "Confirmation", "Full text search index does not exist. Would you like to create now?"},
    {66, 1, "Information", "Record duplication check completed. Duplicated records have been deleted."},
    {67, 1, "Information",
     "Record duplication check completed. Duplicated records have been marked with warning icon."},
    {68, 1, "Information", "PDF validation check completed. Invalid PDFs have been deleted."},
    {69, 1, "Information", "PDF validation check completed. Invalid PDFs have been marked with error icon."},
    {70, 1, "Information", "No duplicated record found."},
    {71, 1, "Information", "No invalid PDF file found."},
    {72, 4, "Warning",
     "The User and Master Passwords must be unique.\n\nPlease enter a different password in either the User Password "
     "field or the Master Password field."},
    {73, 4, "Warning", "You can not only specify PDF's User Password without specifying it's Master Password."},
    {74, 2, "Confirmation", "Are you sure to delete selected category?"},
    {100, 4, "Catalogue Not Saved",
     "The catalogue was not loaded completely, so it has not been saved: the stored catalogue is kept as it was.\n"
     "Use [Import From Database] or [Restore Last Good Database] to load it again."},
    {101, 4, "Catalogue In Use",
     "Another Quillery program is changing this catalogue.\nThis window shows it, but saves nothing until you "
     "start Quillery again after the other one has ended."},
    {102, 4, "Page Text Damaged",
     "The page text of the full-text indexes is damaged; the catalogue is not.\nAt the next start the damaged file "
     "is set aside and an empty one takes its place: build the indexes again then."},
    {103, 9, "Catalogue Not Readable",
     "This user may not read the catalogue file.\nNothing was changed: give this user access to the file, then start "
     "Quillery again."},
};

TEST(MessageCatalogueTest, EveryMessageHasItsKindCaptionAndText)
{
    // Each failure is tagged with the message number, so a failing entry can be found in the
    // table.
    for (const Expected& e : kMessages) {
        const auto m = MessageCatalogue::find(Msg(e.number));
        // ASSERT stops the test at the first number that is missing, because dereferencing an
        // empty optional below would be undefined.
        ASSERT_TRUE(m.has_value()) << e.number;
        EXPECT_EQ(static_cast<int>(m->kind), e.kind) << e.number;
        EXPECT_EQ(m->caption, QString::fromUtf8(e.caption)) << e.number;
        // fromUtf8 keeps the comparison byte-exact, including the embedded newlines and quotes.
        EXPECT_EQ(m->text, QString::fromUtf8(e.text)) << e.number;
    }
    // UnknownException is kept out of kMessages because its text is built at build time rather
    // than written out.
    const auto unknown = MessageCatalogue::find(Msg::UnknownException);
    ASSERT_TRUE(unknown.has_value());
    EXPECT_EQ(unknown->kind, MessageKind::Warning);
    EXPECT_EQ(unknown->caption, "System Alter");
    // The text is the fixed sentence with the support address from BuildConfig appended directly,
    // with no space or punctuation after the colon.
    EXPECT_EQ(unknown->text,
              QStringLiteral("System encounter an unknown exception.\n\nWe would appreciate it if you "
                             "could inform us with this exception to: ")
                  + QString::fromUtf8(BuildConfig::supportEmail));
    // The table has 67 entries, so all() must return 68; a message added to the catalogue but not
    // to the table fails here.
    EXPECT_EQ(MessageCatalogue::all().size(), std::size(kMessages) + 1) << "no message beyond the table";
    // The samples are holes inside the numbering (18, 21, 23, 42), one below the 100 block (98),
    // one past its end (104) and a negative number. find must return an empty optional for each,
    // not some default message.
    for (int unused : {18, 21, 23, 42, 98, 104, -1})
        EXPECT_FALSE(MessageCatalogue::find(Msg(unused)).has_value()) << unused;
}

TEST(MessageCatalogueTest, KindsGiveTheirButtonsAndAnswers)
{
    // One row per kind: the expected button captions in display order, the three answers, and the
    // icon name.
    struct Case {
        MessageKind kind;
        QStringList buttons;
        Answer defaultAnswer, escapeAnswer, closeAnswer;
        const char* icon;
    };
    // The & in each caption marks the Qt keyboard mnemonic, so the exact caption text including it
    // is part of the check.
    const Case cases[] = {
        {MessageKind::Info, {"&OK"}, Answer::Ok, Answer::Ok, Answer::Ok, "INFO"},
        {MessageKind::YesNo, {"&Yes", "&No"}, Answer::No, Answer::No, Answer::No, "CONFIRM"},
        {MessageKind::YesNoCancel, {"&Yes", "&No", "&CANCEL"}, Answer::No, Answer::Cancel, Answer::Cancel, "CONFIRM"},
        {MessageKind::Warning, {"&OK"}, Answer::Ok, Answer::Ok, Answer::Ok, "WARN"},
        {MessageKind::Error, {"&OK"}, Answer::Ok, Answer::Ok, Answer::Ok, "ERROR"},
    };
    for (const Case& c : cases) {
        const MessageKindInfo& info = MessageCatalogue::kindInfo(c.kind);
        // Captions are collected in order, so reordering a kind's buttons also fails the
        // comparison.
        QStringList captions;
        for (const MessageButton& b : info.buttons)
            captions << b.caption;
        EXPECT_EQ(captions, c.buttons);
        // For YesNoCancel the default is No while escape and close give Cancel, so pressing Enter
        // and dismissing the box lead to different answers.
        EXPECT_EQ(info.defaultAnswer, c.defaultAnswer);
        EXPECT_EQ(info.escapeAnswer, c.escapeAnswer);
        EXPECT_EQ(info.closeAnswer, c.closeAnswer);
        // The icon is compared as a name string, so renaming an icon key is a visible change.
        EXPECT_EQ(info.icon, c.icon);
    }
    // The integer values 0 to 3 are pinned for any code that stores or compares answers as
    // numbers.
    EXPECT_EQ(static_cast<int>(Answer::Ok), 0);
    EXPECT_EQ(static_cast<int>(Answer::Yes), 1);
    EXPECT_EQ(static_cast<int>(Answer::No), 2);
    EXPECT_EQ(static_cast<int>(Answer::Cancel), 3);
}

}  // namespace
