#pragma once

#include <vector>

struct CliContext;
struct CliOption;

// Subcommand entry points; each returns the process exit status.
int runPaths(CliContext& context);
int runTree(CliContext& context);
int runBackupDb(CliContext& context);
int runRestoreDb(CliContext& context);
int runInfo(CliContext& context);
int runText(CliContext& context);
int runImport(CliContext& context);
int runView(CliContext& context);
int runRecent(CliContext& context);
int runPreviewSize(CliContext& context);
int runFolders(CliContext& context);
int runPassword(CliContext& context);
int runVerifyPassword(CliContext& context);
int runAddCategory(CliContext& context);
int runAddRecord(CliContext& context);
int runModify(CliContext& context);
int runDelete(CliContext& context);
int runPaste(CliContext& context);
int runMove(CliContext& context);
int runCopyFile(CliContext& context);
int runValidate(CliContext& context);
int runDuplicates(CliContext& context);
int runBackup(CliContext& context);
int runExtract(CliContext& context);
int runSettings(CliContext& context);
int runFavourites(CliContext& context);
int runEncrypt(CliContext& context);
int runMerge(CliContext& context);
int runConvert(CliContext& context);
int runIndexSave(CliContext& context);
int runIndexBuild(CliContext& context);
int runIndexFiles(CliContext& context);
int runIndexList(CliContext& context);
int runIndexDelete(CliContext& context);
int runIndexOptimize(CliContext& context);
int runFullTextSearch(CliContext& context);
int runCompress(CliContext& context);
// The options add-record and modify share.
const std::vector<CliOption>& nodeOptions();
// The options of encrypt.
const std::vector<CliOption>& encryptOptions();
const std::vector<CliOption>& searchOptions();
int runSearchCatalogue(CliContext& context);
int runSearchFolders(CliContext& context);
