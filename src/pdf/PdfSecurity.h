#pragma once

#include <QString>

class QPDF;

// The security settings of a PDF file.
struct PdfSecurity {
    enum class Method { None, Rc4_40, Rc4_128, Aes128, Aes256 };

    bool encrypted = false;
    bool userPasswordSet = false;   // the file does not open with an empty password
    bool ownerPasswordSet = false;  // the owner password is not the empty one
    int revision = 3;               // R of the encryption dictionary
    int permissions = -1;           // P: every bit set means everything is allowed
    Method method = Method::None;

    // The library's answer for security item 0 ... 10: item 0 is 1 for standard
    // security; items 1 and 2 are 3 when that password is set; items 3 ... 9 are 4 fully
    // allowed, 5 not allowed, 6 allowed; item 10 is 7 RC4 40-bit, 8 RC4 128-bit,
    // 9 AES 128-bit, 10 AES 256-bit, 0 none.
    int code(int item) const;

    // Reads a file's security with a password (blank for none). Throws when the file
    // cannot be opened at all.
    static PdfSecurity read(const QString& path, const QString& password);
    // The security of a file opened by its structure alone (QpdfFile::openStructure).
    static PdfSecurity ofLocked(QPDF& structure);
    // The security of a file that opened without any password.
    static PdfSecurity ofOpenWithoutPassword(QPDF& pdf);
};
