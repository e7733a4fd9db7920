#pragma once

#include <QFile>
#include <QString>

// The validation log: a banner head, then one entry per invalid record. UTF-8, LF only.
// A log that cannot be created or written is skipped without a word: the check goes on.
class VerifyLog {
public:
    // Creates the file anew (replacing an old one) and writes the head.
    explicit VerifyLog(const QString& path);

    void entry(const QString& categoryPath, const QString& filePath);
    void close() { file_.close(); }

    // The texts the log consists of.
    static QByteArray head();
    static QByteArray entryText(int ordinal, const QString& categoryPath, const QString& filePath);

private:
    void write(const QByteArray& bytes);

    QFile file_;
    int entries_ = 0;
};
