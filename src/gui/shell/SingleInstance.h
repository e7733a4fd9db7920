#pragma once

#include <QObject>

class QLocalServer;

// One running program per user: a second start asks the first to show itself and ends.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    explicit SingleInstance(const QString& name = defaultName(), QObject* parent = nullptr);

    // True when another instance answered and was asked to show itself.
    bool askRunningToShow();
    // Starts listening for later starts; false when that fails.
    bool listen();

    static QString defaultName();

signals:
    void showRequested();

private:
    QString name_;
    QLocalServer* server_ = nullptr;
};
