#include "QpdfFile.h"

#include <QFile>

#include <qpdf/Buffer.hh>
#include <qpdf/BufferInputSource.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFExc.hh>

#include <cstring>

namespace QpdfFile {

namespace {

// Larger files are not read whole just to learn their structure.
constexpr qint64 kStructureReadLimit = 512LL * 1024 * 1024;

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

}  // namespace

std::shared_ptr<QPDF> open(const QString& path, const std::string& password)
{
    auto pdf = newPdf();
    pdf->processFile(QFile::encodeName(path).constData(), password.c_str());
    return pdf;
}

std::shared_ptr<QPDF> openStructure(const QString& path)
{
    QFile file(path);
    if (file.size() > kStructureReadLimit || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read the structure of " + path.toStdString());
    QByteArray data = file.readAll();
    // Renaming the trailer's /Encrypt key (same length, so every offset stays right)
    // lets qpdf read the file as if it were not encrypted.
    for (qsizetype at = data.indexOf("/Encrypt"); at >= 0; at = data.indexOf("/Encrypt", at + 8)) {
        if (at + 8 < data.size() && isDelimiter(data.at(at + 8)))
            data[at + 1] = 'X';
    }
    auto buffer = new Buffer(static_cast<size_t>(data.size()));
    std::memcpy(buffer->getBuffer(), data.constData(), static_cast<size_t>(data.size()));
    auto pdf = newPdf();
    pdf->processInputSource(std::make_shared<BufferInputSource>(path.toStdString(), buffer, true));
    return pdf;
}

bool isPasswordError(const std::exception& error)
{
    const auto* qpdfError = dynamic_cast<const QPDFExc*>(&error);
    return qpdfError && qpdfError->getErrorCode() == qpdf_e_password;
}

int pageCount(QPDF& pdf)
{
    QPDFObjectHandle pages = pdf.getRoot().getKey("/Pages");
    QPDFObjectHandle count = pages.isDictionary() ? pages.getKey("/Count") : QPDFObjectHandle::newNull();
    return count.isInteger() ? std::max(0, count.getIntValueAsInt()) : 0;
}

}  // namespace QpdfFile
