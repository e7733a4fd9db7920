#pragma once

#include <QImage>
#include <QString>

// Writes a rendered page in the formats the conversion offers.
namespace PageImageWriter {

enum class Format { Bmp = 0, Jpeg = 1, Wmf = 2, Emf = 3, Eps = 4, Png = 5, Gif = 6 };

// BMP, JPEG (at `quality`), PNG, GIF, WMF and EMF; EPS is written by the renderer from
// the page itself. False when the file could not be written.
bool write(const QImage& image, Format format, int dpi, int quality, const QString& path);

// GIF with giflib: Qt reads GIF but cannot write it. Colours are reduced to 256.
bool writeGif(const QImage& image, const QString& path);
// A Windows metafile holding the image as one device-independent bitmap. EMF uses
// 0.01 mm frame units; WMF is written with the placeable header, one unit per pixel.
bool writeEmf(const QImage& image, int dpi, const QString& path);
bool writeWmf(const QImage& image, int dpi, const QString& path);

}  // namespace PageImageWriter
