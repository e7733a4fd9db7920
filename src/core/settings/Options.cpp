/*
 * Ties each stored option name to a member of Options through a table of member pointers, and
 * reads and writes values generically by visiting the variant of pointer types. ReadOptions walks
 * the table in order, writing a default for any missing value before reading it, and acts on a few
 * values as they arrive. The single-value functions find their table entry by comparing member
 * pointers. Defaults come from a default-constructed Options, except three paths that come from
 * AppPaths.
 */
#include "Options.h"

#include "PeriodicBackup.h"
#include "SettingsAccess.h"
#include "core/AppPaths.h"
#include "core/Ui.h"

#include <QDir>

#include <variant>

namespace {

using Field = std::variant<bool Options::*, int Options::*, QString Options::*>;
using PathDefault = QString (*)(const AppPaths&);

// One stored value: its name, the member it fills, and an optional function giving a default that
// depends on the home folder.
struct OptionValue {
    const char* name;
    Field field;
    PathDefault pathDefault = nullptr;  // for values below the home; else the field's initializer
};

QString tutorialPath(const AppPaths& p)
{
    return QDir::toNativeSeparators(p.tutorialPdf());
}
QString logPath(const AppPaths& p)
{
    return QDir::toNativeSeparators(p.logFile());
}
QString backupPath(const AppPaths& p)
{
    return QDir::toNativeSeparators(p.backupDir());
}

// The option key's values in reading order; the recent-file slots come after the first.
const std::vector<OptionValue>& optionTable()
{
    // Order matters: ReadOptions reads in this order and relies on BackupEvery coming before
    // BackupInteval.
    static const std::vector<OptionValue> table = {
        {"Default PDF", &Options::DefaultPdf, tutorialPath},
        {"PreviewShow", &Options::PreviewShow},
        {"PreviewPos", &Options::PreviewPos},
        {"DeleteConfirm", &Options::DeleteConfirm},
        {"SplashShow", &Options::SplashShow},
        {"DetailsColor", &Options::DetailsColor},
        {"DetailsColor1", &Options::DetailsColor1},
        {"GoodColor", &Options::GoodColor},
        {"JustColor", &Options::JustColor},
        {"NeedColor", &Options::NeedColor},
        {"ValidateAction", &Options::ValidateAction},
        {"VerifyLog", &Options::VerifyLog},
        {"VerifyLogFile", &Options::VerifyLogFile, logPath},
        {"BackupDirectory", &Options::BackupDirectory, backupPath},
        {"BackupRecord", &Options::BackupRecord},
        {"BackupEvery", &Options::BackupEvery},
        {"BackupInteval", &Options::BackupInteval},
        {"DuplicateMode", &Options::DuplicateMode},
        {"DupDisplayName", &Options::DupDisplayName},
        {"DupFilePath", &Options::DupFilePath},
        {"LastExplorer", &Options::LastExplorer},
        {"PreviewPosX", &Options::PreviewPosX},
        {"PreviewPosY", &Options::PreviewPosY},
        {"MainPosX", &Options::MainPosX},
        {"MainPosY", &Options::MainPosY},
        {"MainStatus", &Options::MainStatus},
        {"ShowTreeView", &Options::ShowTreeView},
        {"ShowPDFPage", &Options::ShowPDFPage},
        {"TreeAreaWidth", &Options::TreeAreaWidth},
        {"InnerViewer", &Options::InnerViewer},
        {"ViewerEXE", &Options::ViewerEXE},
        {"ViewerParam", &Options::ViewerParam},
        {"ZoomRate", &Options::ZoomRate},
        {"ExtractLimitMB", &Options::ExtractLimitMB},
        {"PdfReadSeconds", &Options::PdfReadSeconds},
        {"PdfReaderMemoryMB", &Options::PdfReaderMemoryMB},
    };
    return table;
}

// A linear search that compares both the variant's alternative and the member pointer; a member
// with no row in this table throws.
const OptionValue& entryOf(const Field& field)
{
    for (const OptionValue& v : optionTable())
        if (v.field == field)
            return v;
    throw SettingsError("a field without a stored value");
}

QString nameOf(const OptionValue& v)
{
    return QString::fromLatin1(v.name);
}

template <typename T> T readValue(const SettingsStore& store, const QString& name)
{
    if constexpr (std::is_same_v<T, bool>)
        return store.ReadBool(name);
    else if constexpr (std::is_same_v<T, int>)
        return store.ReadInteger(name);
    else
        return store.ReadString(name);
}

template <typename T> void writeValue(SettingsStore& store, const QString& name, const T& value)
{
    if constexpr (std::is_same_v<T, bool>)
        store.WriteBool(name, value);
    else if constexpr (std::is_same_v<T, int>)
        store.WriteInteger(name, value);
    else
        store.WriteString(name, value);
}

void writeDefaultIfMissing(SettingsStore& store, const AppPaths& paths, const OptionValue& v)
{
    const QString name = nameOf(v);
    if (store.ValueExists(name))
        return;
    // Built once; its initializers are the defaults.
    static const Options defaults;
    std::visit(
        [&](auto field) {
            using T = std::remove_cvref_t<decltype(defaults.*field)>;
            // Only QString fields can have a path default; for the others, and for ViewerEXE and
            // ViewerParam, the initializer is written.
            if constexpr (std::is_same_v<T, QString>)
                writeValue(store, name, v.pathDefault ? v.pathDefault(paths) : defaults.*field);
            else
                writeValue(store, name, defaults.*field);
        },
        v.field);
}

// Reads one value into its field, writing its default first when it is missing.
void readInto(SettingsStore& store, const AppPaths& paths, const OptionValue& v, Options& options)
{
    writeDefaultIfMissing(store, paths, v);
    std::visit(
        [&](auto field) {
            using T = std::remove_cvref_t<decltype(options.*field)>;
            // T is the member's type, so bool, int and QString each use the matching store call.
            options.*field = readValue<T>(store, nameOf(v));
        },
        v.field);
}

template <typename T> T readOption(SettingsStore& store, const AppPaths& paths, T Options::*field)
{
    // The scope covers both the default write and the read.
    SettingsKeyScope key(store, SettingsStore::optionKey);
    const OptionValue& v = entryOf(field);
    writeDefaultIfMissing(store, paths, v);
    return readValue<T>(store, nameOf(v));
}

template <typename T> void writeOption(SettingsStore& store, T Options::*field, const T& value)
{
    SettingsKeyScope key(store, SettingsStore::optionKey);
    writeValue(store, nameOf(entryOf(field)), value);
}

}  // namespace

bool ReadOptions(SettingsStore& store, const AppPaths& paths, Options& options, PeriodicBackup& backup, Ui& ui)
{
    const bool read = AccessSettings(ui, [&] {
        SettingsKeyScope key(store, SettingsStore::optionKey);
        for (const OptionValue& v : optionTable()) {
            readInto(store, paths, v, options);
            // The recent-file slots are read right after Default PDF, with no default written: a
            // missing HISn becomes " ".
            if (v.field == Field(&Options::DefaultPdf)) {
                for (int n = 0; n < kRecentFileSlots; ++n) {
                    const QString slot = RecentFileSlotName(n);
                    options.His[static_cast<size_t>(n)] =
                        store.ValueExists(slot) ? store.ReadString(slot) : QStringLiteral(" ");
                }
            } else if (v.field == Field(&Options::BackupDirectory)) {
                // QDir::mkdir creates only the last folder, and its result is not used, so reading
                // goes on either way.
                QDir().mkdir(options.BackupDirectory);
            } else if (v.field == Field(&Options::BackupInteval)) {
                // Reached only after BackupEvery and BackupInteval have both been read, so the
                // timer sees the new values of both.
                backup.configure(options.BackupEvery, options.BackupInteval);
            }
        }
    });
    if (!read)
        return false;
    // Only after a full read do the PDF limits take the stored values.
    ReadLimits::setStandard(options.readLimits());
    ui.status(QStringLiteral("Ready"));
    return true;
}

void ApplyReadLimits(SettingsStore& store)
{
    // Only read: a command that reads a PDF writes no setting. An unreadable settings
    // file leaves the defaults.
    ReadLimits limits;
    try {
        SettingsKeyScope key(store, SettingsStore::optionKey);
        // Each pair links an option to the ReadLimits member it fills; a missing value leaves that
        // member at its default.
        for (const auto& [field, value] : {std::pair(&Options::PdfReadSeconds, &limits.seconds),
                                           std::pair(&Options::PdfReaderMemoryMB, &limits.memoryMB)}) {
            const QString name = nameOf(entryOf(field));
            if (store.ValueExists(name))
                *value = readValue<int>(store, name);
        }
    } catch (const std::exception&) {
        // Any failure discards both values, even one already read.
        limits = ReadLimits{};
    }
    ReadLimits::setStandard(limits);
}

const QString kSharedCatalogueName = QStringLiteral("SharedCatalogue");

QString ReadSharedCatalogue(SettingsStore& store)
{
    try {
        SettingsKeyScope key(store, SettingsStore::optionKey);
        return store.ReadString(kSharedCatalogueName);
    } catch (const std::exception&) {
        // An unreadable settings file reads as an empty address.
        return {};
    }
}

void WriteSharedCatalogue(SettingsStore& store, const QString& address)
{
    SettingsKeyScope key(store, SettingsStore::optionKey);
    // An empty address removes the value rather than storing an empty string.
    if (address.isEmpty())
        store.DeleteValue(kSharedCatalogueName);
    else
        store.WriteString(kSharedCatalogueName, address);
}

bool ReadOption(SettingsStore& store, const AppPaths& paths, bool Options::*field)
{
    return readOption(store, paths, field);
}
int ReadOption(SettingsStore& store, const AppPaths& paths, int Options::*field)
{
    return readOption(store, paths, field);
}
QString ReadOption(SettingsStore& store, const AppPaths& paths, QString Options::*field)
{
    return readOption(store, paths, field);
}

void WriteOption(SettingsStore& store, bool Options::*field, bool value)
{
    writeOption(store, field, value);
}
void WriteOption(SettingsStore& store, int Options::*field, int value)
{
    writeOption(store, field, value);
}
void WriteOption(SettingsStore& store, QString Options::*field, const QString& value)
{
    writeOption(store, field, value);
}

const std::vector<LimitOption>& LimitOptions()
{
    // Ranges are in each field's own unit: ExtractLimitMB runs from 1 to 1024 × 1024 megabytes,
    // PdfReadSeconds from 1 to 3600 seconds, and PdfReaderMemoryMB from 256 to 64 × 1024
    // megabytes.
    static const std::vector<LimitOption> limits = {
        {&Options::ExtractLimitMB, 1, 1024 * 1024},
        {&Options::PdfReadSeconds, 1, 3600},
        {&Options::PdfReaderMemoryMB, 256, 64 * 1024},
    };
    return limits;
}

QString RecentFileSlotName(int slot)
{
    // Slot 3 gives "HIS3".
    return QStringLiteral("HIS%1").arg(slot);
}

QString OptionName(bool Options::*field)
{
    return nameOf(entryOf(field));
}
QString OptionName(int Options::*field)
{
    return nameOf(entryOf(field));
}
QString OptionName(QString Options::*field)
{
    return nameOf(entryOf(field));
}

void WriteWindowState(SettingsStore& store, const Options& options)
{
    SettingsKeyScope key(store, SettingsStore::optionKey);
    // Two loops are needed because a braced list must hold one type: the int members here, the
    // bool members below.
    for (const auto field : {&Options::LastExplorer, &Options::PreviewPosX, &Options::PreviewPosY, &Options::MainPosX,
                             &Options::MainPosY, &Options::MainStatus, &Options::TreeAreaWidth})
        writeValue(store, nameOf(entryOf(field)), options.*field);
    for (const auto field : {&Options::ShowTreeView, &Options::ShowPDFPage})
        writeValue(store, nameOf(entryOf(field)), options.*field);
}
