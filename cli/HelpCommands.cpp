/*
 * Serves two commands, both built from the command table that CliCommands returns: help for one
 * command, and a bash completion script. Help prints the synopsis, the summary, each option with
 * its value name padded into a column, and an example looked up by command name. Completion
 * collects every command's name, its option words and the options whose value names a path. It
 * fills them into a script template whose %1, %2 and %3 markers are replaced by QString::arg.
 * Because both read the same table, a command added there shows up in help and in completion.
 */
#include "CliCommand.h"
#include "CliPaths.h"
#include "Commands.h"

#include <map>
#include <string>

namespace {

// One way each command is used.
const std::map<std::string, const char*>& examples()
{
    // Built once on first call and then shared. A command missing from this table simply prints no
    // example section.
    static const std::map<std::string, const char*> table = {
        {"paths", "quillery-cli paths"},
        {"tree", "quillery-cli tree --json"},
        {"backup-db", "quillery-cli backup-db"},
        {"restore-db", "quillery-cli restore-db --yes"},
        {"import", "quillery-cli import ~/Papers --add"},
        {"info", "quillery-cli info report.pdf --json"},
        {"text", "quillery-cli text report.pdf 3"},
        {"password", "printf 'old\\nnew\\nnew\\n' | quillery-cli password 4 --password-stdin"},
        {"verify-password", "echo secret | quillery-cli verify-password 4 --password-stdin"},
        {"add-category", "quillery-cli add-category Invoices --parent top"},
        {"add-record", "quillery-cli add-record scan.pdf --parent 3 --importance High"},
        {"modify", "quillery-cli modify 7 --comment 'signed copy'"},
        {"delete", "quillery-cli delete 7 --yes"},
        {"paste", "quillery-cli paste 7 --into 3"},
        {"move", "quillery-cli move 7 --onto 3 --place child"},
        {"copy-file", "quillery-cli copy-file 7 ~/Desktop"},
        {"validate", "quillery-cli validate --action mark --no-log"},
        {"duplicates", "quillery-cli duplicates --by name,path"},
        {"backup", "quillery-cli backup --all /media/backup"},
        {"extract", "quillery-cli extract papers.zip ~/Unpacked"},
        {"settings", "quillery-cli settings set PdfReadSeconds 60"},
        {"favourites", "quillery-cli favourites set 1 --title Manual --path manual.pdf"},
        {"encrypt", "printf 'owner\\nuser\\n' | quillery-cli encrypt report.pdf --level aes-256 --passwords-stdin"},
        {"convert", "quillery-cli convert report.pdf --out pages --type png --from 1 --to 5"},
        {"search-catalogue", "quillery-cli search-catalogue --title budget"},
        {"search-folders", "quillery-cli search-folders ~/Papers --author smith"},
        {"index-save", "quillery-cli index-save PAPERS --folder ~/Papers --category 3 --ocr eng"},
        {"index-build", "quillery-cli index-build PAPERS"},
        {"index-files", "quillery-cli index-files PAPERS --status"},
        {"index-list", "quillery-cli index-list"},
        {"index-delete", "quillery-cli index-delete PAPERS --yes"},
        {"index-optimize", "quillery-cli index-optimize --yes"},
        {"fulltext-search", "quillery-cli fulltext-search 'budget;forecast' --index PAPERS --word"},
        {"merge", "quillery-cli merge joined.pdf a.pdf b.pdf"},
        {"compress", "quillery-cli compress a.pdf b.pdf"},
        {"view", "quillery-cli view report.pdf --dry-run"},
        {"folders", "quillery-cli folders ~/Papers papers.zip"},
        {"recent", "quillery-cli recent"},
        {"preview-size", "quillery-cli preview-size report.pdf --zoom 50"},
        {"help", "quillery-cli help convert"},
        {"completion", "quillery-cli completion > ~/.local/share/bash-completion/completions/quillery-cli"},
    };
    return table;
}

// Linear search of the command table by exact, case-sensitive name. It returns null when nothing
// matches, which RunHelp reports as an unknown command.
const CliCommand* commandOf(const QString& name)
{
    for (const CliCommand& c : CliCommands())
        if (name == QLatin1String(c.name))
            return &c;
    return nullptr;
}

QString optionWords(const CliCommand& command)
{
    // The three global switches come first for every command, then the command's own options. For
    // example, a command whose only option is json gives "--yes --no --password-stdin --json".
    QStringList words = {QStringLiteral("--yes"), QStringLiteral("--no"), QStringLiteral("--password-stdin")};
    for (const CliOption& o : command.options)
        words << QStringLiteral("--") + QLatin1String(o.name);
    return words.join(QLatin1Char(' '));
}

}  // namespace

int RunHelp(CliContext& context)
{
    // The first argument names the command to describe; a name no command has ends with status 1.
    const CliCommand* command = commandOf(context.args.first());
    if (!command) {
        context.err << "quillery-cli: unknown command " << context.args.first() << " (see --help)\n";
        return 1;
    }
    context.out << "usage: quillery-cli " << command->synopsis() << "\n\n" << command->summary << '\n';
    if (!command->options.empty()) {
        context.out << "\noptions:\n";
        for (const CliOption& o : command->options) {
            // An option with a value name shows it after the flag: option from with value name N
            // gives "--from N". Padding to 22 columns lines up the descriptions, unless a name is
            // longer than that.
            const QString name = QStringLiteral("--") + QLatin1String(o.name)
                + (o.valueName ? QLatin1Char(' ') + QLatin1String(o.valueName) : QString());
            context.out << "  " << name.leftJustified(22) << ' ' << o.description << '\n';
        }
    }
    // The table is keyed by std::string, so the command's name is converted for the lookup; an
    // absent key just skips the example.
    if (const auto example = examples().find(command->name); example != examples().end())
        context.out << "\nexample:\n  " << example->second << '\n';
    return 0;
}

int RunCompletion(CliContext& context)
{
    QStringList names, pathOptions, cases;
    for (const CliCommand& c : CliCommands()) {
        names << QLatin1String(c.name);
        // Each command becomes one case arm of the script, such as `        merge) opts="--yes
        // --no --password-stdin ..." ;;`, indented to sit inside the template's case block.
        cases << QStringLiteral("        %1) opts=\"%2\" ;;").arg(QLatin1String(c.name), optionWords(c));
        for (const CliOption& o : c.options)
            if (o.valueName && NamesPath(QLatin1String(o.valueName)))
                pathOptions << QStringLiteral("--") + QLatin1String(o.name);
    }
    // --home is added by hand. removeDuplicates drops repeats when several commands share a path
    // option, so each flag appears once in the pattern.
    pathOptions << QStringLiteral("--home");
    pathOptions.removeDuplicates();
    // In the template, %1 becomes the path options joined with |, which is valid as a bash case
    // pattern; %2 becomes the command names, and %3 the per-command case arms. The script takes
    // the command to be the first word that does not start with a dash, skipping the values of
    // --home and --database. --index completes from the first column of index-list, run with the
    // same --home.
    context.out << QStringLiteral(R"bash(# bash completion for quillery-cli, made by "quillery-cli completion"
_quillery_cli() {
    local cur=${COMP_WORDS[COMP_CWORD]} prev=${COMP_WORDS[COMP_CWORD-1]}
    local command="" home=() i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --home) home=(--home "${COMP_WORDS[i+1]}"); ((i++)) ;;
            --database) ((i++)) ;;
            -*) ;;
            *) command=${COMP_WORDS[i]}; break ;;
        esac
    done
    case $prev in
        %1) COMPREPLY=($(compgen -f -- "$cur")); return ;;
        --index) COMPREPLY=($(compgen -W "$(quillery-cli "${home[@]}" index-list 2>/dev/null | cut -f1)" -- "$cur")); return ;;
    esac
    if [[ -z $command ]]; then
        COMPREPLY=($(compgen -W "%2 --help --version --home --database --yes --no --password-stdin" -- "$cur"))
        return
    fi
    local opts=""
    case $command in
%3
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$opts" -- "$cur"))
    elif [[ $command == help ]]; then
        COMPREPLY=($(compgen -W "%2" -- "$cur"))
    else
        COMPREPLY=($(compgen -f -- "$cur"))
    fi
}
complete -o filenames -F _quillery_cli quillery-cli
)bash")
                       .arg(pathOptions.join(QLatin1Char('|')), names.join(QLatin1Char(' ')),
                            cases.join(QLatin1Char('\n')));
    return 0;
}
