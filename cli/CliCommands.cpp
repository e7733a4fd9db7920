/*
 * Builds the table of quillery-cli subcommands that help and dispatch read. Each entry gives the
 * name, the usage text after it, a summary, the options, the count of positional arguments and the
 * function that runs it. Entries take 0, 1 or 2 arguments; folders takes -1, one or more. The
 * table is built on the first call, and every later call returns the same vector.
 */
#include "CliCommand.h"
#include "Commands.h"

namespace {

// The JSON option, shared by several commands; its null value name makes it a flag.
const CliOption kJson{"json", nullptr, "print JSON"};

}  // namespace

const std::vector<CliCommand>& cliCommands()
{
    // A function-local static, built once on first use; its order is the order help lists the
    // commands in.
    static const std::vector<CliCommand> commands = {
        {"paths", "", "print the home folder and the files the program keeps there", {}, 0, runPaths},
        {"tree", "[--json]", "print the catalogue, one line per node (or JSON)", {kJson}, 0, runTree},
        {"backup-db", "", "copy the catalogue database to its backup copy", {}, 0, runBackupDb},
        {"restore-db", "--yes", "put the backup copy back and reload it", {}, 0, runRestoreDb},
        {"import",
         "FOLDER (--replace | --add)",
         "file a folder tree's PDFs as categories and records",
         {{"replace", nullptr, "replace the catalogue"}, {"add", nullptr, "add to the catalogue"}},
         1,
         runImport},
        {"info", "PDF [--password-stdin] [--json]", "print the 29 information fields of a PDF", {kJson}, 1, runInfo},
        {"text", "PDF PAGE [--password-stdin]", "print the text of one page", {}, 2, runText},
        {"password", "ID --password-stdin", "set, change or remove a category's password", {}, 1, runPassword},
        {"verify-password", "ID --password-stdin", "check a category's password", {}, 1, runVerifyPassword},
        {"add-category",
         "NAME [--parent ID|top] [--json]",
         "add a category (at the top, or in the category with that FileID)",
         {nodeOptions().front(), kJson},
         1,
         runAddCategory},
        {"add-record",
         "PDF [--parent ID|top] [--display NAME] [--ref FILE] [--importance High|Normal|Low] [--hint TEXT | "
         "--comment-as-hint] [--comment TEXT] [--title T] [--subject S] [--author A] [--keywords K] [--json]",
         "add a record for a PDF", nodeOptions(), 1, runAddRecord},
        {"modify", "ID [the options of add-record]", "change a node; options left out keep what is stored",
         nodeOptions(), 1, runModify},
        {"delete", "ID [--password-stdin] [--yes|--no]", "delete a node with everything below it", {}, 1, runDelete},
        {"paste",
         "ID (--into CATEGORY | --top)",
         "copy record ID and paste it into a category or at the top level",
         {{"into", "CATEGORY", "the FileID of the node to paste into"}, {"top", nullptr, "paste at the top level"}},
         1,
         runPaste},
        {"move",
         "ID (--onto NODE --place child|before | --end)",
         "move a node with its subtree as dropping it in the tree does",
         {{"onto", "NODE", "the FileID of the category dropped on"},
          {"place", "PLACE", "child: its last child; before: just before it"},
          {"end", nullptr, "the end of the top level"}},
         1,
         runMove},
        {"copy-file",
         "ID FOLDER [--overwrite]",
         "copy a record's file into a folder",
         {{"overwrite", nullptr, "replace a file of that name"}},
         2,
         runCopyFile},
        {"view",
         "PDF [--exe PROGRAM] [--param TEXT] [--dry-run] [--json]",
         "start the external viewer on a PDF and remember it as recent",
         {{"exe", "PROGRAM", "the viewer program"},
          {"param", "TEXT", "the viewer's extra parameters"},
          {"dry-run", nullptr, "print the program and its arguments instead"},
          kJson},
         1,
         runView},
        {"folders",
         "PATH... [--keep] [--json]",
         "list what the folder tree shows below folders and archives",
         {{"keep", nullptr, "keep what was unpacked"}, kJson},
         -1,
         runFolders},
        {"recent", "[--json]", "print the ten recent-file slots, newest first", {kJson}, 0, runRecent},
        {"preview-size",
         "PDF [--dpi N] [--zoom N]",
         "print the preview window's layout for a PDF",
         {{"dpi", "N", "pixels per inch (96)"}, {"zoom", "N", "zoom in percent (ZoomRate)"}},
         1,
         runPreviewSize},
    };
    // Returned by reference; the vector lives until the program ends.
    return commands;
}
