/*
 * Overrides each pure Ui call as a no-op or a refusal, so logic driven by it goes on as if every
 * dialog were dismissed: confirm says no, and password, category, folder and file choices come
 * back empty.
 */
#pragma once

#include "MessageCatalogue.h"
#include "Ui.h"

// A Ui for unattended work (benchmarks, helpers): shows nothing, and every question
// gets the answer of closing its box.
class NullUi : public Ui {
public:
    Answer showMessage(Msg message) override
    {
        const auto entry = MessageCatalogue::find(message);
        // A message missing from the catalogue gets Ok; a known one gets the close answer its kind
        // defines.
        return entry ? MessageCatalogue::kindInfo(entry->kind).closeAnswer : Answer::Ok;
    }
    bool confirm(const QString&) override { return false; }
    std::optional<PasswordFields> askPassword(const PasswordRequest&) override { return std::nullopt; }
    std::optional<ChosenCategory> chooseCategory(const std::vector<CategoryChoice>&) override { return std::nullopt; }
    QString chooseFolder(const QString&) override { return {}; }
    QString chooseFile(const FileRequest&) override { return {}; }
    void reason(const QString&) override {}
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
