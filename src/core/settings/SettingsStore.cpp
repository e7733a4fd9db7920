#include "SettingsStore.h"

#include "core/AppPaths.h"
#include "core/WholeFileWrite.h"

#include <QFile>
#include <QSettings>

#include <algorithm>

namespace {

// A key below its section as the INI file spells it: letters, digits and "-_." as they
// are, a subkey's "/" as a backslash, the rest as %XX. Keys of no section sit in [General].
QByteArray iniKey(const QString& fullKey)
{
    const QString key = fullKey.contains(QLatin1Char('/')) ? fullKey.section(QLatin1Char('/'), 1) : fullKey;
    QByteArray spelled;
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == '/')
            spelled += '\\';
        else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '-' || u == '_'
            || u == '.')
            spelled += static_cast<char>(u);
        else if (u < 0x100)
            spelled += '%' + QByteArray::number(u, 16).toUpper().rightJustified(2, '0');
        else
            spelled += "%U" + QByteArray::number(u, 16).toUpper().rightJustified(4, '0');
    }
    return spelled;
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

const QString kNumberPrefix = QStringLiteral("dword:");
const QString kTextPrefix = QStringLiteral("sz:");

}  // namespace

const QString SettingsStore::optionKey = QStringLiteral("SOFTWARE\\Quillery\\Option");
const QString SettingsStore::hotLinksKey = QStringLiteral("SOFTWARE\\Quillery\\HotLinks");
const QString SettingsStore::searchKey = QStringLiteral("SOFTWARE\\Quillery\\Search");

SettingsStore::SettingsStore(const AppPaths& paths)
{
#ifdef Q_OS_WIN
    if (!paths.settingsInHome()) {
        settings_ = std::make_unique<QSettings>(QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Quillery"),
                                                QSettings::NativeFormat);
        native_ = true;
        return;
    }
#endif
    if (paths.settingsInHome()) {
        open_ = [file = paths.settingsFile()] { return std::make_unique<QSettings>(file, QSettings::IniFormat); };
    } else {
        open_ = [] {
            return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Quillery"),
                                               QStringLiteral("Quillery"));
        };
    }
    settings_ = open_();
}

SettingsStore::~SettingsStore() = default;

QString SettingsStore::fileName() const
{
    return settings_->fileName();
}

QString SettingsStore::groupOf(const QString& key)
{
    return key.section(QLatin1Char('\\'), -1);
}

bool SettingsStore::KeyExists(const QString& key) const
{
    settings_->sync();
    return settings_->childGroups().contains(groupOf(key));
}

bool SettingsStore::OpenKey(const QString& key, bool create)
{
    CloseKey();
    if (!KeyExists(key) && (!create || !settings_->isWritable() || settings_->status() != QSettings::NoError))
        return false;
    group_ = groupOf(key);
    settings_->beginGroup(group_);
    return true;
}

void SettingsStore::CloseKey()
{
    if (group_.isEmpty())
        return;
    settings_->endGroup();
    group_.clear();
}

void SettingsStore::requireOpen() const
{
    if (group_.isEmpty())
        throw SettingsError("no settings key is open");
}

bool SettingsStore::ValueExists(const QString& name) const
{
    requireOpen();
    return settings_->contains(name);
}

int SettingsStore::ReadInteger(const QString& name) const
{
    requireOpen();
    const QVariant value = settings_->value(name);
    if (native_) {
        if (value.typeId() == QMetaType::Int || value.typeId() == QMetaType::UInt)
            return static_cast<int>(value.toUInt());
    } else if (value.typeId() == QMetaType::QString) {
        const QString text = value.toString();
        bool ok = false;
        if (text.startsWith(kNumberPrefix)) {
            const uint number = text.mid(kNumberPrefix.size()).toUInt(&ok, 16);
            if (ok)
                return static_cast<int>(number);
        } else {
            // A number written by hand in the file ("BackupInteval=30").
            const int number = text.trimmed().toInt(&ok);
            if (ok)
                return number;
        }
    }
    throw SettingsError((value.isValid() ? "the setting " + name.toStdString() + " is not a number in "
                                         : "the setting " + name.toStdString() + " is missing from ")
                        + fileName().toStdString());
}

bool SettingsStore::ReadBool(const QString& name) const
{
    return ReadInteger(name) != 0;
}

QString SettingsStore::ReadString(const QString& name) const
{
    requireOpen();
    const QVariant value = settings_->value(name);
    if (!value.isValid())
        return {};
    if (native_)
        return value.toString();
    QString text = value.toString();
    if (text.startsWith(kTextPrefix))
        return text.mid(kTextPrefix.size());
    if (text.startsWith(kNumberPrefix))
        return QString::number(ReadInteger(name));
    return text;
}

void SettingsStore::write(const QString& name, const QVariant& value)
{
    requireOpen();
    if (!settings_->isWritable())
        throw SettingsError("settings cannot be written: " + settings_->fileName().toStdString());
    if (!commit([&] { settings_->setValue(name, value); }))
        throw SettingsError("settings cannot be written: " + settings_->fileName().toStdString());
}

bool SettingsStore::commit(const std::function<void()>& change)
{
    const QVariantHash before = everything();
    change();
    if (syncWhole())
        return true;
    // A file that is no settings file is never written over, so its failure stays.
    if (!native_ && settings_->status() != QSettings::FormatError)
        putBack(before);
    return false;
}

QVariantHash SettingsStore::everything() const
{
    QVariantHash values;
    QSettings& current = *settings_;
    if (!group_.isEmpty())
        current.endGroup();
    for (const QString& key : current.allKeys())
        values.insert(key, current.value(key));
    if (!group_.isEmpty())
        current.beginGroup(group_);
    return values;
}

void SettingsStore::putBack(const QVariantHash& before)
{
    // The file is already as it was; what this process holds in memory must be too, or
    // the next write would store the change that failed.
    QSettings& current = *settings_;
    if (!group_.isEmpty())
        current.endGroup();
    for (const QString& key : current.allKeys())
        if (!before.contains(key))
            current.remove(key);
    for (auto value = before.cbegin(); value != before.cend(); ++value)
        if (current.value(value.key()) != value.value())
            current.setValue(value.key(), value.value());
    (void)syncWhole();  // writes the same content back, checked and put back as it was again
    // QSettings keeps its first error for good; a fresh one lets later writes be tried.
    settings_ = open_();
    if (!group_.isEmpty())
        settings_->beginGroup(group_);
}

bool SettingsStore::syncWhole()
{
    if (native_) {
        settings_->sync();
        return settings_->status() == QSettings::NoError;
    }
    // The file is read back after each write: a write cut short (a full disk) must not
    // pass for done, and what was there before is put back.
    const QString file = settings_->fileName();
    QFile previous(file);
    const bool existed = previous.open(QIODevice::ReadOnly);
    const QByteArray before = existed ? previous.readAll() : QByteArray();
    previous.close();
    settings_->sync();
    const bool whole = settings_->status() == QSettings::NoError && holdsEveryKey(readFile(file));
    if (!whole && existed)
        (void)WriteWholeFile(file, before);
    return whole;
}

bool SettingsStore::holdsEveryKey(const QByteArray& text) const
{
    // A write cut short (a full disk) loses the file's tail: its last line and the keys
    // after the cut. (Another QSettings on the same file would answer from this process's
    // cache, not from the disk, so the text is read as it is.)
    const QStringList keys = everything().keys();
    if (keys.isEmpty())
        return true;
    if (!text.endsWith('\n'))
        return false;
    const QByteArray lines = '\n' + text;
    return std::all_of(keys.begin(), keys.end(), [&](const QString& key) {
        return lines.contains('\n' + iniKey(key) + '=');
    });
}

void SettingsStore::WriteInteger(const QString& name, int value)
{
    if (native_)
        write(name, value);
    else
        write(name, kNumberPrefix + QStringLiteral("%1").arg(static_cast<uint>(value), 8, 16, QLatin1Char('0')));
}

void SettingsStore::WriteBool(const QString& name, bool value)
{
    WriteInteger(name, value ? 1 : 0);
}

void SettingsStore::WriteString(const QString& name, const QString& value)
{
    // Texts that would read as another type carry the text prefix.
    bool number = false;
    value.trimmed().toInt(&number);
    const bool looksTyped = number || value.startsWith(kNumberPrefix) || value.startsWith(kTextPrefix);
    write(name, !native_ && looksTyped ? kTextPrefix + value : value);
}

void SettingsStore::DeleteValue(const QString& name)
{
    requireOpen();
    if (!commit([&] { settings_->remove(name); }))
        throw SettingsError("settings cannot be written: " + settings_->fileName().toStdString());
}

bool SettingsStore::DeleteKey(const QString& key)
{
    CloseKey();
    return commit([&] { settings_->remove(groupOf(key)); });
}
