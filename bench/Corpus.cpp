/*
 * Builds and reuses the generated PDF corpora the benchmarks read. prosePdf writes a small PDF by
 * hand, object by object, with a cross-reference table of byte offsets. ensureFiles keeps a
 * files.txt manifest per corpus and rebuilds the folder whenever the manifest is missing or lists
 * another count. ensureCorpus makes varied multi-page files in nested folders, a few of them odd
 * or encrypted, while ensureSmallFiles makes one-page notes in flat drawers. A fixed seed per
 * corpus gives the same content on each rebuild.
 */
#include "Corpus.h"
#include "Benchmark.h"

#include "pdf/PdfLibrary.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>

#include <functional>

namespace {

const char* const kWords[] = {
    "archive",  "budget",  "catalogue", "document", "engineer", "figure",  "garden",   "harbour",  "index",
    "journal",  "kernel",  "ledger",    "meadow",   "network",  "orchard", "protocol", "quarter",  "river",
    "sample",   "theory",  "uniform",   "valley",   "winter",   "yellow",  "zenith",   "analysis", "bridge",
    "climate",  "design",  "energy",    "forest",   "graphic",  "history", "island",   "justice",  "knowledge",
    "language", "machine", "nation",    "ocean",    "pattern",  "quality", "research", "science",  "texture",
    "update",   "version", "weather",   "example",  "account"};

QString sentence(QRandomGenerator& random)
{
    QStringList words;
    // Six to thirteen words, since bounded(8) yields 0 to 7.
    const int length = 6 + static_cast<int>(random.bounded(8));
    for (int i = 0; i < length; ++i)
        words << QString::fromLatin1(kWords[random.bounded(static_cast<quint32>(std::size(kWords)))]);
    // Capitalises only the first letter of the first word.
    words.first()[0] = words.first()[0].toUpper();
    return words.join(QLatin1Char(' ')) + QLatin1Char('.');
}

// What makes a corpus file odd, as files from the wild are: a crop box around a corner
// of its first page, a form field that is its own kid, words broken at line ends.
enum class Oddity { None, TinyCropBox, SelfReferencingField, HyphenatedLineEnds };

// A small PDF written directly: the standard Helvetica font, one text block per page.
QByteArray prosePdf(QRandomGenerator& random, int pages, const QString& title, Oddity oddity)
{
    QByteArray body = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    // Objects are numbered from 1 in the order written, and each one's byte offset is kept for the
    // cross-reference table.
    auto object = [&](const QByteArray& content) {
        offsets << body.size();
        body += QByteArray::number(offsets.size()) + " 0 obj\n" + content + "\nendobj\n";
    };
    const int firstPage = 4;  // 1 catalog, 2 pages, 3 font, then page and content pairs
    QByteArray kids;
    for (int p = 0; p < pages; ++p)
        kids += QByteArray::number(firstPage + 2 * p) + " 0 R ";
    // The field, when written, follows the last content stream: object 10 for three pages.
    const QByteArray field = QByteArray::number(firstPage + 2 * pages) + " 0 R";
    const bool hasField = oddity == Oddity::SelfReferencingField;
    object("<< /Type /Catalog /Pages 2 0 R" + (hasField ? " /AcroForm << /Fields [" + field + "] >>" : QByteArray())
           + " >>");
    object("<< /Type /Pages /Kids [" + kids + "] /Count " + QByteArray::number(pages) + " >>");
    object("<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>");
    for (int p = 0; p < pages; ++p) {
        QByteArray extras;
        if (p == 0 && oddity == Oddity::TinyCropBox)
            extras = " /CropBox [535 833 595 842]";
        if (p == 0 && hasField)
            extras = " /Annots [" + field + "]";
        object("<< /Type /Page /Parent 2 0 R /MediaBox [0 0 595 842]" + extras
               + " /Resources << /Font << /F1 3 0 R >> >> /Contents " + QByteArray::number(firstPage + 2 * p + 1)
               + " 0 R >>");
        QByteArray text = "BT /F1 11 Tf 14 TL 50 790 Td\n";
        for (int line = 0; line < 45; ++line) {
            const bool broken = oddity == Oddity::HyphenatedLineEnds && line % 5 == 0;
            text += "(" + QByteArray(line % 5 == 1 && oddity == Oddity::HyphenatedLineEnds ? "edge " : "")
                + sentence(random).toLatin1() + (broken ? " knowl-" : "") + ") '\n";
        }
        text += "ET";
        object("<< /Length " + QByteArray::number(text.size()) + " >>\nstream\n" + text + "\nendstream");
    }
    if (hasField)
        object("<< /FT /Tx /T (loop) /Kids [" + field + "] /Parent " + field
               + " /Type /Annot /Subtype /Widget /Rect [0 0 10 10] >>");
    // Written last, so the trailer's /Info is the final object number, offsets.size().
    object("<< /Title (" + title.toLatin1() + ") /Author (Bench Writer) /Producer (Quillery corpus) >>");
    const qsizetype xref = body.size();
    // Entry 0 is the free head of the list, hence one more entry than objects; each offset is
    // padded to ten digits for the fixed-width entries.
    body += "xref\n0 " + QByteArray::number(offsets.size() + 1) + "\n0000000000 65535 f \n";
    for (qsizetype offset : offsets)
        body += QStringLiteral("%1 00000 n \n").arg(offset, 10, 10, QLatin1Char('0')).toLatin1();
    body += "trailer << /Size " + QByteArray::number(offsets.size() + 1) + " /Root 1 0 R /Info "
        + QByteArray::number(offsets.size()) + " 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    return body;
}

// The corpus named `name` below `root`: the one kept there when it has `fileCount` files,
// else made anew by `write(i)`, which writes file i and gives its path.
Corpus ensureFiles(const QString& root, const QString& name, int fileCount,
                   const std::function<QString(const QString& folder, int i)>& write)
{
    Corpus corpus;
    corpus.folder = QDir(root).filePath(name);
    const QString manifest = QDir(corpus.folder).filePath(QStringLiteral("files.txt"));
    QFile list(manifest);
    if (list.open(QIODevice::ReadOnly)) {
        corpus.files = QString::fromUtf8(list.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // A manifest with the right count is trusted without checking the files it lists.
        if (corpus.files.size() == fileCount)
            return corpus;
        corpus.files.clear();
    }
    // Anything left from a different or broken build is removed before writing afresh.
    QDir(corpus.folder).removeRecursively();
    for (int i = 0; i < fileCount; ++i)
        corpus.files << write(corpus.folder, i);
    // The folder exists again here because write created the files below it.
    list.open(QIODevice::WriteOnly | QIODevice::Truncate);
    list.write(corpus.files.join(QLatin1Char('\n')).toUtf8());
    return corpus;
}

}  // namespace

Corpus ensureCorpus(const QString& root, int fileCount)
{
    QRandomGenerator random(2026);
    // The file count is part of the folder name, so corpora of different sizes sit side by side.
    return ensureFiles(root, QStringLiteral("corpus-v2-%1").arg(fileCount), fileCount, [&](const QString& top, int i) {
        // Three levels of folders, a few dozen files each.
        const QString folder =
            QStringLiteral("%1/shelf-%2/box-%3/tray-%4").arg(top).arg(i / 1000).arg((i / 100) % 10).arg((i / 25) % 4);
        QDir().mkpath(folder);
        const QString path = QStringLiteral("%1/document %2.pdf").arg(folder).arg(i, 5, 10, QLatin1Char('0'));
        QFile out(path);
        require(out.open(QIODevice::WriteOnly), "writing a corpus file");
        // One file in a hundred is odd.
        const Oddity oddity = i % 100 == 50 ? Oddity(1 + (i / 100) % 3) : Oddity::None;
        out.write(
            prosePdf(random, 3 + static_cast<int>(random.bounded(6)), QStringLiteral("Document %1").arg(i), oddity));
        out.close();
        // Files with i % 20 == 7 (7, 27, 47, ...) get only an owner password, while files with i %
        // 100 == 13 also need the user password to open. Those with i % 40 == 7 use AES-256 and
        // the rest RC4 128-bit: file 7 uses AES, file 27 RC4.
        if (i % 20 == 7 || i % 100 == 13) {
            PdfLibrary library;
            library.LoadFromFile(path);
            const int p = PdfLibrary::Permissions(true, false, false, false, false, true, false, true);
            require(library.Encrypt(QStringLiteral("owner"), i % 100 == 13 ? QStringLiteral("reader") : QString(),
                                    i % 40 == 7 ? PdfLibrary::Aes256 : PdfLibrary::Rc4_128, p)
                            .accepted
                        && library.SaveToFile(path).ok,
                    "encrypting a corpus file");
        }
        return path;
    });
}

Corpus ensureSmallFiles(const QString& root, int fileCount)
{
    QRandomGenerator random(2027);
    return ensureFiles(root, QStringLiteral("small-v1-%1").arg(fileCount), fileCount, [&](const QString& top, int i) {
        // A thousand notes to a drawer: note 2537 goes to drawer-2.
        const QString folder = QStringLiteral("%1/drawer-%2").arg(top).arg(i / 1000);
        QDir().mkpath(folder);
        const QString path = QStringLiteral("%1/note %2.pdf").arg(folder).arg(i, 5, 10, QLatin1Char('0'));
        QFile out(path);
        require(out.open(QIODevice::WriteOnly), "writing a small file");
        out.write(prosePdf(random, 1, QStringLiteral("Note %1").arg(i), Oddity::None));
        return path;
    });
}
