#pragma once

#include <stdexcept>
#include <string>

// A failed SQLite call; what() carries SQLite's own message.
class SqlError : public std::runtime_error {
public:
    SqlError(int code, const std::string& message) : std::runtime_error(message), code_(code) {}
    int code() const { return code_; }

private:
    int code_;
};
