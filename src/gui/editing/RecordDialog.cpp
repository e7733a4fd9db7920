/*
 * Builds a tabbed dialog that edits its own copy of a NodeForm. The constructor lays out the
 * record, file, two PDF-information and comment tabs, and fillFromForm copies form_ into the
 * widgets. On the first show, firstActivation either flags an unreadable file or calls readFile.
 * readFile collects the edits, reads the node's file into file_, refills the widgets and enables
 * OK only when FileBlocksOk allows it. The three choosers write into form_ directly. On OK,
 * tryAccept collects the widgets, validates, stores the node and, for records, writes the document
 * properties back. Each button action goes through guarded, so it runs inside RunCommand with the
 * workspace's Ui.
 */
#include "RecordDialog.h"

#include "core/Ui.h"
#include "core/Workspace.h"
#include "gui/shell/Command.h"
#include "pdf/PdfCollectors.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTimer>

namespace {

// The caps are taken from NodeForm rather than repeated here, so the dialog and the form agree on
// the same lengths.
constexpr int kTextLimit = NodeForm::textLimit;
constexpr int kHintLimit = NodeForm::hintLimit;
constexpr int kCommentLimit = NodeForm::commentLimit;

// Read-only texts look it: grey like the dialog behind them.
void setEditable(QLineEdit* edit, bool editable)
{
    edit->setReadOnly(!editable);
    QPalette palette = edit->palette();
    // The colour comes from the style's standard palette, not the widget's current one, so making
    // a text editable again restores the normal background even after an earlier call greyed it.
    palette.setColor(QPalette::Base,
                     editable ? edit->style()->standardPalette().color(QPalette::Base)
                              : edit->style()->standardPalette().color(QPalette::Window));
    edit->setPalette(palette);
}

// Starts hidden; firstActivation and readFile show it only when the file's state calls for it.
QLabel* redNote(const QString& text, QWidget* parent)
{
    auto* note = new QLabel(text, parent);
    note->setStyleSheet(QStringLiteral("color: red"));
    note->hide();
    return note;
}

// A read-only path with the button that chooses it.
QWidget* withButton(QLineEdit* edit, QPushButton* button, QWidget* parent)
{
    auto* row = new QWidget(parent);
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(edit, 1);
    // The button is sized from its own height, e.g. a 24-pixel-high button becomes 32 wide, and
    // the edit's stretch of 1 gives it the rest of the row.
    button->setFixedWidth(button->sizeHint().height() + 8);
    layout->addWidget(button);
    return row;
}

}  // namespace

// Every child widget is created here with the dialog as parent, so the build helpers only place
// them in layouts; ok_ stays null until the button box is made below.
RecordDialog::RecordDialog(Workspace& workspace, const NodeForm& form, QWidget* parent)
    : SkinnedDialog(QStringLiteral("Details Information"), parent), workspace_(workspace), form_(form),
      tabs_(new QTabWidget(this)), category_(new QLineEdit(this)), categoryButton_(new QPushButton("...", this)),
      display_(new QLineEdit(this)), refFile_(new QLineEdit(this)), refButton_(new QPushButton("...", this)),
      importance_(new QComboBox(this)), hint_(new QLineEdit(this)),
      commentAsHint_(new QCheckBox(QStringLiteral("Use comment as hint"), this)), filePath_(new QLineEdit(this)),
      fileButton_(new QPushButton("...", this)), comment_(new QPlainTextEdit(this)),
      encryptedNote_(redNote(QStringLiteral("This file is encrtypted.  Some operations is not permitted."), this)),
      unreadableNote_(redNote(QStringLiteral("Could not open PDF file. Maybe it has been corrupted."), this)),
      ok_(nullptr)
{
    setWindowTitle(QStringLiteral("Details Information"));
    setMinimumWidth(520);
    tabs_->addTab(buildRecordTab(), QStringLiteral("Record Info"));
    tabs_->addTab(buildFileTab(), QStringLiteral("File Info"));
    // Title, Subject, Author and Keywords become editable texts in buildInfoTab; the other fields
    // are read-only outputs. EncryptionLevel appears on both PDF tabs, which outputs_ allows by
    // keeping one pair per widget.
    tabs_->addTab(buildInfoTab({{PdfField::Title, "Title:"},
                                {PdfField::Subject, "Subject:"},
                                {PdfField::Author, "Author:"},
                                {PdfField::Keywords, "Keywords:"},
                                {PdfField::Producer, "Producer:"},
                                {PdfField::Creator, "Creator:"},
                                {PdfField::Version, "PDF Ver:"},
                                {PdfField::EncryptionLevel, "Security:"},
                                {PdfField::PageCount, "Number of Pages:"}}),
                  QStringLiteral("PDF Info"));
    tabs_->addTab(buildInfoTab({{PdfField::SecurityMethod, "Security Method:"},
                                {PdfField::UserPassword, "User Password:"},
                                {PdfField::MasterPassword, "Master Password:"},
                                {PdfField::Printing, "Printing:"},
                                {PdfField::Changing, "Changing the Document:"},
                                {PdfField::Copying, "Content Copying or Extraction:"},
                                {PdfField::Commenting, "Authoring Comments and Form Fields:"},
                                {PdfField::FormFilling, "Form Field Fill-in or Signing:"},
                                {PdfField::Accessibility, "Content Accessibility Enabled:"},
                                {PdfField::Assembly, "Document Assembly:"},
                                {PdfField::EncryptionLevel, "Encryption Level:"}}),
                  QStringLiteral("PDF Security"));
    tabs_->addTab(buildCommentTab(), QStringLiteral("Comment"));
    body()->addWidget(tabs_, 1);
    body()->addWidget(encryptedNote_);
    body()->addWidget(unreadableNote_);

    auto* buttons = new QDialogButtonBox(this);
    ok_ = buttons->addButton(QStringLiteral("&OK"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("&CANCEL"), QDialogButtonBox::RejectRole);
    ok_->setDefault(true);
    body()->addWidget(buttons);
    // OK is guarded, so an exception in tryAccept is handled by RunCommand before accept() is
    // reached and the dialog stays open; Cancel rejects directly.
    connect(buttons, &QDialogButtonBox::accepted, this, guarded(&RecordDialog::tryAccept));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    // The Tab enum follows the order of the addTab calls above, so its values serve as tab
    // indexes. A category node has no file: the file and PDF tabs are hidden and the file and
    // reference choosers are disabled.
    if (form_.category) {
        for (const Tab tab : {FileTab, PdfTab, SecurityTab})
            tabs_->setTabVisible(tab, false);
        for (QWidget* w : std::initializer_list<QWidget*>{refFile_, refButton_, filePath_, fileButton_})
            w->setEnabled(false);
    }
    // Runs after all tabs are built, because it fills the outputs and the four property edits that
    // buildInfoTab registered.
    fillFromForm();
    display_->setFocus();
}

std::function<void()> RecordDialog::guarded(void (RecordDialog::*step)())
{
    // The callable captures this; the connections that use it pass the dialog as context, so they
    // end when the dialog does.
    return [this, step] { RunCommand(workspace_.ui, [this, step] { (this->*step)(); }); };
}

QWidget* RecordDialog::buildRecordTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    category_->setReadOnly(true);
    refFile_->setReadOnly(true);
    display_->setMaxLength(kTextLimit);
    hint_->setMaxLength(kHintLimit);
    // The item order fixes the meaning of form_.rank: index 0 is High, 1 Normal and 2 Low.
    importance_->addItems({QStringLiteral("High"), QStringLiteral("Normal"), QStringLiteral("Low")});
    form->addRow(QStringLiteral("Category:"), withButton(category_, categoryButton_, page));
    form->addRow(QStringLiteral("Display:"), display_);
    form->addRow(QStringLiteral("Refer Doc:"), withButton(refFile_, refButton_, page));
    form->addRow(QStringLiteral("Importance:"), importance_);
    form->addRow(QStringLiteral("Hint:"), hint_);
    form->addRow(QString(), commentAsHint_);
    connect(categoryButton_, &QPushButton::clicked, this, guarded(&RecordDialog::chooseCategory));
    connect(refButton_, &QPushButton::clicked, this, guarded(&RecordDialog::chooseRefFile));
    // A comment used as the hint leaves the hint field out of use.
    connect(commentAsHint_, &QCheckBox::toggled, hint_, &QWidget::setDisabled);
    return page;
}

QWidget* RecordDialog::buildFileTab()
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    filePath_->setReadOnly(true);
    form->addRow(QStringLiteral("File Path:"), withButton(filePath_, fileButton_, page));
    // These fields are display-only, registered through addOutput so that fillFromForm fills them
    // from form_.info.
    for (const auto& [field, label] :
         std::initializer_list<std::pair<PdfField, const char*>>{{PdfField::Created, "Created:"},
                                                                 {PdfField::Modified, "Modified:"},
                                                                 {PdfField::Accessed, "Accessed:"},
                                                                 {PdfField::FileSize, "File Size:"},
                                                                 {PdfField::Attribute, "Attribute:"}})
        form->addRow(QString::fromLatin1(label), addOutput(field));
    connect(fileButton_, &QPushButton::clicked, this, guarded(&RecordDialog::chooseFile));
    return page;
}

QWidget* RecordDialog::buildInfoTab(const std::vector<std::pair<PdfField, const char*>>& fields)
{
    auto* page = new QWidget(this);
    auto* form = new QFormLayout(page);
    for (const auto& [field, label] : fields) {
        // Only these four document properties are editable. They go into properties_, which
        // fillFromForm, collect and readFile look up by field. Every other field becomes a
        // read-only output.
        const bool editable = field == PdfField::Title || field == PdfField::Subject || field == PdfField::Author
            || field == PdfField::Keywords;
        QLineEdit* edit = editable ? new QLineEdit(page) : addOutput(field);
        if (editable) {
            edit->setMaxLength(kTextLimit);
            properties_.insert(field, edit);
        }
        form->addRow(QString::fromLatin1(label), edit);
    }
    return page;
}

QWidget* RecordDialog::buildCommentTab()
{
    auto* page = new QWidget(this);
    auto* layout = new QVBoxLayout(page);
    layout->addWidget(comment_);
    // QPlainTextEdit has no maximum length, so the text is cut back after each change. For
    // example, a paste that ends 10 characters over the limit keeps only the first kCommentLimit
    // characters.
    connect(comment_, &QPlainTextEdit::textChanged, this, [this] {
        if (comment_->toPlainText().size() <= kCommentLimit)
            return;
        // Without the blocker, setPlainText would emit textChanged again and re-enter this
        // handler.
        const QSignalBlocker blocker(comment_);
        comment_->setPlainText(comment_->toPlainText().left(kCommentLimit));
        // After the text is replaced, the cursor is put at the end so typing continues after the
        // kept text.
        comment_->moveCursor(QTextCursor::End);
    });
    return page;
}

QLineEdit* RecordDialog::addOutput(PdfField field)
{
    auto* edit = new QLineEdit(this);
    setEditable(edit, false);
    outputs_.emplace_back(field, edit);
    return edit;
}

// Returns the first widget registered for the field, or nullptr. For EncryptionLevel, that is the
// one on the PDF Info tab, which is built first.
QLineEdit* RecordDialog::output(PdfField which) const
{
    for (const auto& [field, edit] : outputs_)
        if (field == which)
            return edit;
    return nullptr;
}

// Maps a field named by a FormRefusal to the widget that takes focus. For the three path fields
// this is the chooser button, because their texts are read-only. Any value outside the switch
// falls back to the display name.
QWidget* RecordDialog::field(FormField which) const
{
    switch (which) {
    case FormField::Category: return categoryButton_;
    case FormField::DisplayName: return display_;
    case FormField::RefFile: return refButton_;
    case FormField::FilePath: return fileButton_;
    case FormField::Hint: return hint_;
    case FormField::Comment: return comment_;
    }
    return display_;
}

void RecordDialog::fillFromForm()
{
    // Runs at construction and again after each readFile, so the widgets show whatever form_ holds
    // at that moment.
    category_->setText(form_.categoryPath);
    display_->setText(form_.displayName);
    refFile_->setText(form_.refFile);
    importance_->setCurrentIndex(form_.rank);
    hint_->setText(form_.hint);
    commentAsHint_->setChecked(form_.commentAsHint);
    // toggled fires only when the check state changes, so the hint's disabled state is set
    // directly to match the form.
    hint_->setDisabled(form_.commentAsHint);
    filePath_->setText(form_.filePath);
    comment_->setPlainText(form_.comment);
    for (const auto& [field, edit] : outputs_)
        edit->setText(form_.info[field]);
    // properties_ holds exactly the four fields that buildInfoTab registered, so each of these
    // lookups finds a widget.
    properties_.value(PdfField::Title)->setText(form_.properties.title);
    properties_.value(PdfField::Subject)->setText(form_.properties.subject);
    properties_.value(PdfField::Author)->setText(form_.properties.author);
    properties_.value(PdfField::Keywords)->setText(form_.properties.keywords);
}

// Copies back only what is typed or picked in the widgets. The category, file path and reference
// file are written into form_ by their choosers, so they are not read from their texts.
void RecordDialog::collect()
{
    form_.displayName = display_->text();
    form_.rank = importance_->currentIndex();
    form_.hint = hint_->text();
    form_.commentAsHint = commentAsHint_->isChecked();
    form_.comment = comment_->toPlainText();
    form_.properties = {properties_.value(PdfField::Title)->text(), properties_.value(PdfField::Subject)->text(),
                        properties_.value(PdfField::Author)->text(), properties_.value(PdfField::Keywords)->text()};
}

void RecordDialog::showEvent(QShowEvent* event)
{
    // activated_ limits the deferred step to the first show, so hiding and showing the dialog
    // again does not reread the file.
    SkinnedDialog::showEvent(event);
    if (activated_)
        return;
    activated_ = true;
    // Once the dialog shows, so that its questions and messages stand in front of it.
    QTimer::singleShot(0, this, guarded(&RecordDialog::firstActivation));
}

// A category node has no file, so nothing is read. An empty or blank path goes straight to
// readFile.
void RecordDialog::firstActivation()
{
    if (form_.category)
        return;
    // A named file that is not a valid PDF is left unread. The File tab and its chooser come
    // forward, the red note shows, and OK stays disabled until chooseFile reads another file.
    if (!form_.filePath.trimmed().isEmpty() && !IsValidPdf(form_.filePath)) {
        workspace_.ui.showMessage(Msg::CannotOpenFile);
        tabs_->setCurrentIndex(FileTab);
        fileButton_->setFocus();
        unreadableNote_->show();
        ok_->setEnabled(false);
        return;
    }
    readFile();
}

void RecordDialog::readFile()
{
    encryptedNote_->hide();
    unreadableNote_->hide();
    // Collected first so that values typed so far are in form_ before the read and survive the
    // refill below.
    collect();
    {
        // The busy state covers only the file read and ends with this block.
        const BusyScope busy(workspace_.ui);
        file_ = ReadNodeFile(form_, workspace_.ui);
    }
    fillFromForm();
    encryptedNote_->setVisible(file_.encrypted);
    // readFile can run again for a different file, so the property edits are set editable or
    // read-only each time from whether the file locks them.
    for (QLineEdit* edit : std::as_const(properties_))
        setEditable(edit, !file_.propertiesLocked);
    // OK and the unreadable note follow the same test, so the note is visible exactly when OK is
    // disabled.
    const bool blocked = FileBlocksOk(form_, file_);
    ok_->setEnabled(!blocked);
    unreadableNote_->setVisible(blocked);
}

void RecordDialog::chooseCategory()
{
    const std::optional<ChosenCategory> chosen = workspace_.ui.chooseCategory(CategoryChoices(workspace_.catalogue));
    // A cancelled choice or an empty path leaves form_ and the text unchanged.
    if (!chosen || chosen->path.isEmpty())
        return;
    form_.chooseCategory(chosen->path, chosen->id);
    category_->setText(chosen->path);
}

void RecordDialog::chooseFile()
{
    // The current path is offered as the starting file; an empty result means the person
    // cancelled.
    const QString file = workspace_.ui.chooseFile(
        {QStringLiteral("Select PDF File"), QStringLiteral("PDF files (*.PDF)|*.PDF"), {}, form_.filePath});
    if (file.isEmpty())
        return;
    form_.filePath = file;
    // A new file is read at once, which refreshes the information tabs, the notes and the OK
    // state.
    readFile();
}

void RecordDialog::chooseRefFile()
{
    const QString file = workspace_.ui.chooseFile(
        {QStringLiteral("Select Reference File"), QStringLiteral("All files (*.*)|*.*"), {}, form_.refFile});
    if (file.isEmpty())
        return;
    // Unlike chooseFile, the reference file is only recorded, never read.
    form_.refFile = file;
    refFile_->setText(file);
}

void RecordDialog::tryAccept()
{
    collect();
    // On a refusal, the message shows and focus goes to the tab and widget it names, leaving the
    // dialog open for correction.
    if (const std::optional<FormRefusal> refusal = ValidateNodeForm(workspace_.catalogue, form_)) {
        workspace_.ui.showMessage(refusal->message);
        tabs_->setCurrentIndex(static_cast<int>(refusal->tab));
        field(refusal->field)->setFocus();
        return;
    }
    // The busy state lasts to the end of the function, covering both the store and the property
    // write.
    const BusyScope busy(workspace_.ui);
    const NodeStored stored = StoreNode(workspace_, form_);
    if (!stored.stored)
        return;  // a duplicate: message 6 was shown, the person corrects it here
    stored_ = stored;
    // The write's result is discarded, so the dialog accepts whether or not that write succeeded.
    if (form_.isRecord())
        static_cast<void>(WritePdfProperties(form_, workspace_.ui));  // shows 41 itself; the node stays stored
    accept();
}
