#pragma once

#include <algorithm>

// How much processor time one file may take a reader and how much memory a reader
// process may use.
struct ReadLimits {
    int seconds = 20;
    int memoryMB = 2048;

    // The processor time for reading the page content of a file of `pages` pages: the
    // file's time and a fifth of a second per page, which the slowest real pages need;
    // half a minute a page where scanned pages may be read by OCR (a page of 160 words at
    // 300 dpi takes it 2.5 s, a dense page of 120 lines 18 s).
    double forPages(int pages, bool ocr = false) const { return seconds + std::max(0, pages) * (ocr ? 30.0 : 0.2); }

    // The limits every read uses unless told otherwise: the settings' values once they
    // are read, these defaults before.
    static ReadLimits standard();
    static void setStandard(const ReadLimits& limits);

    bool operator==(const ReadLimits&) const = default;
};
