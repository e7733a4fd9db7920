/*
 * Works out a PDF file's encryption facts with qpdf and turns them into the numeric security codes
 * the library answers with. read tries the empty password first, then the given one, and falls
 * back to the bare structure, where the encryption dictionary sits under /Xncrypt. Each path fills
 * the same struct through methodOf and keyBitsOf, and code maps the stored revision, permission
 * bits and method to item codes.
 */
#include "PdfSecurity.h"

#include "QpdfFile.h"

#include <qpdf/QPDF.hh>

namespace {

// Permission bits are numbered from 1, as in the /P value, so number 3 tests the value 4. A
// permissions value of -1 has every bit set.
bool bit(int permissions, int number)
{
    return (static_cast<unsigned>(permissions) >> (number - 1)) & 1u;
}

PdfSecurity::Method methodOf(int v, int keyBits, QPDF::encryption_method_e streams)
{
    if (v >= 5 || streams == QPDF::e_aesv3)
        return PdfSecurity::Method::Aes256;
    if (streams == QPDF::e_aes)
        return PdfSecurity::Method::Aes128;
    if (v <= 1 || keyBits <= 40)
        return PdfSecurity::Method::Rc4_40;
    return PdfSecurity::Method::Rc4_128;
}

// The key length in bits: /Length when given; else 128 for crypt filters (V4 and up,
// whose AES kinds say their own length) and the default 40 for V1 and V2.
int keyBitsOf(QPDFObjectHandle encrypt)
{
    QPDFObjectHandle length = encrypt.getKey("/Length");
    if (length.isInteger())
        return length.getIntValueAsInt();
    QPDFObjectHandle v = encrypt.getKey("/V");
    return v.isInteger() && v.getIntValueAsInt() >= 4 ? 128 : 40;
}

// From the encryption dictionary alone, for files whose password is not known.
void readDictionary(PdfSecurity& security, QPDFObjectHandle encrypt)
{
    auto integer = [&](const char* key, int fallback) {
        QPDFObjectHandle value = encrypt.getKey(key);
        return value.isInteger() ? value.getIntValueAsInt() : fallback;
    };
    // Missing or non-integer entries take defaults: V 0, R 2, and P -1, which allows everything.
    const int v = integer("/V", 0);
    security.revision = integer("/R", 2);
    security.permissions = integer("/P", -1);
    QPDF::encryption_method_e streams = QPDF::e_rc4;
    if (v >= 4) {
        // With crypt filters (V 4 and up), the stream method comes from the /CFM of the filter
        // that /StmF names, or /StdCF when /StmF is absent. Any /CFM other than /AESV3 or /AESV2
        // counts as RC4.
        const std::string filter = encrypt.getKey("/StmF").isName() ? encrypt.getKey("/StmF").getName() : "/StdCF";
        QPDFObjectHandle cf = encrypt.getKey("/CF").getKeyIfDict(filter);
        const std::string cfm = cf.isDictionary() && cf.getKey("/CFM").isName() ? cf.getKey("/CFM").getName() : "";
        streams = cfm == "/AESV3" ? QPDF::e_aesv3 : cfm == "/AESV2" ? QPDF::e_aes : QPDF::e_rc4;
    }
    security.method = methodOf(v, keyBitsOf(encrypt), streams);
}

}  // namespace

int PdfSecurity::code(int item) const
{
    // An unencrypted file answers as if every permission were set under revision 3.
    const int p = encrypted ? permissions : -1;
    const int r = encrypted ? revision : 3;
    auto allowed = [&](int number) { return bit(p, number) ? 6 : 5; };
    switch (item) {
    case 0: return encrypted ? 1 : 0;
    case 1: return userPasswordSet ? 3 : 0;
    case 2: return ownerPasswordSet ? 3 : 0;
    // Printing: with bit 3 clear it is not allowed (5). From revision 3, with bit 12 clear, it is
    // allowed but not fully (6); otherwise it is fully allowed (4).
    case 3:
        if (!bit(p, 3))
            return 5;
        return r >= 3 && !bit(p, 12) ? 6 : 4;
    case 4: return allowed(4);
    case 5: return allowed(5);
    case 6: return allowed(6);
    // Revision 3 and up have their own bits 9 to 11 for these items; older files reuse bits 6, 5
    // and 4.
    case 7: return allowed(r >= 3 ? 9 : 6);
    case 8: return allowed(r >= 3 ? 10 : 5);
    case 9: return allowed(r >= 3 ? 11 : 4);
    case 10:
        switch (encrypted ? method : Method::None) {
        case Method::Rc4_40: return 7;
        case Method::Rc4_128: return 8;
        case Method::Aes128: return 9;
        case Method::Aes256: return 10;
        case Method::None: return 0;
        }
        return 0;
    default: return 0;
    }
}

PdfSecurity PdfSecurity::read(const QString& path, const QString& password)
{
    PdfSecurity security;
    std::shared_ptr<QPDF> withEmpty;
    try {
        withEmpty = QpdfFile::open(path, "");
    } catch (const std::exception& error) {
        // Only a refused password is expected here; any other failure propagates to the caller.
        if (!QpdfFile::isPasswordError(error))
            throw;
    }
    if (withEmpty)
        return ofOpenWithoutPassword(*withEmpty);
    std::shared_ptr<QPDF> opened;
    if (!password.trimmed().isEmpty()) {
        try {
            opened = QpdfFile::open(path, password.toStdString());
        } catch (const std::exception&) {
        }
    }
    // A wrong password throws above and is swallowed, so the file is then reported from its
    // structure as locked.
    if (!opened)
        return ofLocked(*QpdfFile::openStructure(path));
    // Only a password opens it: both passwords are set.
    security.encrypted = true;
    security.userPasswordSet = true;
    security.ownerPasswordSet = true;
    int r = 0, p = 0, v = 0;
    QPDF::encryption_method_e streams = QPDF::e_none, strings = QPDF::e_none, files = QPDF::e_none;
    opened->isEncrypted(r, p, v, streams, strings, files);
    security.revision = r;
    security.permissions = p;
    security.method = methodOf(v, keyBitsOf(opened->getTrailer().getKey("/Encrypt")), streams);
    return security;
}

PdfSecurity PdfSecurity::ofOpenWithoutPassword(QPDF& pdf)
{
    PdfSecurity security;
    int r = 0, p = 0, v = 0;
    QPDF::encryption_method_e streams = QPDF::e_none, strings = QPDF::e_none, files = QPDF::e_none;
    security.encrypted = pdf.isEncrypted(r, p, v, streams, strings, files);
    if (!security.encrypted)
        return security;
    security.revision = r;
    security.permissions = p;
    security.method = methodOf(v, keyBitsOf(pdf.getTrailer().getKey("/Encrypt")), streams);
    // When the empty password also matched the owner password, no owner password is set.
    security.ownerPasswordSet = !pdf.ownerPasswordMatched();
    return security;
}

PdfSecurity PdfSecurity::ofLocked(QPDF& structure)
{
    PdfSecurity security;
    security.encrypted = true;
    security.userPasswordSet = true;
    security.ownerPasswordSet = true;
    // openStructure renamed the trailer's /Encrypt to /Xncrypt, so the dictionary is read under
    // that name.
    readDictionary(security, structure.getTrailer().getKey("/Xncrypt"));
    return security;
}
