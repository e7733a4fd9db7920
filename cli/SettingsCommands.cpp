/*
 * Implements the settings and favourites commands. With no arguments each prints the stored
 * values; with set it changes them. Settings come from three places that are read and written
 * together: the form fields from SettingsFields, the limit options with their own ranges, and the
 * shared catalogue address. Each field is an Options member pointer held in a variant, so
 * std::visit picks parsing and printing by the member's type. Reads and writes go through
 * AccessSettings; an empty or false result from it becomes exit status 1.
 */
#include "CliCommand.h"
#include "Commands.h"
#include "TerminalText.h"
#include "core/Workspace.h"
#include "core/db/PgConnection.h"
#include "core/settings/SettingsAccess.h"
#include "core/settings/SettingsForm.h"
#include "maintenance/FavouriteLinks.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString nameOf(const SettingsField& field)
{
    // Each field's name comes from its member pointer, whatever the member's type.
    return std::visit([](auto member) { return OptionName(member); }, field);
}

// Sets one value from its text: flags 0 or 1, numbers as numbers (spin values under
// the spin rule); false when the text does not fit.
bool setFromText(Options& values, const SettingsField& field, const QString& text)
{
    return std::visit(
        [&](auto member) {
            using T = std::remove_cvref_t<decltype(values.*member)>;
            if constexpr (std::is_same_v<T, bool>) {
                if (text != QLatin1String("0") && text != QLatin1String("1"))
                    return false;
                values.*member = text == QLatin1String("1");
            } else if constexpr (std::is_same_v<T, int>) {
                bool ok = false;
                const int number = text.toInt(&ok);
                // The radio groups hold their item numbers only.
                const bool radio = member == &Options::DuplicateMode || member == &Options::ValidateAction;
                if (IsSpinField(member))
                    values.*member = SpinValue(text);
                else if (ok && (!radio || (number >= 0 && number <= 2)))
                    values.*member = number;
                else
                    return false;
            } else {
                // Any other member type takes the text unchanged.
                values.*member = text;
            }
            return true;
        },
        field);
}

void printSettings(CliContext& context, const SettingsForm& form, const std::vector<int>& limits,
                   const QString& sharedCatalogue)
{
    // The JSON object is filled in text mode too, but it is printed only when --json is set.
    QJsonObject json;
    for (const SettingsField& field : SettingsFields()) {
        std::visit(
            [&](auto member) {
                const auto& value = form.values.*member;
                using T = std::remove_cvref_t<decltype(value)>;
                json.insert(nameOf(field), value);
                if (context.isSet("json"))
                    return;
                // Flags print as 0 or 1, the same values setFromText accepts, so a printed value
                // can be given back to set.
                if constexpr (std::is_same_v<T, bool>)
                    context.out << nameOf(field) << '=' << (value ? 1 : 0) << '\n';
                else
                    context.out << nameOf(field) << '=' << value << '\n';
            },
            field);
    }
    // limits is indexed like LimitOptions, because RunSettings reads it in that order.
    for (size_t i = 0; i < LimitOptions().size(); ++i) {
        const QString name = OptionName(LimitOptions()[i].field);
        json.insert(name, limits[i]);
        if (!context.isSet("json"))
            context.out << name << '=' << limits[i] << '\n';
    }
    json.insert(kSharedCatalogueName, sharedCatalogue);
    if (context.isSet("json"))
        context.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
    else
        context.out << kSharedCatalogueName << '=' << sharedCatalogue << '\n';
}

// Every pair is checked before anything is written: a refused command changes nothing.
int setSettings(CliContext& context, Workspace& workspace, SettingsForm form)
{
    // After set, the arguments come as name value pairs: set A 1 B 2 gives two pairs. No pairs or
    // an odd count, such as set A alone, is a usage error.
    const QStringList pairs = context.args.mid(1);
    if (pairs.isEmpty() || pairs.size() % 2 != 0)
        return context.usageError();
    std::vector<std::pair<int Options::*, int>> limits;
    std::optional<QString> sharedCatalogue;
    for (qsizetype i = 0; i < pairs.size(); i += 2) {
        const QString& name = pairs.at(i);
        const QString& text = pairs.at(i + 1);
        const auto& fields = SettingsFields();
        // A name is looked up among the form fields first, then the limit options, then the shared
        // catalogue name; the first match decides how the text is read.
        const auto field =
            std::find_if(fields.begin(), fields.end(), [&](const SettingsField& f) { return nameOf(f) == name; });
        const auto limit = std::find_if(LimitOptions().begin(), LimitOptions().end(),
                                        [&](const LimitOption& l) { return OptionName(l.field) == name; });
        if (field != fields.end()) {
            if (!setFromText(form.values, *field, text)) {
                context.err << "quillery-cli: " << text << " does not fit " << name << '\n';
                return 1;
            }
        } else if (limit != LimitOptions().end()) {
            bool ok = false;
            const int value = text.toInt(&ok);
            if (!ok || value < limit->lowest || value > limit->highest) {
                context.err << "quillery-cli: " << name << " takes a whole number from " << limit->lowest << " to "
                            << limit->highest << '\n';
                return 1;
            }
            // Limit values are only collected here. They are written after every pair and the
            // whole form have passed.
            limits.emplace_back(limit->field, value);
        } else if (name == kSharedCatalogueName) {
            // An empty address skips the address check and is passed on as empty text.
            if (const QString fault = text.isEmpty() ? QString() : CheckServerAddress(text); !fault.isEmpty()) {
                context.err << "quillery-cli: " << name << ": " << fault << '\n';
                return 1;
            }
            sharedCatalogue = text;
        } else {
            context.err << "quillery-cli: " << name << " is not a value the settings hold\n";
            return 1;
        }
    }
    // The form is validated once, after all pairs, so a value can be refused because of how it
    // combines with the other loaded values.
    if (const std::optional<SettingsRefusal> refusal = ValidateSettingsForm(form)) {
        context.ui.showMessage(refusal->message);
        return 1;
    }
    // The form, then the limits, then the shared catalogue are written inside one AccessSettings
    // call. A false result gives exit 1.
    return AccessSettings(context.ui,
                          [&] {
                              SaveSettingsForm(workspace.settings, workspace.paths, form);
                              for (const auto& [field, value] : limits)
                                  WriteOption(workspace.settings, field, value);
                              if (sharedCatalogue)
                                  WriteSharedCatalogue(workspace.settings, *sharedCatalogue);
                          })
        ? 0
        : 1;
}

void printFavourites(CliContext& context, const FavouriteLinks& links)
{
    QJsonArray json;
    // Every slot from 0 to kFavouriteCount - 1 is listed, empty ones included, so the printed n is
    // the slot number that set takes.
    for (int n = 0; n < kFavouriteCount; ++n) {
        const FavouriteLink& link = links[static_cast<size_t>(n)];
        json.append(QJsonObject{{"n", n}, {"title", link.title}, {"path", link.path}});
        if (!context.isSet("json"))
            context.out << TerminalLine({QString::number(n), link.title, link.path}) << '\n';
    }
    if (context.isSet("json"))
        context.out << QJsonDocument(json).toJson(QJsonDocument::Indented);
}

int setFavourite(CliContext& context, Workspace& workspace, FavouriteLinks links)
{
    bool ok = false;
    // Exactly one argument must follow set: the slot number. Otherwise n is -1 and the command is
    // a usage error.
    const int n = context.args.size() == 2 ? context.args.at(1).toInt(&ok) : -1;
    if (!ok || n < 0 || n >= kFavouriteCount)
        return context.usageError();
    FavouriteLink& link = links[static_cast<size_t>(n)];
    // Only the given title or path changes; the other keeps its loaded value.
    if (context.isSet("title"))
        link.title = context.value("title");
    if (context.isSet("path"))
        link.path = context.value("path");
    return SaveFavouriteLinks(workspace.settings, links, context.ui).saved ? 0 : 1;
}

// True when the first argument is the word set.
bool isSet(const CliContext& context)
{
    return !context.args.isEmpty() && context.args.first() == QLatin1String("set");
}

}  // namespace

int RunSettings(CliContext& context)
{
    const auto workspace = context.workspace();
    // Any first argument other than set is a usage error.
    if (!context.args.isEmpty() && !isSet(context))
        return context.usageError();
    // The form is loaded for both forms of the command: set edits the loaded values, so fields it
    // does not name keep theirs.
    std::optional<SettingsForm> form =
        AccessSettings(context.ui, [&] { return LoadSettingsForm(workspace->settings, workspace->paths); });
    if (!form)
        return 1;
    if (isSet(context))
        return setSettings(context, *workspace, std::move(*form));
    // Limits are read one by one in LimitOptions order, which printSettings relies on.
    const std::optional<std::vector<int>> limits = AccessSettings(context.ui, [&] {
        std::vector<int> values;
        for (const LimitOption& limit : LimitOptions())
            values.push_back(ReadOption(workspace->settings, workspace->paths, limit.field));
        return values;
    });
    if (!limits)
        return 1;
    printSettings(context, *form, *limits, ReadSharedCatalogue(workspace->settings));
    return 0;
}

int RunFavourites(CliContext& context)
{
    const auto workspace = context.workspace();
    if (!context.args.isEmpty() && !isSet(context))
        return context.usageError();
    // Favourites are loaded first in both forms, so set changes one slot and saves the rest as
    // loaded.
    const std::optional<FavouriteLinks> links = LoadFavouriteLinks(workspace->settings, workspace->paths, context.ui);
    if (!links)
        return 1;
    if (isSet(context))
        return setFavourite(context, *workspace, *links);
    printFavourites(context, *links);
    return 0;
}
