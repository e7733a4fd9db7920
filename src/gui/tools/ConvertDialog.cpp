/*
 * Builds the conversion form, fills it from the chosen PDF through PageConversion::load, and runs
 * PageConversion::convert on a Request read back from the controls. Loading is deferred until the
 * first show and repeats after every browse. Each load resets the page range, password, progress
 * and outcome, and shows or hides the notices. The page spin boxes are clamped by editValue
 * against the loaded page count. After a run the dialog stays open and reports the written count
 * and any failed names in the outcome label.
 */
#include "ConvertDialog.h"

#include "core/Ui.h"
#include "gui/widgets/NoticeLabel.h"
#include "gui/widgets/OcrChoice.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace PageConversion;

namespace {

// A field filled only by its "..." button, drawn on the dialog's own colour so that it does
// not invite typing.
QLineEdit* readOnlyEdit(QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setReadOnly(true);
    QPalette looks = edit->palette();
    looks.setColor(QPalette::Base, looks.color(QPalette::Window));
    edit->setPalette(looks);
    // ClickFocus keeps the field out of the Tab order while still letting a click select and copy
    // its text.
    edit->setFocusPolicy(Qt::ClickFocus);
    return edit;
}

}  // namespace

ConvertDialog::ConvertDialog(Ui& ui, const QString& path, QWidget* parent)
    : SkinnedDialog(QStringLiteral("Convert PDF To Text/Image"), parent), ui_(ui)
{
    setWindowTitle(QStringLiteral("Convert PDF To Text/Image"));
    auto* grid = new QGridLayout;
    body()->addLayout(grid);
    int row = 0;
    path_ = readOnlyEdit(this);
    path_->setObjectName(QStringLiteral("EditFilePath"));
    path_->setText(path);
    browse_ = new QToolButton(this);
    browse_->setObjectName(QStringLiteral("BitBtnFile"));
    browse_->setText(QStringLiteral("..."));
    grid->addWidget(new QLabel(QStringLiteral("Target PDF:"), this), row, 0);
    grid->addWidget(path_, row, 1, 1, 3);
    grid->addWidget(browse_, row++, 4);

    auto* infoBox = new QGroupBox(QStringLiteral("PDF Information"), this);
    auto* infoGrid = new QGridLayout(infoBox);
    const std::pair<const char*, QLineEdit**> fields[] = {
        {"Title:", &title_},       {"Subject:", &subject_}, {"Author:", &author_},   {"Producer:", &producer_},
        {"Keywords:", &keywords_}, {"Creator:", &creator_}, {"PDF Ver:", &version_}, {"Security:", &security_},
    };
    // Lays the eight fields out two per row: the row is i / 2, the label column is (i % 2) * 2 and
    // the edit takes the next column. For example, i = 5 (Creator) goes on row 2, label in column
    // 2, edit in column 3. Rows 0–3 are filled, so the page count goes on row 4.
    for (int i = 0; i < 8; ++i) {
        *fields[i].second = readOnlyEdit(infoBox);
        infoGrid->addWidget(new QLabel(QString::fromLatin1(fields[i].first), infoBox), i / 2, (i % 2) * 2);
        infoGrid->addWidget(*fields[i].second, i / 2, (i % 2) * 2 + 1);
    }
    pages_ = new QLabel(infoBox);
    infoGrid->addWidget(new QLabel(QStringLiteral("Number of Pages:"), infoBox), 4, 0);
    infoGrid->addWidget(pages_, 4, 1);
    grid->addWidget(infoBox, row++, 0, 1, 5);

    header_ = new QLineEdit(this);
    header_->setObjectName(QStringLiteral("EditHeader"));
    header_->setMaxLength(255);
    // Only the tail text has a default; the begin text comes from the loaded file.
    footer_ = new QLineEdit(QStringLiteral("output"), this);
    footer_->setObjectName(QStringLiteral("EditFooter"));
    footer_->setMaxLength(255);
    grid->addWidget(new QLabel(QStringLiteral("File Name:"), this), row, 0);
    grid->addWidget(header_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("+ Page Number + "), this), row, 2);
    grid->addWidget(footer_, row++, 3, 1, 2);
    grid->addWidget(
        new QLabel(QStringLiteral("[Begin String] + [Page Number] + [Tailer String];  eg. artical1output.jpg"), this),
        row++, 1, 1, 4);

    type_ = new QComboBox(this);
    type_->setObjectName(QStringLiteral("CBType"));
    type_->addItems(kindTexts());
    grid->addWidget(new QLabel(QStringLiteral("File Type:"), this), row, 0);
    grid->addWidget(type_, row++, 1, 1, 4);
    ocr_ = new OcrChoice(this);
    grid->addWidget(ocr_, row++, 1, 1, 4);
    // The combo's index is compared with Kind values, so kindTexts must list the kinds in Kind's
    // order; request() relies on the same cast.
    connect(type_, &QComboBox::currentIndexChanged, this,
            [this](int kind) { ocr_->setEnabled(kind == static_cast<int>(Kind::Text)); });

    from_ = new QSpinBox(this);
    to_ = new QSpinBox(this);
    from_->setObjectName(QStringLiteral("SEFrom"));
    to_->setObjectName(QStringLiteral("SETo"));
    from_->setRange(1, 9999);
    // The "to" box allows 0 while "from" starts at 1; both are then narrowed by keepInRange.
    to_->setRange(0, 9999);
    to_->setValue(1);
    grid->addWidget(new QLabel(QStringLiteral("Pages Range:"), this), row, 0);
    grid->addWidget(from_, row, 1);
    grid->addWidget(new QLabel(QStringLiteral("to"), this), row, 2);
    grid->addWidget(to_, row++, 3);
    for (QSpinBox* edit : {from_, to_})
        connect(edit, &QSpinBox::valueChanged, this, [this, edit] { keepInRange(edit); });

    folder_ = readOnlyEdit(this);
    folder_->setObjectName(QStringLiteral("EditDir"));
    folderButton_ = new QToolButton(this);
    folderButton_->setObjectName(QStringLiteral("BitBtnDir"));
    folderButton_->setText(QStringLiteral("..."));
    grid->addWidget(new QLabel(QStringLiteral("Save Files In:"), this), row, 0);
    grid->addWidget(folder_, row, 1, 1, 3);
    grid->addWidget(folderButton_, row++, 4);

    passwordLabel_ = new QLabel(QStringLiteral("Password:"), this);
    password_ = new QLineEdit(this);
    password_->setObjectName(QStringLiteral("EditPassword"));
    password_->setEchoMode(QLineEdit::Password);
    password_->setMaxLength(255);
    grid->addWidget(passwordLabel_, row, 0);
    grid->addWidget(password_, row++, 1, 1, 4);

    progress_ = new QProgressBar(this);
    progress_->setRange(0, 100);
    progress_->setValue(0);
    grid->addWidget(new QLabel(QStringLiteral("Progress"), this), row, 0);
    grid->addWidget(progress_, row++, 1, 1, 4);

    info_ = NoticeLabel(QStringLiteral("This file is encrtypted. It may not be converted correctly."), this);
    corrupt_ = NoticeLabel(QStringLiteral("Could not open this file. Maybe it has been corrupted."), this);
    outcome_ = new QLabel(this);
    for (QLabel* label : {info_, corrupt_, outcome_})
        body()->addWidget(label);

    auto* buttons = new QDialogButtonBox(this);
    // An ActionRole button emits neither accepted nor rejected, so converting leaves the dialog
    // open; only Close (RejectRole) ends it.
    convert_ = buttons->addButton(QStringLiteral("Con&vert"), QDialogButtonBox::ActionRole);
    buttons->addButton(QStringLiteral("&Close"), QDialogButtonBox::RejectRole);
    connect(convert_, &QPushButton::clicked, this, &ConvertDialog::convert);
    connect(buttons, &QDialogButtonBox::rejected, this, &ConvertDialog::reject);
    body()->addWidget(buttons);

    connect(browse_, &QToolButton::clicked, this, [this] {
        const QString file =
            ui_.chooseFile({QStringLiteral("Select PDF File"), QStringLiteral("PDF files (*.PDF)|*.PDF"),
                            QStringLiteral("PDF"), path_->text(), false, false});
        if (!file.isEmpty())
            path_->setText(file);
        // A cancelled choice keeps the old path, but loadFile still runs and resets the range,
        // password, progress and outcome.
        loadFile();  // after every use, chosen or not
    });
    connect(folderButton_, &QToolButton::clicked, this, [this] {
        const QString folder = ui_.chooseFolder(folder_->text());
        if (!folder.isEmpty())
            folder_->setText(folder);
    });
    for (QWidget* w : {static_cast<QWidget*>(passwordLabel_), static_cast<QWidget*>(password_),
                       static_cast<QWidget*>(info_), static_cast<QWidget*>(corrupt_)})
        w->hide();
}

void ConvertDialog::showEvent(QShowEvent* event)
{
    SkinnedDialog::showEvent(event);
    if (!loaded_) {
        loaded_ = true;
        // The zero-delay timer lets the dialog appear before the file is read. loaded_ keeps later
        // show events from queuing another load.
        QTimer::singleShot(0, this, &ConvertDialog::loadFile);
    }
}

void ConvertDialog::loadFile()
{
    // Set here as well, so a direct call made before the first show stops the deferred load from
    // running a second time.
    loaded_ = true;
    if (path_->text().trimmed().isEmpty())
        return;
    const Loaded loaded = load(path_->text(), ui_);
    const PdfInfoRow& info = loaded.info;
    const std::pair<QLineEdit*, PdfField> shown[] = {
        {title_, PdfField::Title},       {subject_, PdfField::Subject},          {author_, PdfField::Author},
        {producer_, PdfField::Producer}, {keywords_, PdfField::Keywords},        {creator_, PdfField::Creator},
        {version_, PdfField::Version},   {security_, PdfField::EncryptionLevel},
    };
    for (const auto& [edit, field] : shown)
        edit->setText(info[field]);
    // The count is kept as text and handed to editValue whenever a page box changes.
    pageCount_ = info[PdfField::PageCount];
    pages_->setText(pageCount_);
    header_->setText(loaded.header);
    from_->setValue(1);
    // Setting the values after pageCount_ is updated means the clamping in keepInRange uses the
    // new file's count.
    to_->setValue(1);
    password_->setText(loaded.password);
    progress_->setValue(0);
    outcome_->clear();
    info_->setVisible(loaded.encrypted);
    passwordLabel_->setVisible(loaded.asksPassword);
    password_->setVisible(loaded.asksPassword);
    corrupt_->setVisible(!loaded.canConvert);
    convert_->setEnabled(loaded.canConvert);
}

void ConvertDialog::keepInRange(QSpinBox* edit)
{
    const int value = editValue(edit->value(), pageCount_);
    if (value != edit->value())
        edit->setValue(value);
}

Request ConvertDialog::request() const
{
    Request r;
    r.path = path_->text().trimmed();
    r.folder = folder_->text();
    r.header = header_->text();
    r.footer = footer_->text();
    r.password = password_->text().trimmed();
    // The combo index is cast straight to Kind, the same order the OCR enabling depends on.
    r.kind = static_cast<Kind>(type_->currentIndex());
    r.from = from_->value();
    r.to = to_->value();
    // OCR languages are only sent for text output; image requests leave them unset.
    if (r.kind == Kind::Text)
        r.ocrLanguages = ocr_->languages();
    return r;
}

void ConvertDialog::convert()
{
    // Nothing runs unless the trimmed path names an existing file; focus goes to the browse button
    // instead.
    if (!QFileInfo(path_->text().trimmed()).isFile()) {
        browse_->setFocus();
        return;
    }
    const Result result = PageConversion::convert(request(), ui_);
    // A result flagged shown ends the run with focus on the folder button; progress and outcome
    // keep their earlier contents.
    if (result.shown) {
        folderButton_->setFocus();
        return;
    }
    if (!result.invalid.isEmpty()) {
        outcome_->setText(QStringLiteral("Nothing was written: ") + result.invalid + QLatin1Char('.'));
        return;
    }
    // Progress jumps to 100 whenever any page entry came back, even if some failed or the run was
    // cancelled; it shows 0 when none did.
    progress_->setValue(result.pages.empty() ? 0 : 100);
    QStringList failed;
    for (const PageFile& page : result.pages)
        if (!page.error.isEmpty())
            failed << QFileInfo(page.file).fileName();
    QString text = QStringLiteral("%1 file(s) written%2.")
                       .arg(result.written())
                       .arg(result.cancelled ? QStringLiteral(" before the conversion was cancelled") : QString());
    if (!failed.isEmpty())
        text += QStringLiteral(" Not written: ") + failed.join(QStringLiteral(", ")) + QLatin1Char('.');
    outcome_->setText(text);
}
