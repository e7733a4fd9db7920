#include "CliCommand.h"
#include "Commands.h"

namespace {

const CliOption kPassword{"password", "P", "the document's password"};
const CliOption kJson{"json", nullptr, "print JSON"};

}  // namespace

const std::vector<CliCommand>& cliCommands()
{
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
        {"info",
         "PDF [--password P] [--json]",
         "print the 29 information fields of a PDF",
         {kPassword, kJson},
         1,
         runInfo},
        {"text", "PDF PAGE [--password P]", "print the text of one page", {kPassword}, 2, runText},
    };
    return commands;
}
