/*
 * Removes a flag, every copy of it, or an option with its value from the positional arguments.
 */
#include "CliCommand.h"

bool CliContext::takeFlag(const QString& flag)
{
    return args.removeAll(flag) > 0;
}

QString CliContext::takeOption(const QString& name)
{
    const qsizetype at = args.indexOf(name);
    // An option given last with no value returns empty and stays in the arguments.
    if (at < 0 || at + 1 >= args.size())
        return {};
    const QString value = args.at(at + 1);
    args.remove(at, 2);
    return value;
}
