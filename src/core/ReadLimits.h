#pragma once

// How long one file may take a reader and how much memory a reader process may use.
struct ReadLimits {
    int seconds = 20;
    int memoryMB = 2048;

    // The limits every read uses unless told otherwise: the settings' values once they
    // are read, these defaults before.
    static ReadLimits standard();
    static void setStandard(const ReadLimits& limits);

    bool operator==(const ReadLimits&) const = default;
};
