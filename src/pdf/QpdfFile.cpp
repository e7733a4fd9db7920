#include "QpdfFile.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>
#include <qpdf/QPDFWriter.hh>

#include <cstring>
#include <stdexcept>

namespace QpdfFile {

namespace {

std::shared_ptr<QPDF> newPdf()
{
    auto pdf = std::make_shared<QPDF>();
    pdf->setSuppressWarnings(true);
    return pdf;
}

bool isDelimiter(char c)
{
    return std::strchr(" \t\r\n\f/<[(0123456789", c) != nullptr;
}

void requireHeader(const QString& path)
{
    if (!hasPdfHeader(path))
        throw std::runtime_error("not a PDF file: " + path.toStdString());
}

// A file's bytes for qpdf: a small file read whole (one read costs less than mapping and
// unmapping it), a larger one through a private mapping whose pages are read as needed.
// Changes stay in memory either way. It lives as long as the QPDF object reading it.
struct MappedFile {
    static constexpr qint64 readWholeBytes = qint64{1024} * 1024;

    QFile file;
    QByteArray copy;
    uchar* data = nullptr;
    qint64 size = 0;
    std::unique_ptr<Buffer> buffer;  // over the bytes, which it does not own

    explicit MappedFile(const QString& path) : file(path)
    {
        if (!file.open(QIODevice::ReadOnly) || (size = file.size()) <= 0)
            throw std::runtime_error("cannot read " + path.toStdString());
        if (size <= readWholeBytes) {
            copy = file.readAll();
            size = copy.size();
            data = reinterpret_cast<uchar*>(copy.data());
        } else {
            data = file.map(0, size, QFileDevice::MapPrivateOption);
        }
        if (!data || size <= 0)
            throw std::runtime_error("cannot read " + path.toStdString());
        buffer = std::make_unique<Buffer>(data, static_cast<size_t>(size));
    }
};

// Keeps the mapping alive beside the QPDF object that reads it.
struct MappedPdf {
    std::shared_ptr<MappedFile> mapping;
    QPDF pdf;
};

}  // namespace

bool hasPdfHeader(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.read(1024).contains("%PDF-");
}

std::shared_ptr<QPDF> open(const QString& path, const std::string& password)
{
    requireHeader(path);
    auto pdf = newPdf();
    pdf->processFile(QFile::encodeName(path).constData(), password.c_str());
    return pdf;
}

namespace {

// Reads the file through a private mapping: far fewer system calls than reading it in
// small pieces. With `hideEncryption` the trailer's /Encrypt key is renamed (same length,
// so every offset stays right): qpdf then reads the structure as if the file were not
// encrypted. Only the pages touched are copied, privately.
std::shared_ptr<QPDF> openMapped(const QString& path, const std::string& password, bool hideEncryption)
{
    requireHeader(path);
    auto owner = std::make_shared<MappedPdf>();
    owner->mapping = std::make_shared<MappedFile>(path);
    if (hideEncryption) {
        char* bytes = reinterpret_cast<char*>(owner->mapping->data);
        const qint64 size = owner->mapping->size;
        static const char key[] = "/Encrypt";
        const qint64 keyLength = static_cast<qint64>(sizeof key) - 1;
        for (char* at = bytes; at + keyLength < bytes + size;) {
            at = static_cast<char*>(std::memchr(at, '/', static_cast<size_t>(bytes + size - keyLength - at)));
            if (!at)
                break;
            if (std::memcmp(at, key, static_cast<size_t>(keyLength)) == 0 && isDelimiter(at[keyLength]))
                at[1] = 'X';
            ++at;
        }
    }
    QPDF& pdf = owner->pdf;
    pdf.setSuppressWarnings(true);
    pdf.processInputSource(std::make_shared<BufferInputSource>(path.toStdString(), owner->mapping->buffer.get(), false),
                           password.c_str());
    return std::shared_ptr<QPDF>(owner, &owner->pdf);
}

}  // namespace

std::shared_ptr<QPDF> openStructure(const QString& path)
{
    return openMapped(path, "", true);
}

Opened openForReading(const QString& path, const std::string& password)
{
    if (!password.empty()) {
        try {
            return {openMapped(path, password, false), false, false};
        } catch (const std::exception& error) {
            const auto* qpdfError = dynamic_cast<const QPDFExc*>(&error);
            if (!isPasswordError(error) && !(qpdfError && qpdfError->getErrorCode() == qpdf_e_unsupported))
                throw;
        }
    }
    try {
        return {openMapped(path, "", false), false, true};
    } catch (const std::exception& error) {
        if (isPasswordError(error))
            return {openStructure(path), true, false};
        // A security handler qpdf does not know still makes an encrypted file, locked
        // to us; any other failure stands.
        const auto* qpdfError = dynamic_cast<const QPDFExc*>(&error);
        if (!qpdfError || qpdfError->getErrorCode() != qpdf_e_unsupported)
            throw;
        std::shared_ptr<QPDF> structure = openStructure(path);
        if (!structure->getTrailer().hasKey("/Xncrypt"))
            throw;
        return {structure, true, false};
    }
}

bool isPasswordError(const std::exception& error)
{
    const auto* qpdfError = dynamic_cast<const QPDFExc*>(&error);
    return qpdfError && qpdfError->getErrorCode() == qpdf_e_password;
}

int pageCount(QPDF& pdf)
{
    return static_cast<int>(QPDFPageDocumentHelper(pdf).getAllPages().size());
}

std::string uncropped(const QString& path, const std::string& password)
{
    const std::shared_ptr<QPDF> pdf = open(path, password);
    QPDFPageDocumentHelper pages(*pdf);
    pages.pushInheritedAttributesToPage();
    for (QPDFPageObjectHelper& page : pages.getAllPages())
        page.getObjectHandle().removeKey("/CropBox");
    QPDFWriter writer(*pdf);
    writer.setOutputMemory();
    writer.setPreserveEncryption(false);
    writer.write();
    const std::shared_ptr<Buffer> buffer = writer.getBufferSharedPointer();
    return {reinterpret_cast<const char*>(buffer->getBuffer()), buffer->getSize()};
}

QString version(QPDF& pdf)
{
    const std::string header = pdf.getPDFVersion();
    QPDFObjectHandle catalog = pdf.getRoot().getKeyIfDict("/Version");
    const std::string named = catalog.isName() ? catalog.getName().substr(1) : std::string();
    // Versions are "major.minor" with one-digit parts, so text order is version order.
    return QString::fromStdString(named.size() == 3 && named[1] == '.' && named > header ? named : header);
}

}  // namespace QpdfFile
