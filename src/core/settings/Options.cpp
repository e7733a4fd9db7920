#include "Options.h"

#include "PeriodicBackup.h"
#include "SettingsStore.h"
#include "core/AppPaths.h"
#include "core/Ui.h"

#include <QDir>

#include <variant>

namespace {

using Member = std::variant<bool Options::*, int Options::*, QString Options::*>;
using Default = std::variant<bool, int, QString (*)(const AppPaths&)>;

struct OptionValue {
    const char* name;
    Member member;
    Default fallback;
};

QString tutorialPath(const AppPaths& p) { return QDir::toNativeSeparators(p.tutorialPdf()); }
QString logPath(const AppPaths& p) { return QDir::toNativeSeparators(p.logFile()); }
QString backupPath(const AppPaths& p) { return QDir::toNativeSeparators(p.backupDir()); }
QString emptyText(const AppPaths&) { return {}; }

// The option key's values in reading order; the recent-file slots come after the first.
const std::vector<OptionValue>& optionTable()
{
    static const std::vector<OptionValue> table = {
        {"Default PDF", &Options::DefaultPdf, tutorialPath},
        {"PreviewShow", &Options::PreviewShow, true},
        {"PreviewPos", &Options::PreviewPos, true},
        {"DeleteConfirm", &Options::DeleteConfirm, true},
        {"SplashShow", &Options::SplashShow, true},
        {"DetailsColor", &Options::DetailsColor, 0x00C0DCC0},
        {"DetailsColor1", &Options::DetailsColor1, static_cast<int>(0x80000018u)},
        {"GoodColor", &Options::GoodColor, 0x00008000},
        {"JustColor", &Options::JustColor, 0},
        {"NeedColor", &Options::NeedColor, 0x00000080},
        {"ValidateAction", &Options::ValidateAction, 0},
        {"VerifyLog", &Options::VerifyLog, true},
        {"VerifyLogFile", &Options::VerifyLogFile, logPath},
        {"BackupDirectory", &Options::BackupDirectory, backupPath},
        {"BackupRecord", &Options::BackupRecord, true},
        {"BackupEvery", &Options::BackupEvery, true},
        {"BackupInteval", &Options::BackupInteval, 30},
        {"DuplicateMode", &Options::DuplicateMode, 2},
        {"DupDisplayName", &Options::DupDisplayName, true},
        {"DupFilePath", &Options::DupFilePath, true},
        {"LastExplorer", &Options::LastExplorer, 0},
        {"PreviewPosX", &Options::PreviewPosX, 0},
        {"PreviewPosY", &Options::PreviewPosY, 0},
        {"MainPosX", &Options::MainPosX, 0},
        {"MainPosY", &Options::MainPosY, 0},
        {"MainStatus", &Options::MainStatus, 0},
        {"ShowTreeView", &Options::ShowTreeView, true},
        {"ShowPDFPage", &Options::ShowPDFPage, true},
        {"InnerViewer", &Options::InnerViewer, true},
        {"ViewerEXE", &Options::ViewerEXE, emptyText},
        {"ViewerParam", &Options::ViewerParam, emptyText},
        {"ZoomRate", &Options::ZoomRate, 25},
    };
    return table;
}

const OptionValue& find(const QString& name)
{
    for (const OptionValue& v : optionTable())
        if (name == QLatin1String(v.name))
            return v;
    throw SettingsError("unknown option " + name.toStdString());
}

void writeDefaultIfMissing(SettingsStore& store, const AppPaths& paths, const OptionValue& v)
{
    const QString name = QString::fromLatin1(v.name);
    if (store.ValueExists(name))
        return;
    if (const bool* flag = std::get_if<bool>(&v.fallback))
        store.WriteBool(name, *flag);
    else if (const int* number = std::get_if<int>(&v.fallback))
        store.WriteInteger(name, *number);
    else
        store.WriteString(name, std::get<QString (*)(const AppPaths&)>(v.fallback)(paths));
}

// Reads one value into its field, writing its default first when it is missing.
void readInto(SettingsStore& store, const AppPaths& paths, const OptionValue& v, Options& options)
{
    writeDefaultIfMissing(store, paths, v);
    const QString name = QString::fromLatin1(v.name);
    std::visit(
        [&](auto member) {
            using Field = std::remove_reference_t<decltype(options.*member)>;
            if constexpr (std::is_same_v<Field, bool>)
                options.*member = store.ReadBool(name);
            else if constexpr (std::is_same_v<Field, int>)
                options.*member = store.ReadInteger(name);
            else
                options.*member = store.ReadString(name);
        },
        v.member);
}

class KeyScope {
public:
    KeyScope(SettingsStore& store, bool create) : store_(store)
    {
        if (!store_.OpenKey(SettingsStore::optionKey, create))
            throw SettingsError("the option key cannot be opened");
    }
    ~KeyScope() { store_.CloseKey(); }

private:
    SettingsStore& store_;
};

} // namespace

bool ReadOptions(SettingsStore& store, const AppPaths& paths, Options& options, PeriodicBackup& backup, Ui& ui)
{
    try {
        KeyScope key(store, true);
        for (const OptionValue& v : optionTable()) {
            readInto(store, paths, v, options);
            const QLatin1String name(v.name);
            if (name == QLatin1String("Default PDF")) {
                for (int n = 0; n < kRecentFileSlots; ++n) {
                    const QString slot = QStringLiteral("HIS%1").arg(n);
                    options.His[static_cast<size_t>(n)] = store.ValueExists(slot) ? store.ReadString(slot) : QStringLiteral(" ");
                }
            } else if (name == QLatin1String("BackupDirectory")) {
                QDir().mkdir(options.BackupDirectory);
            } else if (name == QLatin1String("BackupInteval")) {
                backup.configure(options.BackupEvery, options.BackupInteval);
            }
        }
    } catch (const SettingsError&) {
        ui.showMessage(2);
        return false;
    }
    ui.status(QStringLiteral("Ready"));
    return true;
}

QString ReadOptionText(SettingsStore& store, const AppPaths& paths, const QString& name)
{
    KeyScope key(store, true);
    writeDefaultIfMissing(store, paths, find(name));
    return store.ReadString(name);
}

int ReadOptionNumber(SettingsStore& store, const AppPaths& paths, const QString& name)
{
    KeyScope key(store, true);
    writeDefaultIfMissing(store, paths, find(name));
    return store.ReadInteger(name);
}

bool ReadOptionFlag(SettingsStore& store, const AppPaths& paths, const QString& name)
{
    return ReadOptionNumber(store, paths, name) != 0;
}

void WriteWindowState(SettingsStore& store, const Options& options)
{
    KeyScope key(store, true);
    store.WriteInteger(QStringLiteral("LastExplorer"), options.LastExplorer);
    store.WriteInteger(QStringLiteral("PreviewPosX"), options.PreviewPosX);
    store.WriteInteger(QStringLiteral("PreviewPosY"), options.PreviewPosY);
    store.WriteInteger(QStringLiteral("MainPosX"), options.MainPosX);
    store.WriteInteger(QStringLiteral("MainPosY"), options.MainPosY);
    store.WriteInteger(QStringLiteral("MainStatus"), options.MainStatus);
    store.WriteBool(QStringLiteral("ShowTreeView"), options.ShowTreeView);
    store.WriteBool(QStringLiteral("ShowPDFPage"), options.ShowPDFPage);
}
