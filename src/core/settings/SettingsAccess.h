#pragma once

#include "SettingsStore.h"
#include "core/Ui.h"

#include <optional>
#include <type_traits>

// The settings' primitives (ReadOption, LoadFavouriteLinks, SaveSettingsForm, ...) throw
// SettingsError; these two are the only places that catch it, so that a settings store
// that cannot be used is reported the same way everywhere.

// Runs a settings read or write: its value (true for one that returns nothing), or
// nothing when the store could not be used (why, in `why` when given). Says nothing: for
// a value with a fallback.
template <typename Access> auto TrySettings(Access&& access, QString* why = nullptr)
{
    using Value = std::invoke_result_t<Access>;
    using Result = std::conditional_t<std::is_void_v<Value>, bool, std::optional<Value>>;
    try {
        if constexpr (std::is_void_v<Value>) {
            access();
            return Result(true);
        } else {
            return Result(access());
        }
    } catch (const SettingsError& error) {
        if (why)
            *why = QString::fromStdString(error.what());
        return Result();
    }
}

// The same, showing message 2 and why when the store could not be used.
template <typename Access> auto AccessSettings(Ui& ui, Access&& access)
{
    QString why;
    auto result = TrySettings(std::forward<Access>(access), &why);
    if (!result) {
        ui.showMessage(Msg::RegistryError);
        ui.reason(why);
    }
    return result;
}
