#pragma once

#include "core/AppPaths.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// Every test gets its own home: settings, databases and files never leak between tests
// or onto the machine. The locale is English so that texts compare exactly.
class TempHome : public ::testing::Test {
protected:
    TempHome();
    ~TempHome() override;

    QString homePath() const { return dir_.path(); }
    AppPaths paths() const { return AppPaths::atHome(dir_.path()); }
    // A path below the home's scratch area for test files.
    QString file(const QString& relative) const;

private:
    QTemporaryDir dir_;
    QByteArray previousHome_;
};
