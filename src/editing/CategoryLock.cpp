/*
 * Sets, changes, verifies and clears category passwords, keeping them as libsodium argon2id hash
 * strings while still accepting a stored plain value. apply carries out one dialog submission: it
 * copies the node's data, checks it by mode, and writes it back only when nothing is refused. The
 * ask functions give Ui a request whose callback runs apply, so any refusal reaches the dialog.
 * Passwords are trimmed before every hash and comparison.
 */
#include "CategoryLock.h"

#include "core/Catalogue.h"
#include "core/Ui.h"

#include <sodium.h>

#include <stdexcept>

namespace CategoryLock {

namespace {

const QLatin1String kHashPrefix("$argon2id$");

void ensureSodium()
{
    // sodium_init runs only once; a failure is remembered, and every later call throws.
    static const bool ready = sodium_init() >= 0;
    if (!ready)
        throw std::runtime_error("libsodium cannot start");
}

bool isHashed(const QString& stored)
{
    return stored.trimmed().startsWith(kHashPrefix);
}

bool hasQuote(const QString& text)
{
    return text.contains(QLatin1Char('"')) || text.contains(QLatin1Char('\''));
}

// Modes New and Change once the original password is right.
std::optional<PasswordRefusal> setPassword(NodeData& data, const PasswordFields& fields)
{
    if (hasQuote(fields.password))
        return PasswordRefusal{Msg::QuotesIllegal, PasswordField::Password};
    if (hasQuote(fields.confirmation))
        return PasswordRefusal{Msg::QuotesIllegal, PasswordField::Confirmation};
    const QString password = fields.password.trimmed();
    // Both fields are compared trimmed, so " abc" and "abc " confirm each other.
    if (fields.confirmation.trimmed() != password)
        return PasswordRefusal{Msg::ConfirmPasswordDiffers, PasswordField::Password};
    // An empty password clears the stored value and unlocks the category, which is how a password
    // is removed.
    data.Pwd = password.isEmpty() ? QString() : hash(password);
    data.Locked = !password.isEmpty();
    return std::nullopt;
}

}  // namespace

QString hash(const QString& password)
{
    ensureSodium();
    const QByteArray utf8 = password.trimmed().toUtf8();
    // crypto_pwhash_str writes a NUL-terminated string holding the algorithm, its limits and the
    // salt, so matches needs nothing else.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, utf8.constData(), static_cast<unsigned long long>(utf8.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0)
        throw std::runtime_error("out of memory while hashing a password");
    return QString::fromLatin1(out);
}

bool matches(const QString& stored, const QString& password)
{
    ensureSodium();
    const QByteArray given = password.trimmed().toUtf8();
    if (isHashed(stored)) {
        const QByteArray hashed = stored.trimmed().toLatin1();
        return crypto_pwhash_str_verify(hashed.constData(), given.constData(),
                                        static_cast<unsigned long long>(given.size()))
            == 0;
    }
    const QByteArray plain = stored.trimmed().toUtf8();
    // The lengths are compared first because sodium_memcmp compares only the given length; an
    // empty stored value therefore matches an empty password.
    return plain.size() == given.size()
        && sodium_memcmp(plain.constData(), given.constData(), static_cast<size_t>(given.size())) == 0;
}

std::optional<PasswordRefusal> apply(Catalogue& catalogue, int node, PasswordMode mode, const PasswordFields& fields)
{
    // The refusals below return before setData, so a refused submission leaves the node unchanged.
    NodeData data = catalogue.data(node);
    switch (mode) {
    case PasswordMode::Change:
        if (!matches(data.Pwd, fields.original))
            return PasswordRefusal{Msg::IncorrectPassword, PasswordField::Original};
        // A Change whose original is right goes on to set the new password exactly as New does.
        [[fallthrough]];
    case PasswordMode::New:
        if (auto refusal = setPassword(data, fields))
            return refusal;
        break;
    case PasswordMode::Unlock: {
        if (!matches(data.Pwd, fields.password))
            return PasswordRefusal{Msg::IncorrectPassword, PasswordField::Password};
        data.Locked = false;
        // A plain stored value, or a hash with outdated parameters, gives way to a new hash.
        const QByteArray stored = data.Pwd.trimmed().toLatin1();
        // needs_rehash is consulted only for values carrying the prefix, and only a result of 0
        // keeps the hash; -1 for a malformed one also leads to a new hash.
        if (!isHashed(data.Pwd)
            || crypto_pwhash_str_needs_rehash(stored.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                              crypto_pwhash_MEMLIMIT_INTERACTIVE)
                != 0)
            data.Pwd = hash(fields.password);
        break;
    }
    // Document mode keeps the data as it is, though the node is still written back.
    case PasswordMode::Document: break;
    }
    catalogue.setData(node, data);
    return std::nullopt;
}

bool askCategoryPassword(Catalogue& catalogue, int node, Ui& ui)
{
    const PasswordRequest request{PasswordMode::Unlock, catalogue.CategoryPath(node), [&](const PasswordFields& f) {
                                      return apply(catalogue, node, PasswordMode::Unlock, f);
                                  }};
    return ui.askPassword(request).has_value();
}

bool askNewCategoryPassword(Catalogue& catalogue, int node, Ui& ui)
{
    const PasswordMode mode = catalogue.data(node).HasPassword() ? PasswordMode::Change : PasswordMode::New;
    const PasswordRequest request{mode, catalogue.CategoryPath(node),
                                  [&, mode](const PasswordFields& f) { return apply(catalogue, node, mode, f); }};
    return ui.askPassword(request).has_value();
}

std::optional<QString> askDocumentPassword(const QString& text, Ui& ui)
{
    // No check is attached, so whatever is entered comes back trimmed and nothing is stored.
    const std::optional<PasswordFields> fields = ui.askPassword({PasswordMode::Document, text, {}});
    if (!fields)
        return std::nullopt;
    return fields->password.trimmed();
}

}  // namespace CategoryLock
