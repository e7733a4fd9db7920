/*
 * Keeps loaded PDF documents in a map keyed by increasing ids, with one selected id that every
 * operation reaches through selected(). Load and SetPassword open files with qpdf. Merging and
 * information edits change the in-memory QPDF object and set changed, while Unencrypt, Encrypt and
 * CompressContent only record requests. SaveToFile applies those requests to a QPDFWriter, streams
 * its output through Pl_Device into WriteWholeFile, and reopens the result to compare page counts.
 * qpdf calls sit inside try blocks, so their exceptions turn into the operation's failure value.
 */
#include "PdfLibrary.h"

#include "PdfSecurity.h"
#include "QpdfFile.h"

#include "FileFacts.h"

#include <QFileInfo>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <optional>
#include <stdexcept>

namespace {

// Hands qpdf's output to a Qt device. The first failed write stops qpdf; what its
// pipelines still push out while they unwind is dropped, never thrown a second time.
class Pl_Device : public Pipeline {
public:
    // The null next stage makes this the end of qpdf's output chain.
    explicit Pl_Device(QIODevice& device) : Pipeline("Qt device", nullptr), device_(device) {}
    void write(unsigned char const* data, size_t length) override
    {
        if (failed_)
            return;
        // A short write counts as a failure: the device must take the whole chunk. The exception
        // carries the device's own error text out through qpdf's writer.
        if (device_.write(reinterpret_cast<const char*>(data), static_cast<qint64>(length))
            != static_cast<qint64>(length)) {
            failed_ = true;
            throw std::runtime_error(device_.errorString().toStdString());
        }
    }
    // Nothing is buffered here, so finishing has nothing to flush.
    void finish() override {}

private:
    QIODevice& device_;
    bool failed_ = false;
};

// Indexed by InfoKey, from Author at 1 to Producer at 6. Slot 0 is Version, which GetInformation
// reads through QpdfFile::version, so it has no dictionary key.
const char* const kInfoKeys[] = {nullptr, "/Author", "/Title", "/Subject", "/Keywords", "/Creator", "/Producer"};

// Recorded by Encrypt and applied only when SaveToFile builds its writer.
struct EncryptionRequest {
    std::string owner, user;
    int strength;
    int permissions;
};

// Bits are numbered from 1, as in PDF permission flags: bit(p, 3) shifts right by 2 and tests the
// lowest bit. The cast to unsigned means a negative value, one with its high reserved bits set,
// shifts in zeros.
bool bit(int permissions, int number)
{
    return (static_cast<unsigned>(permissions) >> (number - 1)) & 1u;
}

void applyEncryption(QPDFWriter& writer, const EncryptionRequest& e)
{
    const int p = e.permissions;
    const char* user = e.user.c_str();
    const char* owner = e.owner.c_str();
    // If bit 3 is clear, printing is none. Bit 3 with bit 12 gives full printing, and bit 3 alone
    // gives low. For example, 0xFFFFF0C4 has bit 3 but not bit 12, so it gives low.
    const qpdf_r3_print_e print = !bit(p, 3) ? qpdf_r3p_none : bit(p, 12) ? qpdf_r3p_full : qpdf_r3p_low;
    // Each strength picks a qpdf revision: R2 takes only bits 3 to 6, while R3, R4 and R6 take
    // accessibility (10), extraction (5), assembly (11), annotation (6), form filling (9),
    // modification (4) and the print level. Encrypt limits the default branch to Aes256.
    switch (e.strength) {
    case PdfLibrary::Rc4_40:
        writer.setR2EncryptionParametersInsecure(user, owner, bit(p, 3), bit(p, 4), bit(p, 5), bit(p, 6));
        break;
    case PdfLibrary::Rc4_128:
        writer.setR3EncryptionParametersInsecure(user, owner, bit(p, 10), bit(p, 5), bit(p, 11), bit(p, 6), bit(p, 9),
                                                 bit(p, 4), print);
        break;
    case PdfLibrary::Aes128:
        // The two trues ask qpdf to encrypt metadata and to use AES.
        writer.setR4EncryptionParametersInsecure(user, owner, bit(p, 10), bit(p, 5), bit(p, 11), bit(p, 6), bit(p, 9),
                                                 bit(p, 4), print, true, true);
        break;
    default:
        writer.setR6EncryptionParameters(user, owner, bit(p, 10), bit(p, 5), bit(p, 11), bit(p, 6), bit(p, 9),
                                         bit(p, 4), print, true);
    }
}

}  // namespace

// One loaded file plus the edits and save requests pending for it.
struct PdfLibrary::Document {
    std::shared_ptr<QPDF> pdf;
    QString path;
    QString password;      // kept in memory only, to render and reopen
    bool locked = false;   // structure only: the password is not known yet
    bool changed = false;  // pages or information differ from the file
    bool unencrypt = false;
    bool compress = false;
    std::optional<EncryptionRequest> encryption;
    // Holds each source's QPDF as long as the target lives, even after RemoveDocument drops the
    // source's own entry.
    std::vector<std::shared_ptr<QPDF>> merged;  // sources whose pages were appended
    // The 1-based page that SelectPage sets and pageSize reads.
    int page = 1;
    // Mutable so that the const SecurityInfo can fill this cache on first use. SetPassword clears
    // it.
    mutable std::optional<PdfSecurity> security;
};

PdfLibrary::PdfLibrary() = default;
PdfLibrary::~PdfLibrary() = default;

// Null when no document has the selected id, as with 0 before any load or after the last removal.
PdfLibrary::Document* PdfLibrary::selected() const
{
    const auto it = documents_.find(selected_);
    return it == documents_.end() ? nullptr : it->second.get();
}

PdfLibrary::LoadResult PdfLibrary::Load(const QString& fileName)
{
    // Only a regular file is tried, so a directory or an absent path gives Missing before qpdf
    // runs.
    if (!QFileInfo(fileName).isFile())
        return {LoadResult::Missing, 0, QStringLiteral("no such file")};
    auto document = std::make_unique<Document>();
    document->path = fileName;
    LoadResult result{LoadResult::Ok, 0, {}};
    try {
        QpdfFile::Opened opened = QpdfFile::openForReading(fileName, {});
        document->pdf = std::move(opened.pdf);
        document->locked = opened.locked;
        if (opened.locked)
            result.status = LoadResult::NeedsPassword;
    } catch (const std::exception& error) {
        // A file qpdf cannot open gets no id, and nextId_ does not advance.
        return {LoadResult::Damaged, 0, QString::fromStdString(error.what())};
    }
    // Ids start at 1 and only increase, so 0 can stand for no document.
    result.document = nextId_++;
    documents_[result.document] = std::move(document);
    selected_ = result.document;
    return result;
}

PdfLibrary::PasswordMatch PdfLibrary::SetPassword(const QString& password)
{
    Document* d = selected();
    if (!d)
        return PasswordMatch::None;
    try {
        // A wrong password throws here, before any assignment, so the document keeps its previous
        // QPDF, password and locked state.
        std::shared_ptr<QPDF> opened = QpdfFile::open(d->path, password.toStdString());
        d->pdf = opened;
        d->password = password;
        d->locked = false;
        // Security codes read with the old password are dropped.
        d->security.reset();
        if (!opened->isEncrypted())
            return PasswordMatch::User;
        if (opened->ownerPasswordMatched())
            return PasswordMatch::Owner;
        return opened->userPasswordMatched() ? PasswordMatch::User : PasswordMatch::None;
    } catch (const std::exception&) {
        return PasswordMatch::None;
    }
}

bool PdfLibrary::Encrypted() const
{
    const Document* d = selected();
    if (!d)
        return false;
    try {
        // A locked document counts as encrypted. An exception from qpdf gives false.
        return d->locked || d->pdf->isEncrypted();
    } catch (const std::exception&) {
        return false;
    }
}

bool PdfLibrary::Unencrypt()
{
    Document* d = selected();
    if (!d || d->locked)
        return false;
    // Unencrypt and Encrypt clear each other's request, so whichever was called last decides the
    // save.
    d->unencrypt = true;
    d->encryption.reset();
    return true;
}

int PdfLibrary::Permissions(bool canPrint, bool canCopy, bool canChange, bool canAddNotes, bool canFillFields,
                            bool canCopyAccess, bool canAssemble, bool canPrintFull)
{
    // Bits 1-2 must be clear, the reserved ones set.
    unsigned p = 0xFFFFF0C0u;
    const std::pair<bool, int> flags[] = {{canPrint, 3},     {canChange, 4},     {canCopy, 5},
                                          {canAddNotes, 6},  {canFillFields, 9}, {canCopyAccess, 10},
                                          {canAssemble, 11}, {canPrintFull, 12}};
    // Example: with only canPrint and canCopy, 0xFFFFF0C0 | 0x4 | 0x10 gives 0xFFFFF0D4, which is
    // negative as an int.
    for (const auto& [allowed, number] : flags)
        if (allowed)
            p |= 1u << (number - 1);
    return static_cast<int>(p);
}

PdfLibrary::EncryptResult PdfLibrary::Encrypt(const QString& owner, const QString& user, int strength, int permissions)
{
    Document* d = selected();
    // Strengths outside 0 to 3 are refused, as is a document still locked.
    if (!d || d->locked || strength < Rc4_40 || strength > Aes256)
        return {false, 0};
    // AES encryption always allows accessibility: PDF readers must be able to read the
    // text aloud whatever the other permissions say.
    if (strength >= Aes128)
        permissions |= 1 << (10 - 1);
    // Nothing is written yet; SaveToFile applies this request.
    d->encryption = EncryptionRequest{owner.toStdString(), user.toStdString(), strength, permissions};
    d->unencrypt = false;
    return {true, permissions};
}

FileWritten PdfLibrary::SaveToFile(const QString& fileName)
{
    Document* d = selected();
    if (!d || d->locked)
        return {false, QStringLiteral("the document is not open")};
    // A file nobody may write stays as it is, even for the administrator.
    if (FileFacts::isReadOnly(fileName))
        return {false, QStringLiteral("the file is read-only")};
    // Counted before writing, so the read-back check compares the new file against the document in
    // memory, merged pages included.
    const int pages = PageCount();
    // The new file goes beside the old one and replaces it at the end: the loaded file may
    // be the target, and qpdf reads it while writing.
    const auto produce = [d](QIODevice& target) {
        Pl_Device out(target);
        QPDFWriter writer(*d->pdf);
        writer.setOutputPipeline(&out);
        // Turns off qpdf's default of keeping the input's encryption.
        if (d->unencrypt)
            writer.setPreserveEncryption(false);
        if (d->encryption)
            applyEncryption(writer, *d->encryption);
        // Compression recompresses flate streams, decodes generalized filters and packs objects
        // into object streams.
        if (d->compress) {
            writer.setCompressStreams(true);
            writer.setRecompressFlate(true);
            writer.setDecodeLevel(qpdf_dl_generalized);
            writer.setObjectStreamMode(qpdf_o_generate);
            // Decoding streams makes qpdf drop the file's encryption unless it is copied.
            if (!d->unencrypt && !d->encryption && d->pdf->isEncrypted())
                writer.copyEncryptionParameters(*d->pdf);
        }
        writer.write();
    };
    // What was written must read back as a PDF with every page, opened as the person will
    // open it.
    const std::string password = d->encryption ? d->encryption->owner
        : d->unencrypt                         ? std::string()
                                               : d->password.toStdString();
    // The check reopens the file with the new owner password when encrypting, with no password
    // when encryption was removed, and otherwise with the password the document was opened with.
    // Any exception or page-count mismatch gives the failure text; nullopt means the file passed.
    const auto check = [pages, password](const QString& written) -> std::optional<QString> {
        try {
            if (QpdfFile::pageCount(*QpdfFile::openForReading(written, password).pdf) == pages)
                return std::nullopt;
        } catch (const std::exception&) {
        }
        return QStringLiteral("the new file did not read back whole");
    };
    // The check captures the page count and password by value.
    return WriteWholeFile(fileName, produce, check);
}

bool PdfLibrary::CompressContent()
{
    Document* d = selected();
    if (!d || d->locked)
        return false;
    // Only a flag, applied when SaveToFile builds its writer.
    d->compress = true;
    return true;
}

bool PdfLibrary::SelectDocument(int documentId)
{
    // An unknown id leaves the selection as it was.
    if (!documents_.count(documentId))
        return false;
    selected_ = documentId;
    return true;
}

bool PdfLibrary::MergeDocument(int documentId)
{
    Document* target = selected();
    const auto source = documents_.find(documentId);
    // A document cannot merge into itself, and neither side may be locked.
    if (!target || target->locked || source == documents_.end() || source->second->locked || documentId == selected_)
        return false;
    QPDFPageDocumentHelper into(*target->pdf);
    size_t before = 0;
    try {
        // The page count before appending marks where a rollback must stop.
        before = into.getAllPages().size();
        for (QPDFPageObjectHelper& page : QPDFPageDocumentHelper(*source->second->pdf).getAllPages())
            into.addPage(page, false);
        target->merged.push_back(source->second->pdf);
        target->changed = true;
        return true;
    } catch (const std::exception&) {
        // A source that fails half way leaves none of its pages behind.
        try {
            std::vector<QPDFPageObjectHelper> pages = into.getAllPages();
            // Removes pages from the last back to index before. For example, with 10 pages before
            // and 4 of 6 added, pages 14, 13, 12 and 11 go.
            for (size_t i = pages.size(); i > before; --i)
                into.removePage(pages[i - 1]);
        } catch (const std::exception&) {
            target->locked = true;  // neither merged nor as it was: it is never saved
        }
        return false;
    }
}

bool PdfLibrary::RemoveDocument(int documentId)
{
    if (!documents_.erase(documentId))
        return false;
    // Removing the selected document selects the lowest id left, or 0 when none is left.
    if (selected_ == documentId)
        selected_ = documents_.empty() ? 0 : documents_.begin()->first;
    return true;
}

int PdfLibrary::PageCount() const
{
    const Document* d = selected();
    try {
        // A qpdf exception counts as zero pages.
        return d ? QpdfFile::pageCount(*d->pdf) : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

QString PdfLibrary::GetInformation(int key) const
{
    const Document* d = selected();
    // Keys outside 0 to 6 give an empty text.
    if (!d || key < Version || key > Producer)
        return {};
    try {
        // The version is answered even for a locked document; the other keys only once it is open.
        if (key == Version)
            return QpdfFile::version(*d->pdf);
        if (d->locked)
            return {};
        // getKeyIfDict gives a null handle when /Info is missing or not a dictionary, and any
        // non-string value gives an empty text.
        QPDFObjectHandle value = d->pdf->getTrailer().getKey("/Info").getKeyIfDict(kInfoKeys[key]);
        return value.isString() ? QString::fromStdString(value.getUTF8Value()) : QString();
    } catch (const std::exception&) {
        return {};
    }
}

bool PdfLibrary::SetInformation(int key, const QString& value)
{
    Document* d = selected();
    // Version cannot be set, because settable keys start at Author.
    if (!d || d->locked || key < Author || key > Producer)
        return false;
    try {
        QPDFObjectHandle trailer = d->pdf->getTrailer();
        QPDFObjectHandle info = trailer.getKey("/Info");
        // A missing or non-dictionary /Info is replaced by a new indirect dictionary linked from
        // the trailer.
        if (!info.isDictionary()) {
            info = d->pdf->makeIndirectObject(QPDFObjectHandle::newDictionary());
            trailer.replaceKey("/Info", info);
        }
        info.replaceKey(kInfoKeys[key], QPDFObjectHandle::newUnicodeString(value.toStdString()));
        d->changed = true;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

int PdfLibrary::SecurityInfo(int item) const
{
    const Document* d = selected();
    if (!d)
        return 0;
    try {
        // Read once per password from the file on disk, so in-memory edits do not affect the
        // codes.
        if (!d->security)
            d->security = PdfSecurity::read(d->path, d->password);
        return d->security->code(item);
    } catch (const std::exception&) {
        return 0;
    }
}

bool PdfLibrary::SelectPage(int pageNumber)
{
    Document* d = selected();
    // Valid pages are 1 to PageCount(), so a document with no pages accepts none.
    if (!d || pageNumber < 1 || pageNumber > PageCount())
        return false;
    d->page = pageNumber;
    return true;
}

double PdfLibrary::pageSize(bool width) const
{
    const Document* d = selected();
    if (!d)
        return 0;
    try {
        std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(*d->pdf).getAllPages();
        // A stored page outside the current page list gives 0.
        if (d->page < 1 || d->page > static_cast<int>(pages.size()))
            return 0;
        const QPDFObjectHandle::Rectangle box =
            pages[static_cast<size_t>(d->page - 1)].getMediaBox().getArrayAsRectangle();
        // The MediaBox width or height in points. For example, 612 points gives 215.9 in
        // millimetres or 8.5 in inches.
        const double points = width ? box.urx - box.llx : box.ury - box.lly;
        // Any unit value other than 1 or 2 is treated as points.
        switch (units_) {
        case 1: return points / 72.0 * 25.4;
        case 2: return points / 72.0;
        default: return points;
        }
    } catch (const std::exception&) {
        return 0;
    }
}

double PdfLibrary::PageWidth() const
{
    return pageSize(true);
}

double PdfLibrary::PageHeight() const
{
    return pageSize(false);
}

std::optional<PdfLibrary::Drawable> PdfLibrary::drawable() const
{
    const Document* d = selected();
    if (!d || d->locked)
        return std::nullopt;
    if (!d->changed) {
        // A password made only of blanks counts as none, so an empty secret is passed.
        const QByteArray secret = d->password.trimmed().isEmpty() ? QByteArray() : d->password.toUtf8();
        return Drawable{{}, d->path, secret};
    }
    // What is in memory, written out unencrypted.
    try {
        // The edited document is written to memory without encryption, so the renderer needs no
        // password.
        QPDFWriter writer(*d->pdf);
        writer.setOutputMemory();
        writer.setPreserveEncryption(false);
        writer.write();
        const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
        return Drawable{
            QByteArray(reinterpret_cast<const char*>(buffer->getBuffer()), static_cast<qsizetype>(buffer->getSize())),
            {},
            {}};
    } catch (const std::exception&) {
        // A failed write leaves nothing to draw.
        return std::nullopt;
    }
}
