#pragma once

#include "gui/widgets/PaintThrottle.h"

#include <QWidget>

class QLabel;

// The start-up picture with its loading text and the count of loaded records.
class SplashWindow : public QWidget {
    Q_OBJECT
public:
    SplashWindow();

    void setLoadingText(const QString& text);
    void setCounter(int count);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QLabel* loading_;
    QLabel* counter_;
    PaintThrottle throttle_;
};
