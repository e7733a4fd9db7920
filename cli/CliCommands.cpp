#include "CliCommand.h"
#include "Commands.h"

const std::vector<CliCommand>& cliCommands()
{
    static const std::vector<CliCommand> commands = {
        {"paths", "", "print the home folder and the files the program keeps there", runPaths},
        {"tree", "[--json]", "print the catalogue, one line per node (or JSON)", runTree},
        {"backup-db", "", "copy the catalogue database to its backup copy", runBackupDb},
        {"restore-db", "--yes", "put the backup copy back and reload it", runRestoreDb},
        {"import", "FOLDER (--replace | --add)", "file a folder tree's PDFs as categories and records", runImport},
        {"info", "PDF [--password P] [--json]", "print the 29 information fields of a PDF", runInfo},
        {"text", "PDF PAGE [--password P]", "print the text of one page", runText},
    };
    return commands;
}
