#pragma once

#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

// The title bar of a skinned window: icon, bold caption, image buttons at the right.
// Dragging it moves the window; the caption turns grey while the window is inactive.
class TitleBar : public QWidget {
    Q_OBJECT
public:
    enum Button { Minimize = 1, Maximize = 2, Close = 4 };

    TitleBar(QWidget* window, int buttons, QWidget* parent = nullptr);

    void setCaption(const QString& caption);
    QString caption() const;
    void setIcon(const QPixmap& active, const QPixmap& inactive);
    // An extra image button placed before the window buttons.
    QToolButton* addImageButton(const QIcon& icon, const QString& toolTip);
    QToolButton* closeButton() const { return close_; }
    QLabel* iconLabel() const { return icon_; }

signals:
    void closeClicked();
    void iconClicked();
    void iconDoubleClicked();
    // A double-click on the bar (not on a button).
    void doubleClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void updateState();
    QToolButton* makeButton(const QIcon& icon, const QString& toolTip);

    QWidget* window_;
    QHBoxLayout* layout_;
    QLabel* icon_;
    QLabel* caption_;
    QToolButton* minimize_ = nullptr;
    QToolButton* maximize_ = nullptr;
    QToolButton* close_ = nullptr;
    QPixmap activeIcon_, inactiveIcon_;
    QPoint pressedAt_;  // where the left button went down on the bar, globally
    QPoint dragOffset_;
    bool pressed_ = false;   // the left button is down on the bar, no drag yet
    bool dragging_ = false;  // the window follows the mouse by hand
    int fixedButtons_ = 0;
};
