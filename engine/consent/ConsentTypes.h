#pragma once

#include <optional>
#include <string>

namespace engine {

// What the consent service passes around: plain values.

// Where the service treats the device as being, for testing the form.
enum class DebugGeography { Disabled = 0, EEA = 1, NotEEA = 2 };

struct ConsentDebugSettings {
    DebugGeography debug_geography = DebugGeography::Disabled;
};

struct ConsentRequestParameters {
    std::optional<ConsentDebugSettings> debug_settings;
};

// Why a refresh or the form failed.
struct FormError {
    int code = 0;
    std::string message;

    std::string ToString() const { return "Code: " + std::to_string(code) + ", " + message; }
};

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

}  // namespace engine
