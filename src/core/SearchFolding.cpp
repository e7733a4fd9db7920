/*
 * Folds search text with ICU's NFKC case-fold normalizer, taking a lower-case shortcut for pure
 * ASCII and falling back to Qt's simpler case folding when ICU reports an error.
 */
#include "SearchFolding.h"

#include <unicode/normalizer2.h>
#include <unicode/unistr.h>

#include <algorithm>

QString FoldForSearch(const QString& text)
{
    // Most page text is ASCII, whose folding is its lower case.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return text.toLower();
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* fold = icu::Normalizer2::getNFKCCasefoldInstance(status);
    if (U_FAILURE(status))
        return text.toCaseFolded();
    // Aliases the QString's UTF-16 data read-only instead of copying it; false says the buffer has
    // no terminating zero.
    const icu::UnicodeString source(false, reinterpret_cast<const char16_t*>(text.utf16()),
                                    static_cast<int32_t>(text.size()));
    const icu::UnicodeString folded = fold->normalize(source, status);
    if (U_FAILURE(status))
        return text.toCaseFolded();
    return QString(reinterpret_cast<const QChar*>(folded.getBuffer()), folded.length());
}
