#pragma once

#include "fulltext/IndexBuild.h"
#include "gui/widgets/PaintThrottle.h"
#include "gui/widgets/SkinnedDialog.h"

#include "core/db/SqlConnection.h"

#include <memory>

class QLabel;
class QProgressBar;
class QPushButton;
class SqlQuery;
class Workspace;

// "Full Text Search Index Building": builds an index as it shows, file by file, with the
// file being read, the counters and the bar. "&Cancel" stops the build after the file at
// hand and closes the dialog; the close image only hides it, and the build runs on.
class IndexBuildDialog : public SkinnedDialog {
    Q_OBJECT
public:
    IndexBuildDialog(Workspace& workspace, IndexBuildRequest request, QWidget* parent = nullptr);
    ~IndexBuildDialog() override;

    QPushButton* button() const { return button_; }
    QLabel* unavailableNotice() const { return unavailable_; }
    QLabel* label(const QString& objectName) const;

protected:
    void showEvent(QShowEvent* event) override;
    void reject() override;

private:
    void build();
    void showState(const IndexBuildState& state, bool now);
    bool keepGoing();

    Workspace& workspace_;
    IndexBuildRequest request_;
    SqlConnection connection_;
    std::unique_ptr<SqlQuery> query_;
    bool ready_ = false;
    bool running_ = false;
    bool cancelled_ = false;
    PaintThrottle throttle_;
    QLabel *name_, *title_, *author_, *subject_, *keywords_, *version_, *size_, *modified_, *pages_;
    QLabel *processedFiles_, *totalFiles_, *processedPages_, *currentPage_, *totalPages_, *ocrCaption_, *ocrPages_;
    QLabel *encrypted_, *unavailable_;
    QProgressBar* bar_;
    QPushButton* button_;
};
