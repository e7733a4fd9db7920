#pragma once

#include "SettingsStore.h"
#include "core/Ui.h"

#include <optional>
#include <type_traits>

// The settings' primitives (ReadOption, LoadFavouriteLinks, SaveSettingsForm, ...) throw
// SettingsError; these two are the only places that catch it, so that a settings store
// that cannot be used is reported the same way everywhere.

// Runs a settings read or write: its value (true for one that returns nothing), or
// nothing when the store could not be used. Says nothing: for a value with a fallback.
template <typename Access> auto TrySettings(Access&& access)
{
    using Value = std::invoke_result_t<Access>;
    if constexpr (std::is_void_v<Value>) {
        try {
            access();
            return true;
        } catch (const SettingsError&) {
            return false;
        }
    } else {
        try {
            return std::optional<Value>(access());
        } catch (const SettingsError&) {
            return std::optional<Value>();
        }
    }
}

// The same, showing message 2 when the store could not be used.
template <typename Access> auto AccessSettings(Ui& ui, Access&& access)
{
    auto result = TrySettings(std::forward<Access>(access));
    if (!result)
        ui.showMessage(Msg::RegistryError);
    return result;
}
