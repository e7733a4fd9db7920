/*
 * Draws each page of text into a grayscale image and places that image as the sole content of an
 * A4 PDF page, giving a file with no text layer.
 */
#include "ScannedPdf.h"

#include <QImage>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace {

QImage scanOf(const QString& text, const QSize& pixels, int dpi, double degrees)
{
    QImage page(pixels, QImage::Format_Grayscale8);
    page.fill(Qt::white);
    QPainter painter(&page);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    // Translating to the centre, rotating and translating back turns the text about the page
    // centre rather than its corner.
    painter.translate(pixels.width() / 2.0, pixels.height() / 2.0);
    painter.rotate(degrees);
    painter.translate(-pixels.width() / 2.0, -pixels.height() / 2.0);
    QFont font(QStringLiteral("DejaVu Sans"));
    // Integer arithmetic scales 12 points to pixels: 300 dpi gives 50 px, and 200 dpi gives 33.
    font.setPixelSize(12 * dpi / 72);
    painter.setFont(font);
    const int margin = dpi;  // an inch
    painter.drawText(QRect(margin, margin, pixels.width() - 2 * margin, pixels.height() - 2 * margin), Qt::TextWordWrap,
                     text);
    return page;
}

}  // namespace

QString ScannedPdf(const QString& path, const QStringList& pages, int dpi, double degrees)
{
    QPdfWriter writer(path);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins({});
    writer.setResolution(dpi);
    QPainter painter(&writer);
    // With zero margins and the resolution set to dpi, the writer's size is the whole page in
    // pixels at that dpi, so image and page match one to one.
    const QSize pixels(writer.width(), writer.height());
    for (qsizetype i = 0; i < pages.size(); ++i) {
        if (i > 0)
            writer.newPage();
        painter.drawImage(QRect(QPoint(0, 0), pixels), scanOf(pages.at(i), pixels, dpi, degrees));
    }
    return path;
}
