#pragma once

#include "core/WholeFileWrite.h"

#include <QByteArray>
#include <QString>

#include <map>
#include <memory>
#include <optional>

// The PDF engine the program calls: documents are loaded, one of them is selected, and
// operations act on the selected one. Built on qpdf (structure, information, security,
// encryption, merging, compression, saving) and poppler (page text and images). No call
// throws: a damaged or hostile file gives the operation's failure result.
class PdfLibrary {
public:
    // Encryption strengths: 0 RC4 40-bit, 1 RC4 128-bit, 2 AES 128-bit, 3 AES 256-bit.
    enum Strength { Rc4_40 = 0, Rc4_128 = 1, Aes128 = 2, Aes256 = 3 };
    // Rendering formats.
    enum RenderFormat { Bmp = 0, Jpeg = 1, Wmf = 2, Emf = 3, Eps = 4, Png = 5, Gif = 6 };
    // Information keys.
    enum InfoKey { Version = 0, Author = 1, Title = 2, Subject = 3, Keywords = 4, Creator = 5, Producer = 6 };

    // What loading a file gave.
    struct LoadResult {
        enum Status { Ok, Missing, Damaged, NeedsPassword };
        Status status = Missing;
        int document = 0;  // the new document's id; 0 when Missing or Damaged
        QString reason;    // why it failed, in the engine's words
    };
    // Which password opened a document; the values are the ones SetPassword reports.
    enum class PasswordMatch : int { None = 0, User = 1, Owner = 2 };

    PdfLibrary();
    ~PdfLibrary();
    PdfLibrary(const PdfLibrary&) = delete;
    PdfLibrary& operator=(const PdfLibrary&) = delete;

    // Loads a file as a new document and selects it. A file that needs a password loads
    // with its structure only (NeedsPassword) until SetPassword opens it.
    [[nodiscard]] LoadResult Load(const QString& fileName);
    // Load for callers that only need the id: 0 when the file did not load.
    int LoadFromFile(const QString& fileName) { return Load(fileName).document; }
    // Opens the selected document with a password: Owner or User for the password that
    // matched (User too for a document without encryption), None when it does not open.
    PasswordMatch SetPassword(const QString& password);
    bool Encrypted() const;
    // The selected document is saved without encryption.
    [[nodiscard]] bool Unencrypt();
    // The permission value for Encrypt from eight flags.
    static int Permissions(bool canPrint, bool canCopy, bool canChange, bool canAddNotes, bool canFillFields,
                           bool canCopyAccess, bool canAssemble, bool canPrintFull);
    // The selected document is saved encrypted. `accepted` when the request is taken;
    // `permissions` are those that will be written (AES always allows accessibility).
    struct [[nodiscard]] EncryptResult {
        bool accepted;
        int permissions;
    };
    EncryptResult Encrypt(const QString& owner, const QString& user, int strength, int permissions);
    // Writes the document, whole or not at all (WriteWholeFile), and reads the new file
    // back before it replaces anything. Writing over the loaded file itself is safe; a
    // file nobody may write is refused; the file keeps its permissions, and a link keeps
    // pointing at the written file.
    FileWritten SaveToFile(const QString& fileName);
    // The selected document's content streams are compressed when it is saved.
    [[nodiscard]] bool CompressContent();
    int SelectedDocument() const { return selected_; }
    bool SelectDocument(int documentId);
    // Appends that document's pages to the selected one.
    [[nodiscard]] bool MergeDocument(int documentId);
    bool RemoveDocument(int documentId);
    int PageCount() const;
    QString GetInformation(int key) const;
    [[nodiscard]] bool SetInformation(int key, const QString& value);
    // Security item 0 ... 10 (see PdfSecurity::code).
    int SecurityInfo(int item) const;
    [[nodiscard]] bool SelectPage(int pageNumber);
    // Units for page sizes: 0 points, 1 millimetres, 2 inches. The origin does not
    // change a size.
    void SetMeasurementUnits(int units) { units_ = units; }
    void SetOrigin(int) {}
    double PageWidth() const;
    double PageHeight() const;
    // One page's text, read from the file itself: the whole page as it shows, whatever its
    // rotation or crop box.
    struct PageText {
        enum Status { Ok, NeedsPassword, Unreadable, NoSuchPage };
        Status status = Unreadable;
        QString text;
    };
    static PageText ExtractFilePageText(const QString& fileName, const QString& password, int page);
    void SetJPEGQuality(int quality) { jpegQuality_ = quality; }
    // Renders pages StartPage ... EndPage of the selected document; "%p" in the file name
    // becomes the page number. True when every page was written.
    [[nodiscard]] bool RenderDocumentToFile(int dpi, int startPage, int endPage, int options, const QString& fileName);

private:
    struct Document;
    Document* selected() const;
    // What RenderDocumentToFile draws: the selected document as it stands in memory when
    // changed, else its file and password; nothing while it is locked.
    struct Drawable {
        QByteArray bytes;
        QString path;
        QByteArray secret;
    };
    std::optional<Drawable> drawable() const;
    double pageSize(bool width) const;

    std::map<int, std::unique_ptr<Document>> documents_;
    int selected_ = 0;
    int nextId_ = 1;
    int jpegQuality_ = 100;
    int units_ = 0;
};
