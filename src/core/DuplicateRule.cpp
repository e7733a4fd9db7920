/*
 * Builds a duplicate rule from the options and tests one name and path against another row. A
 * match on either enabled field is enough, and blank inputs never match.
 */
#include "DuplicateRule.h"

#include "settings/Options.h"

DuplicateRule DuplicateRule::of(const Options& options)
{
    return {options.DuplicateMode, options.DupDisplayName, options.DupFilePath};
}

bool DuplicateRule::duplicates(const QString& name, const QString& path, const RecordRow& other, Compare compare) const
{
    const auto same = [compare](const QString& a, const QString& b) {
        // With Trimmed, " a.pdf" and "a.pdf" are equal; with AsStored they are not.
        return compare == Compare::Trimmed ? a.trimmed() == b.trimmed() : a == b;
    };
    return (displayName && !name.trimmed().isEmpty() && same(name, other[RecordColumn::DisplayName]))
        || (filePath && !path.trimmed().isEmpty() && same(path, other[RecordColumn::FilePath]));
}
