#pragma once

// Every message of the catalogue by its meaning. The numbers are part of the program's
// face: the command line prints them, so they never change.
enum class Msg : int {
    DatabaseError = 0,
    DatabaseMissing = 1,
    RegistryError = 2,
    AskBackupBeforeOverwrite = 3,
    DatabaseBackedUp = 4,
    ChooseRecordFirst = 5,
    DuplicatedNode = 6,
    DriveError = 7,
    BackupFileMissing = 8,
    ParentCategoryRequired = 9,
    DisplayNameRequired = 10,
    CategoryOwnsItself = 11,
    FileNotValid = 12,
    InputIncomplete = 13,
    ConfirmDeleteRecord = 14,
    ConfirmDeleteInvalidRecords = 15,
    ConfirmRestoreDatabase = 16,
    SpecifyOneItem = 17,
    SpecifyCategoryFirst = 19,
    SpecifyExternalViewer = 20,
    AskReplaceBeforeImport = 22,
    FilesBackedUp = 24,
    RecordNeedsCategory = 27,
    ConfirmDeleteDuplicates = 30,
    IncorrectPassword = 31,
    ConfirmPasswordDiffers = 32,
    AskInitialImport = 33,
    ViewerFailed = 35,
    ExtractArchiveFirst = 36,
    DoubleQuoteIllegal = 37,
    AskViewValidationLog = 38,
    QuotesIllegal = 39,
    SpecifyDirectoryFirst = 40,
    PropertiesUpdateFailed = 41,
    SpecifyIndexFirst = 43,
    SpecifySaveDirectory = 45,
    ArchiveExtracted = 47,
    MergedWithEncrypted = 48,
    IndexBuilt = 50,
    IndexBuildStopped = 51,
    MergeDone = 52,
    SelectTwoPdfs = 53,
    IndexNameRequired = 54,
    CannotOpenFile = 55,
    UpdateIndexFirst = 56,
    AskOptimizeIndex = 57,
    CompressDone = 58,
    OwnerPasswordNeeded = 59,
    OpenPasswordBlank = 60,
    PermissionsPasswordBlank = 61,
    CompressedWithEncrypted = 62,
    CategorySelected = 63,
    NotAPdfSelected = 64,
    AskCreateIndex = 65,
    DuplicatesDeleted = 66,
    DuplicatesMarked = 67,
    InvalidPdfsDeleted = 68,
    InvalidPdfsMarked = 69,
    NoDuplicates = 70,
    NoInvalidPdfs = 71,
    PasswordsMustDiffer = 72,
    UserPasswordNeedsMaster = 73,
    ConfirmDeleteCategory = 74,
    UnknownException = 99,
};

// The number a message is known by.
constexpr int MessageNumber(Msg message)
{
    return static_cast<int>(message);
}

// Answers of the message box; the values are the ones callers have always compared.
enum class Answer : int { Ok = 0, Yes = 1, No = 2, Cancel = 3 };
