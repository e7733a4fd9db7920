#include "CliCommand.h"
#include "Commands.h"

const std::vector<CliCommand>& cliCommands()
{
    static const std::vector<CliCommand> commands = {
        {"paths", "", "print the home folder and the files the program keeps there", runPaths},
    };
    return commands;
}
