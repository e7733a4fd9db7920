#pragma once

#include "core/WholeFileWrite.h"

#include <QByteArray>
#include <QString>

// The validation log: a banner head, then one entry per invalid record. UTF-8, LF only.
// It is gathered while the check runs and written whole at its end, replacing the last one.
class VerifyLog {
public:
    void entry(const QString& categoryPath, const QString& filePath);
    FileWritten writeTo(const QString& path) const { return WriteWholeFile(path, text_); }

    // The texts the log consists of.
    static QByteArray head();
    static QByteArray entryText(int ordinal, const QString& categoryPath, const QString& filePath);

private:
    QByteArray text_ = head();
    int entries_ = 0;
};
