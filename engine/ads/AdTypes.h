#pragma once

#include <cstdint>
#include <string>

namespace engine {

// What the interstitial advert service passes around: plain values, each with the text form
// that the game writes to its log.

// A request for an advert; the default request asks for nothing in particular.
struct AdRequest {};

// Why an advert could not be loaded or shown.
struct AdError {
    int code = 0;
    std::string message;
    std::string domain;

    std::string ToString() const {
        return "Code: " + std::to_string(code) + ", Message: " + message + ", Domain: " + domain;
    }
};

// What an advert earned for one impression: an amount in millionths of the currency unit.
struct AdValue {
    std::int64_t value_micros = 0;
    std::string currency_code;
};

// Who served a loaded advert.
struct ResponseInfo {
    std::string response_id;
    std::string source;

    std::string ToString() const {
        return "{ Response ID: " + response_id + ", Source: " + source + " }";
    }
};

}  // namespace engine
