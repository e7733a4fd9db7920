/*
 * Writes PDF test files in four ways. Some are drawn with QPdfWriter into a draft and then
 * rewritten with qpdf. Some copy a source through qpdf with one change, such as encryption,
 * rotation, a raw title or plain streams. Some write raw bytes, and a few are assembled by hand
 * with their own cross-reference table to give broken page trees. Every builder returns the path
 * it wrote so calls can be nested, and a failed read or write throws std::runtime_error.
 */
#include "PdfFactory.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRandomGenerator>

#include <qpdf/QPDF.hh>
#include <qpdf/QPDFWriter.hh>

#include <stdexcept>

namespace PdfFactory {

namespace {

// Throws unless the file opens and every byte is written, so a short write is an error rather than
// a truncated fixture.
void writeFile(const QString& path, const QByteArray& data)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

std::string bytes(const QString& text)
{
    return text.toStdString();
}

}  // namespace

QString textPdf(const QString& path, const QStringList& pages, const Info& info)
{
    const QString draft = path + QStringLiteral(".draft");
    {
        // The braces destroy the painter and then the writer before qpdf reads the draft; the
        // draft is complete only once they are gone.
        QPdfWriter writer(draft);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // At 72 dpi one unit is one point, so the 480 by 700 text box sits inside A4's 595 by 842
        // points with a 50 point margin.
        writer.setResolution(72);
        QPainter painter(&writer);
        painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 12));
        for (qsizetype i = 0; i < pages.size(); ++i) {
            if (i > 0)
                writer.newPage();
            painter.drawText(QRect(50, 50, 480, 700), Qt::TextWordWrap, pages.at(i));
        }
    }
    QPDF pdf;
    pdf.processFile(QFile::encodeName(draft).constData());
    QPDFObjectHandle infoDict = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    const std::pair<const char*, QString> entries[] = {{"/Title", info.title},     {"/Author", info.author},
                                                       {"/Subject", info.subject}, {"/Keywords", info.keywords},
                                                       {"/Creator", info.creator}, {"/Producer", info.producer}};
    // Empty fields are left out, so a default Info gives an empty dictionary.
    for (const auto& [key, value] : entries)
        if (!value.isEmpty())
            infoDict.replaceKey(key, QPDFObjectHandle::newUnicodeString(bytes(value)));
    // Replacing /Info in the trailer discards whatever document information QPdfWriter wrote.
    pdf.getTrailer().replaceKey("/Info", infoDict);
    const QByteArray target = QFile::encodeName(path);  // the writer keeps the pointer
    QPDFWriter out(pdf, target.constData());
    out.write();
    QFile::remove(draft);
    return path;
}

QString turned(const QString& source, const QString& path, int rotate, QPointF cropFrom)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(source).constData());
    QPDFObjectHandle page = pdf.getAllPages().at(0);
    // Only the first page changes; a source without pages makes at() throw.
    page.replaceKey("/Rotate", QPDFObjectHandle::newInteger(rotate));
    if (!cropFrom.isNull()) {
        QPDFObjectHandle media = page.getKey("/MediaBox");
        // The crop box runs from cropFrom, rounded to two decimals, to the media box's upper
        // corner, given by array items 2 and 3.
        page.replaceKey("/CropBox",
                        QPDFObjectHandle::newArray(std::vector<QPDFObjectHandle>{
                            QPDFObjectHandle::newReal(cropFrom.x(), 2), QPDFObjectHandle::newReal(cropFrom.y(), 2),
                            media.getArrayItem(2), media.getArrayItem(3)}));
    }
    const QByteArray target = QFile::encodeName(path);  // the writer keeps the pointer
    QPDFWriter out(pdf, target.constData());
    out.write();
    return path;
}

QString withRawTitle(const QString& source, const QString& path, const QByteArray& title)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(source).constData());
    QPDFObjectHandle info = pdf.makeIndirectObject(QPDFObjectHandle::newDictionary());
    // newString keeps the bytes exactly, with no text encoding, so a test can store any title
    // bytes.
    info.replaceKey("/Title", QPDFObjectHandle::newString(title.toStdString()));
    pdf.getTrailer().replaceKey("/Info", info);
    const QByteArray target = QFile::encodeName(path);  // the writer keeps the pointer
    QPDFWriter out(pdf, target.constData());
    out.write();
    return path;
}

QString heavy(const QString& path)
{
    const QString draft = path + QStringLiteral(".draft");
    {
        QImage noise(900, 900, QImage::Format_RGB32);
        // A fixed seed gives the same noise on each run; the OR sets the alpha byte so every pixel
        // is opaque.
        QRandomGenerator random(7);
        for (int y = 0; y < noise.height(); ++y)
            for (int x = 0; x < noise.width(); ++x)
                noise.setPixel(x, y, random.generate() | 0xFF000000u);
        QPdfWriter writer(draft);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setResolution(72);
        QPainter painter(&writer);
        // The noise fills a 595 point square on page one, the full width of A4; three text pages
        // follow.
        painter.drawImage(QRect(0, 0, 595, 595), noise);
        for (int page = 1; page <= 3; ++page) {
            writer.newPage();
            painter.drawText(QRect(50, 50, 480, 700), Qt::TextWordWrap,
                             QStringLiteral("page %1 of words ").arg(page).repeated(120));
        }
    }
    // Rewriting through uncompressed keeps the streams plain, so the file stays large.
    uncompressed(draft, path);
    QFile::remove(draft);
    return path;
}

QString uncompressed(const QString& source, const QString& path)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(source).constData());
    const QByteArray target = QFile::encodeName(path);  // the writer keeps the pointer
    QPDFWriter out(pdf, target.constData());
    // Streams are written without compression, and those qpdf can decode at the generalized level
    // are stored decoded.
    out.setCompressStreams(false);
    out.setDecodeLevel(qpdf_dl_generalized);
    out.write();
    return path;
}

QString rc4CryptFilter(const QString& source, const QString& path, const QString& owner)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(source).constData());
    const QByteArray target = QFile::encodeName(path);  // the writer keeps the pointer
    QPDFWriter out(pdf, target.constData());
    // The final false selects RC4 rather than AES for the V4 crypt filter, and every permission is
    // granted.
    out.setR4EncryptionParametersInsecure("", bytes(owner).c_str(), true, true, true, true, true, true, qpdf_r3p_full,
                                          true, false);
    out.write();
    return path;
}

QString encryptedPageTree(const QString& source, const QString& path, const QString& user, const QString& owner)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(source).constData());
    const QByteArray target = QFile::encodeName(path);  // the writer keeps the pointer
    QPDFWriter out(pdf, target.constData());
    // Generating object streams packs the page tree objects into streams, which the R6 parameters
    // then encrypt with AES-256.
    out.setObjectStreamMode(qpdf_o_generate);
    out.setR6EncryptionParameters(bytes(user).c_str(), bytes(owner).c_str(), true, true, true, true, true, true,
                                  qpdf_r3p_full, true);
    out.write();
    return path;
}

QString encrypted(const QString& source, const QString& path, Strength strength, const QString& user,
                  const QString& owner, bool restricted)
{
    QPDF pdf;
    pdf.processFile(QFile::encodeName(source).constData());
    const QByteArray target = QFile::encodeName(path);  // the writer keeps the pointer
    QPDFWriter out(pdf, target.constData());
    const std::string u = bytes(user), o = bytes(owner);
    // restricted turns off every permission passed as allow and lowers printing to low resolution.
    // The first flag after the passwords stays true at each strength.
    const bool allow = !restricted;
    const qpdf_r3_print_e print = restricted ? qpdf_r3p_low : qpdf_r3p_full;
    switch (strength) {
    case Strength::Rc4_40:
        out.setR2EncryptionParametersInsecure(u.c_str(), o.c_str(), true, allow, allow, allow);
        break;
    case Strength::Rc4_128:
        out.setR3EncryptionParametersInsecure(u.c_str(), o.c_str(), true, allow, allow, allow, allow, allow, print);
        break;
    case Strength::Aes128:
        out.setR4EncryptionParametersInsecure(u.c_str(), o.c_str(), true, allow, allow, allow, allow, allow, print,
                                              true, true);
        break;
    case Strength::Aes256:
        out.setR6EncryptionParameters(u.c_str(), o.c_str(), true, allow, allow, allow, allow, allow, print, true);
        break;
    }
    out.write();
    return path;
}

QString truncated(const QString& source, const QString& path, qint64 count)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + source.toStdString());
    // read returns at most count bytes, so a count past the end copies the whole source.
    writeFile(path, in.read(count));
    return path;
}

QString garbage(const QString& path, qint64 count)
{
    QByteArray data(count, '\0');
    // A fixed seed makes the bytes the same on every run; bounded(256) gives each byte a value
    // from 0 to 255.
    QRandomGenerator random(99);
    for (char& c : data)
        c = static_cast<char>(random.bounded(256));
    writeFile(path, data);
    return path;
}

QString textFile(const QString& path)
{
    writeFile(path, "This is a plain text file, not a PDF.\n");
    return path;
}

QString ofSize(const QString& path, qint64 count)
{
    writeFile(path, QByteArray(count, 'x'));
    return path;
}

namespace {

// A PDF written object by object, with its cross-reference table.
QString handMade(const QString& path, const QByteArray& header, const QList<QByteArray>& objects)
{
    // Offsets count from the start of the file: with header %PDF-1.4, the first object begins at
    // byte 9.
    QByteArray body = header + "\n";
    QList<qsizetype> offsets;
    for (qsizetype n = 0; n < objects.size(); ++n) {
        offsets << body.size();
        // Objects are numbered from 1 in list order, so the first must be the catalog, which the
        // trailer names as 1 0 R.
        body += QByteArray::number(n + 1) + " 0 obj " + objects.at(n) + " endobj\n";
    }
    const qsizetype xref = body.size();
    const QByteArray size = QByteArray::number(objects.size() + 1);
    // The table has one entry more than there are objects, for the free object 0. Every entry is
    // exactly 20 bytes, with a ten-digit offset and a five-digit generation, as the
    // cross-reference format requires.
    body += "xref\n0 " + size + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        body += QStringLiteral("%1 00000 n \n").arg(offset, 10, 10, QLatin1Char('0')).toLatin1();
    // startxref gives the byte offset of the xref keyword recorded above.
    body += "trailer << /Size " + size + " /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    writeFile(path, body);
    return path;
}

}  // namespace

// Object 3 also names 2 as its parent, so walking the kids from the root never reaches a page.
QString pageTreeLoop(const QString& path)
{
    // Objects 2 and 3 list each other as kids.
    return handMade(path, "%PDF-1.4",
                    {"<< /Type /Catalog /Pages 2 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Pages /Parent 2 0 R /Kids [2 0 R] /Count 1 >>"});
}

// Object 2 is a well-formed page tree, but nothing refers to it; the catalog's /Pages points
// straight at page object 3.
QString pagesRootIsAPage(const QString& path)
{
    return handMade(path, "%PDF-1.4",
                    {"<< /Type /Catalog /Pages 3 0 R >>", "<< /Type /Pages /Kids [3 0 R] /Count 1 >>",
                     "<< /Type /Page /MediaBox [0 0 612 792] >>"});
}

// For example, claimedPages 5 with catalogVersion 1.7 writes /Count 5 over a single kid and adds
// /Version /1.7 to the catalog, while the header is %PDF- followed by headerVersion.
QString onePageClaiming(const QString& path, int claimedPages, const QByteArray& headerVersion,
                        const QByteArray& catalogVersion)
{
    const QByteArray version = catalogVersion.isEmpty() ? QByteArray() : " /Version /" + catalogVersion;
    return handMade(path, "%PDF-" + headerVersion,
                    {"<< /Type /Catalog /Pages 2 0 R" + version + " >>",
                     "<< /Type /Pages /Kids [3 0 R] /Count " + QByteArray::number(claimedPages) + " >>",
                     "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 612 792] >>"});
}

}  // namespace PdfFactory
