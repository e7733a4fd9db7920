/*
 * Encodes a rendered page image as BMP, JPEG, PNG, GIF, WMF or EMF bytes; EPS always gives
 * nothing. The first three go through Qt's writers with the rendering resolution stamped in, and
 * GIF goes through giflib writing into memory. The two metafiles are assembled by hand with Bytes
 * around a 24-bit bottom-up bitmap from makeDib, each holding a single stretch-bitmap record.
 * Sizes that depend on the whole output are written as zero and patched once it is complete.
 */
#include "PageImageWriter.h"

#include <QBuffer>
#include <QtEndian>

#include <cstring>

#include <gif_lib.h>

namespace PageImageWriter {

namespace {

// Little-endian writer for the metafile records.
class Bytes {
public:
    void u16(quint16 v) { append(qToLittleEndian(v)); }
    void u32(quint32 v) { append(qToLittleEndian(v)); }
    void i16(qint16 v) { append(qToLittleEndian(v)); }
    void i32(qint32 v) { append(qToLittleEndian(v)); }
    void raw(const QByteArray& bytes) { data.append(bytes); }
    void patchU32(qsizetype at, quint32 v)
    {
        const quint32 le = qToLittleEndian(v);
        std::memcpy(data.data() + at, &le, sizeof le);
    }
    qsizetype size() const { return data.size(); }
    QByteArray data;

private:
    template <typename T> void append(T v) { data.append(reinterpret_cast<const char*>(&v), sizeof v); }
};

qint32 dotsPerMetre(int dpi)
{
    // Inches to metres: 96 dpi gives 96 × 10000 / 254 = 3779.5, rounded to 3780.
    return qRound(dpi * 10000 / 254.0);
}

// A 24-bit bottom-up device-independent bitmap: header, then the rows.
struct Dib {
    QByteArray header;
    QByteArray bits;
};

Dib makeDib(const QImage& source, int dpi)
{
    const QImage image = source.convertToFormat(QImage::Format_RGB888);
    const int width = image.width(), height = image.height();
    // Each row is padded to a multiple of four bytes: width 5 gives 15 bytes, rounded up to 16.
    const int stride = (width * 3 + 3) & ~3;
    Dib dib;
    Bytes h;
    h.u32(40);
    h.i32(width);
    h.i32(height);
    h.u16(1);   // planes
    h.u16(24);  // bits per pixel
    h.u32(0);   // no compression
    h.u32(static_cast<quint32>(stride * height));
    const qint32 perMetre = dotsPerMetre(dpi);
    h.i32(perMetre);
    h.i32(perMetre);
    h.u32(0);
    h.u32(0);
    dib.header = h.data;
    dib.bits.resize(static_cast<qsizetype>(stride) * height, '\0');
    for (int y = 0; y < height; ++y) {
        const uchar* in = image.constScanLine(y);
        // Image row y is stored at height - 1 - y, and each pixel is swapped from RGB to BGR
        // order. Padding bytes stay zero from the resize.
        char* out = dib.bits.data() + static_cast<qsizetype>(height - 1 - y) * stride;
        for (int x = 0; x < width; ++x) {
            const qsizetype at = qsizetype(x) * 3;
            out[at] = static_cast<char>(in[at + 2]);
            out[at + 1] = static_cast<char>(in[at + 1]);
            out[at + 2] = static_cast<char>(in[at]);
        }
    }
    return dib;
}

int appendGif(GifFileType* file, const GifByteType* data, int length)
{
    static_cast<QByteArray*>(file->UserData)->append(reinterpret_cast<const char*>(data), length);
    // Returning the full length tells giflib the whole chunk was taken; UserData is the QByteArray
    // given to EGifOpen.
    return length;
}

}  // namespace

std::optional<QByteArray> gif(const QImage& image)
{
    const QImage indexed = image.convertToFormat(QImage::Format_Indexed8);
    const QList<QRgb> colours = indexed.colorTable();
    // The palette gets at least 1 bit, and the map has 1 << bits entries, of which the first
    // colours.size() are filled.
    const int bits = std::max(1, GifBitSize(static_cast<int>(colours.size())));
    ColorMapObject* map = GifMakeMapObject(1 << bits, nullptr);
    if (!map)
        return std::nullopt;
    for (qsizetype i = 0; i < colours.size(); ++i)
        map->Colors[i] =
            GifColorType{static_cast<GifByteType>(qRed(colours[i])), static_cast<GifByteType>(qGreen(colours[i])),
                         static_cast<GifByteType>(qBlue(colours[i]))};
    int error = 0;
    QByteArray bytes;
    GifFileType* file = EGifOpen(&bytes, appendGif, &error);
    bool ok = file != nullptr;
    if (ok) {
        ok = EGifPutScreenDesc(file, indexed.width(), indexed.height(), bits, 0, map) == GIF_OK
            && EGifPutImageDesc(file, 0, 0, indexed.width(), indexed.height(), false, nullptr) == GIF_OK;
        for (int y = 0; ok && y < indexed.height(); ++y)
            ok = EGifPutLine(file, const_cast<GifPixelType*>(indexed.constScanLine(y)), indexed.width()) == GIF_OK;
        // EGifCloseFile runs whenever the file opened, even after a failed write, and its own
        // failure also fails the result. The line loop stops at the first error.
        ok = EGifCloseFile(file, &error) == GIF_OK && ok;
    }
    GifFreeMapObject(map);
    return ok ? std::optional(bytes) : std::nullopt;
}

QByteArray emf(const QImage& image, int dpi)
{
    const Dib dib = makeDib(image, dpi);
    const qint32 w = image.width(), h = image.height();
    // Pixels become hundredths of a millimetre at 2540 per inch: 100 pixels at 96 dpi give 254000
    // / 96 = 2645 in integer division.
    const auto mm100 = [dpi](qint32 pixels) { return static_cast<qint32>(static_cast<qint64>(pixels) * 2540 / dpi); };
    Bytes out;
    // EMR_HEADER with both extensions, 108 bytes.
    out.u32(1);
    out.u32(108);
    for (qint32 v : {0, 0, w - 1, h - 1})  // bounds, device units
        out.i32(v);
    for (qint32 v : {0, 0, mm100(w) - 1, mm100(h) - 1})  // frame, 0.01 mm
        out.i32(v);
    out.u32(0x464D4520);  // " EMF"
    out.u32(0x10000);
    // The total size is known only at the end, so its offset is kept and the zero is patched on
    // the last line.
    const qsizetype totalAt = out.size();
    out.u32(0);  // file size, patched below
    out.u32(3);  // records
    out.u16(1);  // handles: the reserved one
    out.u16(0);
    out.u32(0);  // no description
    out.u32(0);
    out.u32(0);  // no palette
    out.i32(w);  // reference device: one pixel per image pixel
    out.i32(h);
    out.i32(mm100(w) / 100);
    out.i32(mm100(h) / 100);
    out.u32(0);  // no pixel format
    out.u32(0);
    out.u32(0);  // not OpenGL
    out.i32(mm100(w) * 10);
    out.i32(mm100(h) * 10);
    // EMR_STRETCHDIBITS: 80 bytes of record, then the bitmap header and bits.
    const auto recordSize = static_cast<quint32>(80 + dib.header.size() + dib.bits.size());
    out.u32(81);
    out.u32(recordSize);
    for (qint32 v : {0, 0, w - 1, h - 1})
        out.i32(v);
    for (qint32 v : {0, 0, 0, 0, w, h})  // destination x y, source x y, source width height
        out.i32(v);
    out.u32(80);
    out.u32(static_cast<quint32>(dib.header.size()));
    out.u32(static_cast<quint32>(80 + dib.header.size()));
    out.u32(static_cast<quint32>(dib.bits.size()));
    out.u32(0);           // DIB_RGB_COLORS
    out.u32(0x00CC0020);  // SRCCOPY
    out.i32(w);
    out.i32(h);
    out.raw(dib.header);
    out.raw(dib.bits);
    // EMR_EOF
    for (quint32 v : {14u, 20u, 0u, 16u, 20u})
        out.u32(v);
    out.patchU32(totalAt, static_cast<quint32>(out.size()));
    return out.data;
}

QByteArray wmf(const QImage& source, int dpi)
{
    // Coordinates are 16-bit: shrink pages that would not fit.
    QImage image = source;
    // scaled keeps the aspect ratio within 32767 by 32767, so the qint16 casts below hold.
    if (image.width() > 32767 || image.height() > 32767)
        image = image.scaled(32767, 32767, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    const Dib dib = makeDib(image, dpi);
    const auto w = static_cast<qint16>(image.width()), h = static_cast<qint16>(image.height());
    Bytes out;
    // Placeable header: one unit per pixel at the rendering resolution.
    const quint16 words[] = {
        0xCDD7, 0x9AC6, 0, 0, 0, static_cast<quint16>(w), static_cast<quint16>(h), static_cast<quint16>(dpi), 0, 0};
    // The checksum is the XOR of the ten words before it.
    quint16 checksum = 0;
    for (quint16 word : words) {
        out.u16(word);
        checksum ^= word;
    }
    out.u16(checksum);
    const qsizetype headerAt = out.size();
    // The stretch record's 28 fixed bytes plus the bitmap, in 16-bit words. Row padding keeps the
    // bitmap length even, so the division is exact.
    const auto stretchWords = static_cast<quint32>((28 + dib.header.size() + dib.bits.size()) / 2);
    // META_HEADER
    out.u16(1);
    out.u16(9);
    out.u16(0x0300);
    // This sits 6 bytes after headerAt. It is patched at the end with the word count from headerAt
    // onward, leaving out the placeable header.
    out.u32(0);  // size in words, patched below
    out.u16(0);
    out.u32(stretchWords);
    out.u16(0);
    // META_SETWINDOWORG and META_SETWINDOWEXT
    out.u32(5);
    out.u16(0x020B);
    out.i16(0);
    out.i16(0);
    out.u32(5);
    out.u16(0x020C);
    out.i16(h);
    out.i16(w);
    // META_STRETCHDIB
    out.u32(stretchWords);
    out.u16(0x0F43);
    out.u32(0x00CC0020);
    out.u16(0);
    // Parameters are listed in reverse order: source height, width, y, x, then destination height,
    // width, y, x.
    for (qint16 v : {h, w, qint16(0), qint16(0), h, w, qint16(0), qint16(0)})
        out.i16(v);
    out.raw(dib.header);
    out.raw(dib.bits);
    // META_EOF
    out.u32(3);
    out.u16(0);
    out.patchU32(headerAt + 6, static_cast<quint32>((out.size() - headerAt) / 2));
    return out.data;
}

// quality reaches only the JPEG writer; BMP and PNG pass -1 for Qt's default.
std::optional<QByteArray> encode(const QImage& image, Format format, int dpi, int quality)
{
    const auto qtEncoded = [&image, dpi](const char* kind, int level) -> std::optional<QByteArray> {
        // The file tells the resolution it was drawn at, not the screen's.
        QImage stamped = image;
        stamped.setDotsPerMeterX(dotsPerMetre(dpi));
        stamped.setDotsPerMeterY(dotsPerMetre(dpi));
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        return stamped.save(&buffer, kind, level) ? std::optional(bytes) : std::nullopt;
    };
    switch (format) {
    case Format::Bmp: return qtEncoded("BMP", -1);
    case Format::Jpeg: return qtEncoded("JPEG", quality);
    case Format::Png: return qtEncoded("PNG", -1);
    case Format::Gif: return gif(image);
    case Format::Wmf: return wmf(image, dpi);
    case Format::Emf: return emf(image, dpi);
    case Format::Eps: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace PageImageWriter
