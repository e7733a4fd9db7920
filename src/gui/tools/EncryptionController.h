#pragma once

#include <QObject>

class QWidget;
class Workspace;
struct WindowContext;

// The PDF encryption dialog, opened with a file by the encrypt commands of the main
// window and the folder tree (and by the search wizard).
class EncryptionController : public QObject {
    Q_OBJECT
public:
    explicit EncryptionController(WindowContext& context);

    // Shows the dialog for the file, the periodic backup paused meanwhile.
    void encryptFile(const QString& path);

private:
    WindowContext& context_;
    Workspace& workspace_;
    QWidget* window_;
};
