/*
 * Declares the entry point of every subcommand and the option tables some of them share. Each Run
 * function takes the parsed CliContext and returns the process exit status. That is 0 on success,
 * 1 when the command failed after printing why, or kUsageError through CliContext::usageError when
 * its arguments do not fit the usage line.
 */
#pragma once

#include <vector>

// Only referenced here, so forward declarations are enough.
struct CliContext;
struct CliOption;

// Subcommand entry points; each returns the process exit status.
int RunPaths(CliContext& context);
int RunTree(CliContext& context);
int RunBackupDb(CliContext& context);
int RunRestoreDb(CliContext& context);
int RunExportDb(CliContext& context);
int RunInfo(CliContext& context);
int RunText(CliContext& context);
int RunImport(CliContext& context);
int RunView(CliContext& context);
int RunRecent(CliContext& context);
int RunPreviewSize(CliContext& context);
int RunFolders(CliContext& context);
int RunPassword(CliContext& context);
int RunVerifyPassword(CliContext& context);
int RunAddCategory(CliContext& context);
int RunAddRecord(CliContext& context);
int RunModify(CliContext& context);
int RunDelete(CliContext& context);
int RunPaste(CliContext& context);
int RunMove(CliContext& context);
int RunCopyFile(CliContext& context);
int RunValidate(CliContext& context);
int RunDuplicates(CliContext& context);
int RunBackup(CliContext& context);
int RunExtract(CliContext& context);
int RunSettings(CliContext& context);
int RunFavourites(CliContext& context);
int RunEncrypt(CliContext& context);
int RunMerge(CliContext& context);
int RunConvert(CliContext& context);
int RunIndexSave(CliContext& context);
int RunIndexBuild(CliContext& context);
int RunIndexFiles(CliContext& context);
int RunIndexList(CliContext& context);
int RunIndexDelete(CliContext& context);
int RunIndexOptimize(CliContext& context);
int RunFullTextSearch(CliContext& context);
int RunCompress(CliContext& context);
int RunHelp(CliContext& context);
int RunCompletion(CliContext& context);
// The options add-record and modify share.
const std::vector<CliOption>& NodeOptions();
// The options of encrypt.
const std::vector<CliOption>& EncryptOptions();
const std::vector<CliOption>& SearchOptions();
int RunSearchCatalogue(CliContext& context);
int RunSearchFolders(CliContext& context);
