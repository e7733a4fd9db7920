/*
 * Reads a record's PDF into the dialog's form and writes its edited properties back. Reading
 * happens once without a password. When either password flag is set, the document password is
 * asked for and the file is read again. The returned flags then drive the dialog's notes and the
 * OK button.
 */
#include "NodeFile.h"

#include "CategoryLock.h"
#include "core/Ui.h"
#include "pdf/PdfInfoReader.h"
#include "pdf/PdfLibrary.h"

#include <QFileInfo>

namespace {

PdfProperties propertiesOf(const PdfInfoRow& info)
{
    return {info[PdfField::Title], info[PdfField::Subject], info[PdfField::Author], info[PdfField::Keywords]};
}

}  // namespace

NodeFile ReadNodeFile(NodeForm& form, Ui& ui)
{
    NodeFile file;
    // The window stays painted while the file is read.
    const auto painted = [&ui] { ui.cancelRequested(); };
    PdfInfoRow info = ReadPdfInfoAside(form.filePath, {}, painted);
    file.encrypted = info.isEncrypted();
    // If either flag is "Yes", the file is read a second time. After Cancel, that second read uses
    // an empty password.
    if (info[PdfField::UserPassword] == QLatin1String("Yes")
        || info[PdfField::MasterPassword] == QLatin1String("Yes")) {
        file.password = CategoryLock::askDocumentPassword(form.filePath, ui).value_or(QString());
        info = ReadPdfInfoAside(form.filePath, file.password, painted);
        // The properties are locked whenever a password was asked for, even if the second read
        // fails.
        file.propertiesLocked = true;
    }
    // Whether the file opens is judged by the last read only.
    file.opens = info.isValid();
    form.info = info;
    form.properties = propertiesOf(info);
    if (form.displayName.trimmed().isEmpty()) {
        const QString name = QFileInfo(form.filePath).fileName();
        // For example, "report.pdf" (10 characters) becomes "report". A name shorter than four
        // characters becomes empty.
        form.displayName = name.left(std::max<qsizetype>(0, name.size() - 4));  // without ".pdf"
    }
    return file;
}

bool FileBlocksOk(const NodeForm& form, const NodeFile& file)
{
    // OK is blocked only while the file fails to open. The one exception is a blank path with
    // categoryId -1.
    return !file.opens && !(form.categoryId == -1 && form.filePath.trimmed().isEmpty());
}

PropertiesWrite WritePdfProperties(const NodeForm& form, Ui& ui)
{
    const PdfProperties& p = form.properties;
    const PdfProperties trimmed{p.title.trimmed(), p.subject.trimmed(), p.author.trimmed(), p.keywords.trimmed()};
    // The trimmed values are compared against the values as read, so an edit that differs only in
    // surrounding spaces still counts as a change.
    if (form.info.isEncrypted() || trimmed == propertiesOf(form.info))
        return PropertiesWrite::Unchanged;
    PdfLibrary pdf;
    // The && chain stops at the first failed load or set, so the remaining fields are not written.
    const bool set = pdf.Load(form.filePath).status == PdfLibrary::LoadResult::Ok
        && pdf.SetInformation(PdfLibrary::Author, trimmed.author)
        && pdf.SetInformation(PdfLibrary::Title, trimmed.title)
        && pdf.SetInformation(PdfLibrary::Subject, trimmed.subject)
        && pdf.SetInformation(PdfLibrary::Keywords, trimmed.keywords);
    // A failed load or set becomes a write failure with no reason, so only the message is shown.
    const FileWritten written = set ? pdf.SaveToFile(form.filePath) : FileWritten{false, {}};
    if (!written) {
        ui.showMessage(Msg::PropertiesUpdateFailed);
        if (!written.reason.isEmpty())
            ui.reason(written.reason);
        return PropertiesWrite::Failed;
    }
    return PropertiesWrite::Written;
}
