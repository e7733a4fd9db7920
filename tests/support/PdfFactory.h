#pragma once

#include <QPointF>
#include <QString>
#include <QStringList>

// Real PDF files made at run time for tests.
namespace PdfFactory {

struct Info {
    QString title, author, subject, keywords, creator, producer;
};

// Encryption strengths as the tools number them: RC4 40, RC4 128, AES 128, AES 256.
enum class Strength { Rc4_40 = 0, Rc4_128 = 1, Aes128 = 2, Aes256 = 3 };

// One page per text, written with QPdfWriter; the document information set with qpdf.
QString textPdf(const QString& path, const QStringList& pages, const Info& info = {});
// A copy of `source` encrypted at a strength; an empty user password means anyone may
// open it. Permissions: everything allowed unless restricted.
QString encrypted(const QString& source, const QString& path, Strength strength, const QString& user,
                  const QString& owner, bool restricted = false);
// The same at AES-256 with the page tree packed into encrypted object streams, so that
// without the password not even the page count can be read.
// A copy of `source` with every stream stored uncompressed.
QString uncompressed(const QString& source, const QString& path);
// 128-bit RC4 through a crypt filter (V4), openable without a password.
QString rc4CryptFilter(const QString& source, const QString& path, const QString& owner);
QString encryptedPageTree(const QString& source, const QString& path, const QString& user, const QString& owner);
// A copy of `source` whose first page is turned by `rotate` degrees and, when `cropFrom`
// is not the origin, shows only the crop box from that point to the page's far corner.
QString turned(const QString& source, const QString& path, int rotate, QPointF cropFrom = {});
// A copy of `source` whose document title is stored as these raw bytes.
QString withRawTitle(const QString& source, const QString& path, const QByteArray& title);
// The first `bytes` bytes of a file.
QString truncated(const QString& source, const QString& path, qint64 bytes);
// Random bytes, and a plain text file, under a .pdf name.
QString garbage(const QString& path, qint64 bytes);
QString textFile(const QString& path);
// A PDF of about a megabyte that compression barely shrinks: a page of noise, whose
// image no encoder can make smaller, and pages of text stored plainly.
QString heavy(const QString& path);
// A file of exactly `bytes` bytes.
QString ofSize(const QString& path, qint64 bytes);
// A PDF whose page tree refers back to itself.
QString pageTreeLoop(const QString& path);
// A PDF whose catalog names its one page where the page tree belongs, as some writers
// do: qpdf finds no pages there, poppler finds the page.
QString pagesRootIsAPage(const QString& path);
// A PDF of one page whose page tree claims `claimedPages`, with a header version and,
// unless empty, a catalog /Version.
QString onePageClaiming(const QString& path, int claimedPages, const QByteArray& headerVersion = "1.4",
                        const QByteArray& catalogVersion = {});

}  // namespace PdfFactory
