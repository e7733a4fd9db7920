#pragma once

#include <QElapsedTimer>

// Says when a widget that long work updates item by item should paint again: at most
// every 50 ms, so that painting never costs more than the work it reports.
class PaintThrottle {
public:
    bool due()
    {
        if (sincePaint_.isValid() && sincePaint_.elapsed() < 50)
            return false;
        sincePaint_.start();
        return true;
    }

private:
    QElapsedTimer sincePaint_;
};
