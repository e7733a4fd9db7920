/*
 * Tests WriteWholeFile, which replaces a file's content as a whole and returns a FileWritten with
 * ok and a reason. A write through a chain of symbolic links must change the real file and leave
 * both links in place. A refused write, whether the name is a dangling link, the check rejects the
 * new content or the producer throws, must report the expected reason and leave the folder listing
 * and the old content as they were. A read-only file must not be replaced. The helpers read, write
 * and list files so each test can compare state before and after.
 */
#include "core/WholeFileWrite.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include <unistd.h>

namespace {

QByteArray contentOf(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so a missing target fails a content comparison
    // instead of erroring.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void put(const QString& path, const QByteArray& content)
{
    QFile file(path);
    // A fatal assertion in a void helper only returns from the helper, so the calling test
    // continues after a failed open.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// Only the target and what the test made may be left in the folder: no stray new file.
QStringList namesIn(const QString& folder)
{
    // Hidden and system entries are included so a leftover dot-named temporary file shows up;
    // sorting by name makes the list comparable.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

TEST(WholeFileWriteTest, AWriteThroughLinksReplacesTheFileAtTheEndAndKeepsTheLinks)
{
    QTemporaryDir dir;
    const QString real = dir.filePath("real.pdf");
    put(real, "old");
    // The chain is second → first → real.pdf, so the write has to follow two hops to reach the
    // real file.
    QFile::link(real, dir.filePath("first"));
    QFile::link(dir.filePath("first"), dir.filePath("second"));

    const FileWritten written = WriteWholeFile(dir.filePath("second"), QByteArray("new"));

    EXPECT_TRUE(written.ok) << written.reason.toStdString();
    EXPECT_EQ(contentOf(real), "new");
    EXPECT_TRUE(QFileInfo(dir.filePath("first")).isSymLink());
    EXPECT_TRUE(QFileInfo(dir.filePath("second")).isSymLink());
    // Exactly the three names remain, so no temporary file was left beside the target.
    EXPECT_EQ(namesIn(dir.path()), QStringList({"first", "real.pdf", "second"}));
}

TEST(WholeFileWriteTest, ARefusedWriteLeavesTheTargetAsItWasAndNothingBeside)
{
    struct Case {
        const char* name;
        std::function<QString(QTemporaryDir&)> target;  // makes the target, returns the name written to
        // Returns a reason when the new content is wrong; the cases that must not be refused by a
        // check pass {}.
        FileCheck check;
        bool producerThrows;
        const char* reason;
    };
    const Case cases[] = {
        {"a link to nothing",
         [](QTemporaryDir& dir) {
             QFile::link(dir.filePath("gone.pdf"), dir.filePath("link"));
             return dir.filePath("link");
         },
         {},
         false,
         "the name is a link to a file that does not exist"},
        {"a new file its check finds wrong",
         [](QTemporaryDir& dir) {
             put(dir.filePath("kept.pdf"), "old");
             return dir.filePath("kept.pdf");
         },
         [](const QString&) { return std::optional<QString>(QStringLiteral("it has no pages")); },
         false,
         "it has no pages"},
        {"a producer that throws",
         [](QTemporaryDir& dir) {
             put(dir.filePath("kept.pdf"), "old");
             return dir.filePath("kept.pdf");
         },
         {},
         true,
         "the file could not be read"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        // The target is made before the listing is taken, so the listing shows only what the case
        // itself created.
        const QString target = c.target(dir);
        const QStringList before = namesIn(dir.path());
        const FileWritten written = WriteWholeFile(
            target,
            [&c](QIODevice& out) {
                out.write("new");
                if (c.producerThrows)
                    throw std::runtime_error("the file could not be read");
            },
            c.check);
        EXPECT_FALSE(written.ok);
        // For the throwing producer the reason is the exception's message, "the file could not be
        // read".
        EXPECT_EQ(written.reason, QString::fromUtf8(c.reason));
        EXPECT_EQ(namesIn(dir.path()), before);
        // The dangling-link case has no real file at the target, so there the content check is
        // skipped.
        if (QFileInfo(target).isFile()) {
            EXPECT_EQ(contentOf(target), "old");
        }
    }
}

TEST(WholeFileWriteTest, AReadOnlyFileIsNotReplaced)
{
    // Root ignores permission bits, so the refusal cannot be observed.
    if (::geteuid() == 0)
        GTEST_SKIP() << "root may write any file";
    QTemporaryDir dir;
    const QString target = dir.filePath("kept.pdf");
    put(target, "old");
    // Only the owner-read bit is left, which removes write permission for the test's own user.
    QFile::setPermissions(target, QFileDevice::ReadOwner);

    const FileWritten written = WriteWholeFile(target, QByteArray("new"));

    EXPECT_FALSE(written.ok);
    EXPECT_EQ(written.reason, "the file is read-only");
    EXPECT_EQ(contentOf(target), "old");
}

}  // namespace
