#pragma once

#include <QWidget>

class QFrame;
class QLabel;

// The status bar: panel 0 for status texts (with a status icon), panel 1 for the PDF
// counts with the progress image over it, panel 2 for the clock.
class StatusPanel : public QWidget {
    Q_OBJECT
public:
    explicit StatusPanel(QWidget* parent = nullptr);

    // Status texts carry a prefix of blanks, so that they clear the status icon.
    void showStatus(const QString& text);
    QString statusText() const;
    void showCounts(const QString& text);
    QString countsText() const;
    void showClock(const QString& text);
    // done of total; total 0 (or done 0) hides the progress image.
    void setProgress(int done, int total);
    int progressFullWidth() const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void place();
    void placeProgress();

    QLabel* icon_;
    QLabel* status_;
    QLabel* counts_;
    QLabel* clock_;
    QFrame* progress_;
    QString prefix_;
    int done_ = 0, total_ = 0;
};
