#pragma once

#include "Msg.h"

#include <QString>

#include <functional>
#include <optional>

// The password dialog's modes; the values are the dialog's own numbers.
enum class PasswordMode : int {
    New = 0,       // "New Password": a category's first password
    Change = 1,    // "Change Password": change or remove it
    Unlock = 2,    // "Input Password": unlock or verify a category
    Document = 3,  // "Input Password": a PDF document's password
};

// What the person typed.
struct PasswordFields {
    QString original;
    QString password;
    QString confirmation;
};

enum class PasswordField { Original, Password, Confirmation };

// The verdict on OK: nothing (accepted), or the message to show with the field to go back to.
struct PasswordRefusal {
    Msg message;
    PasswordField focus;
};
using PasswordCheck = std::function<std::optional<PasswordRefusal>(const PasswordFields&)>;

// A question for a password: the dialog shows `topText` and runs `check` on each OK,
// staying open while it refuses.
struct PasswordRequest {
    PasswordMode mode = PasswordMode::Document;
    QString topText;
    PasswordCheck check;
};
