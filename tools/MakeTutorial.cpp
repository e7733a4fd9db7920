// Writes the tutorial PDF from its HTML source at build time: make-tutorial IN.html OUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPdfWriter>
#include <QTextDocument>

int main(int argc, char* argv[])
{
    // The offscreen platform lets the tool run on build machines without a display, and it must be
    // set before QGuiApplication is made.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QGuiApplication::arguments();
    // Exit codes: 2 for a wrong argument count, 1 for an unreadable input, 0 after printing.
    if (args.size() != 3)
        return 2;
    QFile source(args.at(1));
    if (!source.open(QIODevice::ReadOnly))
        return 1;
    QTextDocument document;
    document.setHtml(QString::fromUtf8(source.readAll()));
    QPdfWriter writer(args.at(2));
    writer.setTitle(QStringLiteral("Quillery Tutorial"));
    writer.setCreator(QStringLiteral("Quillery"));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(18, 18, 18, 18), QPageLayout::Millimeter);
    document.print(&writer);
    return 0;
}
