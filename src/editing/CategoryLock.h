#pragma once

#include "core/PasswordRequest.h"

#include <QString>

class Catalogue;
class Ui;

// Category passwords. They are stored as Argon2id hashes ("$argon2id$..."); a stored
// value not in that form is a password an older catalogue holds in plain text, compared
// as such and replaced by its hash at its first successful check. All comparisons are on
// trimmed texts.
namespace CategoryLock {

QString hash(const QString& password);
bool matches(const QString& stored, const QString& password);

// The dialog's OK for a category node in modes New, Change and Unlock: the refusal (39
// for a quote, 32 for a confirmation that differs, 31 for a wrong password) or the change
// made: a new password is hashed and locks the category, a blank one removes it; an
// unlocked category is unlocked.
std::optional<PasswordRefusal> apply(Catalogue& catalogue, int node, PasswordMode mode, const PasswordFields& fields);

// Asks for a locked category's password (mode Unlock); true when it was given and the
// category is unlocked.
bool askCategoryPassword(Catalogue& catalogue, int node, Ui& ui);
// Sets (mode New) or changes (mode Change) a category's password; true on OK.
bool askNewCategoryPassword(Catalogue& catalogue, int node, Ui& ui);
// Asks for a document's password (mode Document): the trimmed password, or nothing on cancel.
std::optional<QString> askDocumentPassword(const QString& text, Ui& ui);

}  // namespace CategoryLock
