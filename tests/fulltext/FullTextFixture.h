#pragma once

#include "core/Workspace.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"
#include "support/ScriptedUi.h"
#include "support/TempHome.h"

#include <memory>

// A home with a catalogue database and a connection of the index dialogs' own.
class FullTextFixture : public TempHome {
protected:
    FullTextFixture() : home(paths()), workspace(home, ui)
    {
        EXPECT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        query = std::make_unique<SqlQuery>(connection, home);
        EXPECT_TRUE(OpenDialogConnection(*query, home, ui));
    }

    // A stored page, as a build would leave it.
    void addPage(const QString& index, const QString& file, int page, const QString& content)
    {
        SqlStatement insert(connection, "INSERT INTO PDFIdx_S VALUES (?, ?, ?, ?)");
        insert.bindAll({index, file, content, page});
        insert.execute();
    }

    // Rows of a query with parameters, their columns joined by "|".
    QStringList rows(const QString& sql, const QVariantList& values = {})
    {
        SqlStatement statement(connection, sql);
        statement.bindAll(values);
        QStringList result;
        while (statement.step()) {
            QStringList columns;
            for (int c = 0; c < statement.columnCount(); ++c)
                columns << statement.text(c);
            result << columns.join(QLatin1Char('|'));
        }
        return result;
    }

    const AppPaths home;
    ScriptedUi ui;
    Workspace workspace;
    SqlConnection connection;
    std::unique_ptr<SqlQuery> query;
};
