#pragma once

#include <QByteArray>
#include <QImage>

#include <optional>

// Encodes a rendered page in the formats the conversion offers.
namespace PageImageWriter {

enum class Format { Bmp = 0, Jpeg = 1, Wmf = 2, Emf = 3, Eps = 4, Png = 5, Gif = 6 };

// BMP, JPEG (at `quality`), PNG, GIF, WMF and EMF; EPS comes from the renderer, which has
// the page itself. Nothing when the image cannot be encoded.
std::optional<QByteArray> encode(const QImage& image, Format format, int dpi, int quality);

// GIF with giflib: Qt reads GIF but cannot write it. Colours are reduced to 256.
std::optional<QByteArray> gif(const QImage& image);
// A Windows metafile holding the image as one device-independent bitmap. EMF uses
// 0.01 mm frame units; WMF is written with the placeable header, one unit per pixel.
QByteArray emf(const QImage& image, int dpi);
QByteArray wmf(const QImage& image, int dpi);

}  // namespace PageImageWriter
