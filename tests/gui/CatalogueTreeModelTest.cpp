/*
 * Checks that the catalogue tree model stays in step with the Catalogue it wraps, and that it
 * picks the right image for each node. The first test makes 400 seeded random adds, removes and
 * moves, then a bulk clear. After each change, expectMirrors compares every node with its model
 * index, while Qt's model tester reports protocol breaches as warnings. The second test reads the
 * image chosen for plain and locked categories and for a record, as the expansion and the record's
 * mark change.
 */
#include "gui/catalogue/CatalogueTreeModel.h"
#include "support/CatalogueFixtures.h"
#include "support/TempHome.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <random>

namespace {

class CatalogueTreeModelTest : public TempHome {};

// Kept so that messages which are not warnings still reach the earlier handler, and so the test
// can put it back at the end.
QtMessageHandler previousHandler = nullptr;
// Filled by collectWarnings; in Warning mode the model tester reports its failures here rather
// than aborting.
QStringList modelWarnings;

void collectWarnings(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // Only warnings and criticals are captured; every other message goes on to the earlier
    // handler, if there is one.
    if (type == QtWarningMsg || type == QtCriticalMsg)
        modelWarnings << message;
    else if (previousHandler)
        previousHandler(type, context, message);
}

// Every node shows at its place in the model, with its name.
void expectMirrors(const Catalogue& catalogue, const CatalogueTreeModel& model)
{
    ASSERT_EQ(model.rowCount(), static_cast<int>(catalogue.childrenOf(Catalogue::TopLevel).size()));
    for (int i = 0; i < catalogue.size(); ++i) {
        const QModelIndex index = model.indexOfNode(i);
        ASSERT_TRUE(index.isValid());
        EXPECT_EQ(model.nodeOf(index), i);
        EXPECT_EQ(index.data().toString(), catalogue.row(i)[RecordColumn::DisplayName]);
        // A top-level node's parent index is invalid, so this passes only if nodeOf maps an
        // invalid index to the value parentOf gives for a top-level node.
        EXPECT_EQ(model.nodeOf(index.parent()), catalogue.parentOf(i));
        EXPECT_EQ(model.rowCount(index), static_cast<int>(catalogue.childrenOf(i).size()));
    }
}

TEST_F(CatalogueTreeModelTest, FollowsEveryStructuralChange)
{
    Catalogue catalogue;
    CatalogueTreeModel model(catalogue);
    modelWarnings.clear();
    // Installed before the tester is built, so warnings raised while the tester checks the model
    // at construction are caught as well.
    previousHandler = qInstallMessageHandler(collectWarnings);
    {
        // Scoped so the tester is destroyed before the earlier message handler is restored.
        QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Warning);
        // A fixed seed makes the sequence of operations, and any failure, repeat from run to run.
        std::mt19937 random(5);
        auto pick = [&](int n) { return std::uniform_int_distribution<int>(0, n - 1)(random); };
        const Place places[] = {Place::LastChild, Place::Before, Place::LastSibling};
        for (int step = 0; step < 400; ++step) {
            // Below 4 nodes op is always 0, an add. Otherwise values 0–2 add, 3 removes and 4–5
            // move a subtree.
            const int op = catalogue.size() < 4 ? 0 : pick(6);
            const int anchor = catalogue.isEmpty() ? Catalogue::TopLevel : pick(catalogue.size());
            Place where = places[pick(3)];
            // A node that is not a category can take no children, so LastChild on it becomes
            // LastSibling.
            if (where == Place::LastChild && anchor >= 0 && !catalogue.isCategory(anchor))
                where = Place::LastSibling;
            if (op < 3) {
                const QString name = QStringLiteral("n%1").arg(step);
                // Half of the adds put a category at the top level whatever place was drawn; the
                // other half add a record at the drawn place and anchor.
                if (pick(2))
                    addCategory(catalogue, Catalogue::TopLevel, name);
                else
                    catalogue.addNode(where, anchor, NodeData{0, pick(2) == 0, 0, 1, false, {}, false}, [&] {
                        RecordRow row;
                        row[RecordColumn::DisplayName] = name;
                        return row;
                    }());
            } else if (op < 4) {
                catalogue.removeNode(pick(catalogue.size()));
            } else {
                catalogue.moveSubtree(pick(catalogue.size()), where, anchor);
            }
            expectMirrors(catalogue, model);
            // Stops at the first failure, so a broken model does not pile up failures over the
            // remaining steps.
            if (::testing::Test::HasFailure() || !modelWarnings.isEmpty())
                break;
        }
        // The clear and the add happen between begin and end of a bulk change, so the model must
        // follow them as one change.
        catalogue.beginBulkChange();
        catalogue.clear();
        addCategory(catalogue, Catalogue::TopLevel, "after reset");
        catalogue.endBulkChange();
        expectMirrors(catalogue, model);
    }
    qInstallMessageHandler(previousHandler);
    // The collected warnings are joined into the failure message.
    EXPECT_TRUE(modelWarnings.isEmpty()) << modelWarnings.join('\n').toStdString();
}

TEST_F(CatalogueTreeModelTest, ImagesFollowKindPasswordLockAndExpansion)
{
    Catalogue catalogue;
    CatalogueTreeModel model(catalogue);
    const int plain = addCategory(catalogue, Catalogue::TopLevel, "plain");
    const int record = addRecord(catalogue, plain, "record", "/a.pdf");
    // The fourth argument gives this category a password hash, which makes it the locked case.
    const int locked = addCategory(catalogue, Catalogue::TopLevel, "locked", "$argon2id$x");
    EXPECT_EQ(model.imageOf(plain), 1);
    EXPECT_EQ(model.imageOf(locked), 15);
    EXPECT_EQ(model.imageOf(record), 2);
    // Expanding both categories must change the image of each: the plain one and the locked one.
    model.setExpanded(model.indexOfNode(plain), true);
    model.setExpanded(model.indexOfNode(locked), true);
    EXPECT_EQ(model.imageOf(plain), 0);
    EXPECT_EQ(model.imageOf(locked), 17);
    // A mark changes a record's image: Error gives one image and Warning another.
    catalogue.setMark(record, NodeMark::Error);
    EXPECT_EQ(model.imageOf(record), 21);
    catalogue.setMark(record, NodeMark::Warning);
    EXPECT_EQ(model.imageOf(record), 22);
}

}  // namespace
