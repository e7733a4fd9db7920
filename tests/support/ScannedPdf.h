#pragma once

#include <QString>
#include <QStringList>

// A PDF as a scanner makes it: each page one picture of its text (A4, the text set in
// 12 pt DejaVu Sans at `dpi`, the page turned by `degrees`), with no text layer.
QString ScannedPdf(const QString& path, const QStringList& pages, int dpi, double degrees = 0);
