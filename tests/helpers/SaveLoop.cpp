// Saves two alternating catalogues forever; the crash test kills it at random moments.
#include "core/Ui.h"
#include "core/Workspace.h"

#include <QCoreApplication>

namespace {

class SilentUi : public Ui {
public:
    int showMessage(int number) override
    {
        fprintf(stderr, "message %d\n", number);
        return 0;
    }
    std::optional<QString> askDocumentPassword(const QString&) override { return std::nullopt; }
    std::optional<QString> askCategoryPassword(const QString&) override { return std::nullopt; }
    QString chooseFolder(const QString&) override { return {}; }
    QString chooseFile(const FileRequest&) override { return {}; }
    void status(const QString&) override {}
    void setProgress(int, int) override {}
    void progress(const QString&) override {}
    void hideProgress() override {}
    void title(const QString&) override {}
    void splashText(const QString&) override {}
    void splashCounter(int) override {}
    void counts(const QString&) override {}
    void busy(bool) override {}
};

} // namespace

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    SilentUi ui;
    Workspace workspace(AppPaths::atHome(QCoreApplication::arguments().value(1)), ui);
    if (!workspace.store.ConnectCatalogue())
        return 1;
    for (int generation = 0;; ++generation) {
        Catalogue& catalogue = workspace.catalogue;
        catalogue.clear();
        // Sizes alternate so that a mix of two saves shows in the row count too.
        const int size = generation % 2 ? 2700 : 2000;
        int category = Catalogue::TopLevel;
        for (int i = 0; i < size; ++i) {
            NodeData data;
            data.IsCategory = i % 10 == 0;
            RecordRow row;
            row[RecordColumn::DisplayName] = QStringLiteral("g%1 n%2").arg(generation % 2).arg(i);
            row[RecordColumn::FilePath] = QStringLiteral("/pdf/%1.pdf").arg(i);
            const int index = catalogue.appendNode(data.IsCategory ? Catalogue::TopLevel : category, data, row);
            if (data.IsCategory)
                category = index;
        }
        if (workspace.store.SaveAllRecords(false) != 0)
            return 1;
    }
}
