/*
 * Runs the encrypt subcommand on one PDF. It reads the file's current security settings and
 * changes them as the dialog would: the level, then the passwords, then the permission boxes. It
 * then validates the result and writes it. Passwords come only from standard input as key=value
 * lines; a current= line answers the question for the document's own password when the file is
 * opened.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "tools/PdfEncryption.h"

#include <QFile>
#include <QHash>

#include <cstdio>

using namespace PdfEncryption;

namespace {

struct LevelName {
    const char* name;
    Level level;
};
// Looked up by exact name; a --level not in this table is a usage error.
constexpr LevelName kLevels[] = {{"rc4-40", Level::Rc4_40},
                                 {"rc4-128", Level::Rc4_128},
                                 {"aes-128", Level::Aes128},
                                 {"aes-256", Level::Aes256},
                                 {"none", Level::None}};

struct BoxOption {
    const char* name;
    bool Boxes::*box;
};
// Each entry points at the Boxes member its option checks, so one table both declares the options
// and applies them.
constexpr BoxOption kBoxes[] = {
    {"no-print", &Boxes::noPrinting}, {"no-change", &Boxes::noChanging},
    {"no-copy", &Boxes::noCopying},   {"no-comments", &Boxes::noComments},
    {"form-fill", &Boxes::formFill},  {"accessibility", &Boxes::accessibility},
    {"assembly", &Boxes::assembly},   {"low-res-print", &Boxes::lowResolution},
};

// "current=", "user=" and "master=" lines of standard input; false on any other line.
bool readPasswordLines(QHash<QString, QString>& lines)
{
    QFile in;
    if (!in.open(stdin, QIODevice::ReadOnly | QIODevice::Text))
        return false;
    // Blank lines are skipped; a repeated key keeps its last value.
    while (!in.atEnd()) {
        QString line = QString::fromUtf8(in.readLine());
        if (line.endsWith(QLatin1Char('\n')))
            line.chop(1);
        if (line.isEmpty())
            continue;
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        const QString key = line.left(equals);
        // A line without '=' or with any other key rejects the whole input.
        if (equals < 0
            || (key != QLatin1String("current") && key != QLatin1String("user") && key != QLatin1String("master")))
            return false;
        lines.insert(key, line.mid(equals + 1));
    }
    return true;
}

void setPassword(Settings& s, void (*setBox)(Settings&, bool), QString Settings::*password,
                 QString Settings::*confirmation, const std::optional<QString>& line)
{
    // Without that line the setting stays as the file had it.
    if (!line)
        return;
    // An empty line clears the box and the password; any other text checks the box and sets
    // password and confirmation alike.
    setBox(s, !line->isEmpty());
    s.*password = *line;
    s.*confirmation = *line;
}

}  // namespace

const std::vector<CliOption>& EncryptOptions()
{
    static const std::vector<CliOption> options = [] {
        std::vector<CliOption> list = {{"level", "LEVEL", "rc4-40, rc4-128, aes-128, aes-256 or none"}};
        for (const BoxOption& b : kBoxes)
            list.push_back({b.name, nullptr, "check that permission box"});
        list.push_back({"passwords-stdin", nullptr, "read current=, user= and master= lines"});
        return list;
    }();
    return options;
}

int RunEncrypt(CliContext& context)
{
    QHash<QString, QString> lines;
    if (context.isSet("passwords-stdin") && !readPasswordLines(lines)) {
        context.err << "quillery-cli: standard input holds a line other than current=, user= or master=\n";
        return kUsageError;
    }
    std::optional<Level> level;
    if (context.isSet("level")) {
        for (const LevelName& l : kLevels)
            if (context.value("level") == QLatin1String(l.name))
                level = l.level;
        if (!level)
            return context.usageError();
    }
    const bool passwordsGiven =
        !lines.value(QStringLiteral("user")).isEmpty() || !lines.value(QStringLiteral("master")).isEmpty();
    // An unset level compares unequal to None, so only an explicit --level none refuses passwords,
    // and empty user= and master= lines still pass.
    if (level == Level::None && passwordsGiven) {
        context.err << "quillery-cli: a file without security takes no user= or master= password\n";
        return kUsageError;
    }
    // Preset before the file is read, so the open's password question takes it instead of reading
    // standard input.
    if (lines.contains(QStringLiteral("current")))
        context.ui.presetDocumentPassword(lines.value(QStringLiteral("current")));

    const QString path = context.args.first();
    Opening opening = readSecurity(path, context.ui);
    if (opening.shown)
        return 1;
    Settings& s = opening.settings;
    if (!s.okEnabled) {
        context.err << "quillery-cli: " << path << " could not be opened; it may be damaged\n";
        return 1;
    }
    if (level && *level != s.level)
        setLevel(s, *level);
    // As in the dialog: the level, the passwords (which may choose AES-256), the boxes.
    const auto line = [&](const char* key) -> std::optional<QString> {
        const QString name = QString::fromLatin1(key);
        return lines.contains(name) ? std::optional(lines.value(name)) : std::nullopt;
    };
    setPassword(s, setUserBox, &Settings::user, &Settings::userConfirm, line("user"));
    setPassword(s, setOwnerBox, &Settings::owner, &Settings::ownerConfirm, line("master"));
    for (const BoxOption& b : kBoxes) {
        if (context.isSet(b.name)) {
            s.boxes.*(b.box) = true;
            // Options only check boxes; a box whose option is not given keeps the file's state.
            s.changed = true;
        }
    }

    // A refusal goes through showMessage as the dialog would show it.
    if (const std::optional<Refusal> refusal = validate(s)) {
        context.ui.showMessage(refusal->message);
        return 1;
    }
    const ApplyResult result = apply(s, context.ui);
    switch (result.outcome) {
    // An unchanged file still succeeds with status 0.
    case Applied::Unchanged: context.out << "unchanged: " << path << Qt::endl; return 0;
    case Applied::Written: context.out << levelText(s.level) << ": " << path << Qt::endl; return 0;
    case Applied::Failed: return 1;
    }
    return 1;
}
