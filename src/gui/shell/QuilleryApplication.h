#pragma once

#include <QApplication>

class Ui;

// The application object: an error that escapes an event handler shows message 99 and
// the program goes on.
class QuilleryApplication : public QApplication {
    Q_OBJECT
public:
    QuilleryApplication(int& argc, char** argv);

    void setUi(Ui* ui) { ui_ = ui; }
    bool notify(QObject* receiver, QEvent* event) override;

private:
    Ui* ui_ = nullptr;
};
