#pragma once

#include <QString>
#include <QVariantHash>

#include <functional>
#include <memory>
#include <stdexcept>

class AppPaths;
class QSettings;

// A settings value that could not be read or written.
class SettingsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The key-value store of the settings: keys such as "SOFTWARE\Quillery\Option" hold
// typed values (flag, number, text). On Windows it is the registry below the current
// user; elsewhere, and for explicit or portable homes, an INI file whose sections are
// the keys. Flags and numbers keep their type in the INI file ("dword:0000001e"), and a
// text that looks like a number is written as "sz:30", so a number stored as text is an
// error, as it is in the registry; a plain number written by hand reads as a number.
class SettingsStore {
public:
    static const QString optionKey;    // SOFTWARE\Quillery\Option
    static const QString hotLinksKey;  // SOFTWARE\Quillery\HotLinks
    static const QString searchKey;    // SOFTWARE\Quillery\Search

    explicit SettingsStore(const AppPaths& paths);
    ~SettingsStore();
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    // Opens a key; with create false, fails when the key does not exist. With create
    // true, fails only when the store cannot be written.
    bool OpenKey(const QString& key, bool create);
    void CloseKey();
    bool KeyExists(const QString& key) const;
    bool ValueExists(const QString& name) const;

    // Throw SettingsError when the value is missing or of another type.
    bool ReadBool(const QString& name) const;
    int ReadInteger(const QString& name) const;
    // A missing text reads as "".
    QString ReadString(const QString& name) const;

    // Throw SettingsError when the value cannot be stored.
    void WriteBool(const QString& name, bool value);
    void WriteInteger(const QString& name, int value);
    void WriteString(const QString& name, const QString& value);
    void DeleteValue(const QString& name);
    // Deletes a key with all its values.
    bool DeleteKey(const QString& key);

    QString fileName() const;

private:
    void write(const QString& name, const QVariant& value);
    // Makes a change and writes the store out; when the file does not take it whole, the
    // file and the values held in memory are put back as they were, and false comes back.
    bool commit(const std::function<void()>& change);
    // Every key of the store, whatever key is open.
    QVariantHash everything() const;
    void putBack(const QVariantHash& before);
    // Writes the store out; false when the file did not take it whole (it is then put back
    // as it was).
    bool syncWhole();
    bool holdsEveryKey(const QByteArray& text) const;
    void requireOpen() const;
    static QString groupOf(const QString& key);

    std::function<std::unique_ptr<QSettings>()> open_;  // a fresh store on the same file
    std::unique_ptr<QSettings> settings_;
    bool native_ = false;
    QString group_;
};

// A key held open for a scope (created when missing). Throws SettingsError when it
// cannot be opened; closes it however the scope ends.
class SettingsKeyScope {
public:
    SettingsKeyScope(SettingsStore& store, const QString& key) : store_(store)
    {
        if (!store_.OpenKey(key, true))
            throw SettingsError("the settings file " + store_.fileName().toStdString()
                                + " cannot be read or written, or it is not a settings file");
    }
    ~SettingsKeyScope() { store_.CloseKey(); }
    SettingsKeyScope(const SettingsKeyScope&) = delete;
    SettingsKeyScope& operator=(const SettingsKeyScope&) = delete;

private:
    SettingsStore& store_;
};
