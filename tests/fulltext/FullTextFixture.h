#pragma once

#include "core/Workspace.h"
#include "core/db/ServerLogin.h"
#include "core/db/SqlConnection.h"
#include "core/db/SqlQuery.h"
#include "core/db/SqlStatement.h"
#include "fulltext/PageInsert.h"
#include "support/ScriptedUi.h"
#include "support/ServerDatabase.h"
#include "support/TempHome.h"

#include <memory>

// A home with a catalogue database and a connection of the index dialogs' own: to the
// home's page text, or to a shared catalogue's on the test server.
class FullTextFixture : public TempHome {
protected:
    explicit FullTextFixture(Backend backend = Backend::File) : home(paths()), workspace(home, ui), backend_(backend)
    {
        EXPECT_EQ(workspace.store.ConnectCatalogue(), StoreOutcome::Done);
        std::shared_ptr<ServerLogin> login;
        if (backend == Backend::Server && ServerDatabase::available()) {
            server = std::make_unique<ServerDatabase>();
            login = std::make_shared<ServerLogin>(server->address(), PgConnection::PasswordSource{});
        }
        query = std::make_unique<SqlQuery>(connection, home, login);
        if (backend == Backend::File || server) {
            EXPECT_TRUE(OpenDialogConnection(*query, home, ui));
        }
    }

    void SetUp() override
    {
        TempHome::SetUp();
        if (backend_ == Backend::Server && !server)
            GTEST_SKIP() << "no test server: run the tests through ctest";
    }

    // A stored page, as a build would leave it.
    void addPage(const QString& index, const QString& file, int page, const QString& content)
    {
        PageInsert(connection).add(index, file, page, content);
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
    std::unique_ptr<ServerDatabase> server;  // outlives the connection to it
    SqlConnection connection;
    std::unique_ptr<SqlQuery> query;

private:
    Backend backend_;
};
