/*
 * Writes small test archives: ZIP files through libarchive, and RAR 4 and RAR 5 files built byte
 * by byte with stored, uncompressed members. Each writer takes a path and a list of members,
 * writes the whole archive, and returns the same path so calls can be nested in expressions. The
 * RAR writers share little-endian and variable-length integer helpers, a table-driven CRC-32, and
 * one block builder per format that puts the checksum ahead of the bytes it covers.
 */
#include "ArchiveFactory.h"

#include <QFile>

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <array>
#include <stdexcept>

namespace ArchiveFactory {

namespace {

// Reflected CRC-32: the table is built once on the first call, and the register starts at all ones
// and is inverted at the end.
quint32 crc32(const QByteArray& data)
{
    static const std::array<quint32, 256> table = [] {
        std::array<quint32, 256> t{};
        for (quint32 n = 0; n < 256; ++n) {
            quint32 c = n;
            for (int k = 0; k < 8; ++k)
                c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    quint32 crc = 0xFFFFFFFFu;
    for (const char byte : data)
        crc = table[(crc ^ static_cast<quint8>(byte)) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Little-endian, low byte first: 0x1234 appends 0x34 then 0x12; only the low 16 bits of v are
// used.
void put16(QByteArray& out, quint32 v)
{
    out.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
}

void put32(QByteArray& out, quint32 v)
{
    // Two little-endian halves, low half first.
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
}

void putVint(QByteArray& out, quint64 v)
{
    // Seven bits per byte, lowest group first, with the top bit set on every byte but the last:
    // 300 gives 0xAC 0x02, and 0 gives a single zero byte because the loop runs at least once.
    do {
        quint8 byte = v & 0x7F;
        v >>= 7;
        if (v)
            byte |= 0x80;
        out.append(char(byte));
    } while (v);
}

void write(const QString& path, const QByteArray& data)
{
    QFile file(path);
    // Throws on an open failure or a short write, so a test never goes on with a partial archive.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(data) != data.size())
        throw std::runtime_error("cannot write " + path.toStdString());
}

// A RAR 4 block: CRC16 (low half of the CRC32 of what follows it), type, flags, size.
QByteArray rar4Block(quint8 type, quint16 flags, const QByteArray& fields)
{
    QByteArray body;
    body.append(char(type));
    put16(body, flags);
    // The size counts the whole block: 2 CRC bytes, 1 type byte, 2 flag bytes and 2 size bytes
    // make the 7 added to the fields.
    put16(body, quint32(7 + fields.size()));
    body += fields;
    QByteArray block;
    // The checksum covers the body from the type byte on and is put in front of it.
    put16(block, crc32(body) & 0xFFFF);
    return block + body;
}

// A RAR 5 block: CRC32 of the size and the header, the header size, the header.
QByteArray rar5Block(const QByteArray& header)
{
    QByteArray sized;
    // The size is written as a variable-length integer and is covered by the CRC together with the
    // header.
    putVint(sized, quint64(header.size()));
    sized += header;
    QByteArray block;
    put32(block, crc32(sized));
    return block + sized;
}

}  // namespace

QString zip(const QString& path, const std::vector<Member>& members)
{
    // The writer and every entry are created and freed here; each entry is freed right after its
    // header and data are written.
    archive* writer = archive_write_new();
    archive_write_set_format_zip(writer);
    // Encryption holds for the whole archive.
    const bool encrypted =
        std::any_of(members.begin(), members.end(), [](const Member& m) { return m.type == Member::EncryptedFile; });
    if (encrypted) {
        archive_write_set_options(writer, "zip:encryption=zipcrypt");
        archive_write_set_passphrase(writer, "secret");
    }
    if (archive_write_open_filename(writer, path.toLocal8Bit().constData()) != ARCHIVE_OK)
        throw std::runtime_error("cannot write " + path.toStdString());
    for (const Member& m : members) {
        archive_entry* entry = archive_entry_new();
        archive_entry_set_pathname(entry, m.name.toUtf8().constData());
        // Every entry gets mode 0644, folders and links included.
        archive_entry_set_perm(entry, 0644);
        if (m.type == Member::Folder) {
            archive_entry_set_filetype(entry, AE_IFDIR);
        } else if (m.type == Member::Link) {
            archive_entry_set_filetype(entry, AE_IFLNK);
            // A link's content is its target path.
            archive_entry_set_symlink(entry, m.content.constData());
        } else {
            archive_entry_set_filetype(entry, AE_IFREG);
            archive_entry_set_size(entry, m.content.size());
        }
        archive_write_header(writer, entry);
        // Only plain and encrypted files carry data; folders and links have just their header.
        if (m.type == Member::File || m.type == Member::EncryptedFile)
            archive_write_data(writer, m.content.constData(), size_t(m.content.size()));
        archive_entry_free(entry);
    }
    archive_write_close(writer);
    archive_write_free(writer);
    return path;
}

QString rar4(const QString& path, const std::vector<Member>& members)
{
    // The seven-byte RAR 4 signature, followed by a main header whose six field bytes are all
    // zero.
    QByteArray out("Rar!\x1a\x07\x00", 7);
    out += rar4Block(0x73, 0, QByteArray(6, '\0'));
    // Every member that is not a Folder, links and encrypted ones included, is stored as a plain
    // file with its content.
    for (const Member& m : members) {
        const bool folder = m.type == Member::Folder;
        const QByteArray name = m.name.toUtf8();
        const QByteArray data = folder ? QByteArray() : m.content;
        QByteArray fields;
        put32(fields, quint32(data.size()));  // packed size
        put32(fields, quint32(data.size()));  // unpacked size
        fields.append(char(0));               // host: MS-DOS
        put32(fields, folder ? 0 : crc32(data));
        put32(fields, 0x21000000);                   // 1996-08-01, a DOS time
        fields.append(char(20)).append(char(0x30));  // version 2.0, stored
        put16(fields, quint32(name.size()));
        put32(fields, folder ? 0x10 : 0x20);
        fields += name;
        // The header is followed straight by the data; as nothing is compressed, the packed and
        // unpacked sizes above are both the data size.
        out += rar4Block(0x74, quint16(0x8000 | (folder ? 0x00E0 : 0)), fields) + data;
    }
    // An end block with no fields closes the archive.
    out += rar4Block(0x7B, 0x4000, {});
    write(path, out);
    return path;
}

QString rar5(const QString& path, const std::vector<Member>& members)
{
    // The eight-byte RAR 5 signature, then a main header with no flags.
    QByteArray out("Rar!\x1a\x07\x01\x00", 8);
    QByteArray main;
    putVint(main, 1);  // main archive header
    putVint(main, 0);  // header flags
    putVint(main, 0);  // archive flags
    out += rar5Block(main);
    // As in rar4, anything that is not a Folder, links and encrypted files too, is stored as a
    // plain file.
    for (const Member& m : members) {
        const bool folder = m.type == Member::Folder;
        const QByteArray name = m.name.toUtf8();
        const QByteArray data = folder ? QByteArray() : m.content;
        QByteArray header;
        putVint(header, 2);                         // file header
        putVint(header, 0x0002);                    // a data area follows
        putVint(header, quint64(data.size()));      // its size
        putVint(header, folder ? 0x0001 : 0x0004);  // directory, or a data CRC32 present
        putVint(header, quint64(data.size()));      // unpacked size
        putVint(header, folder ? 0x10 : 0x20);      // attributes
        // The CRC32 field is present only for files, matching the 0x0004 flag set for them above.
        if (!folder)
            put32(header, crc32(data));
        putVint(header, 0);  // stored, version 0
        putVint(header, 0);  // host: Windows
        putVint(header, quint64(name.size()));
        header += name;
        // The data follows its header unchanged, so the data area size and the unpacked size are
        // equal.
        out += rar5Block(header) + data;
    }
    QByteArray end;
    putVint(end, 5);  // end of archive
    putVint(end, 0);
    putVint(end, 0);
    out += rar5Block(end);
    write(path, out);
    return path;
}

}  // namespace ArchiveFactory
