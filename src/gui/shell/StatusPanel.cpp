/*
 * Lays out the status bar by hand rather than with a layout: place sets the three label panels
 * side by side with the icon over panel 0. placeProgress puts the progress image over the counts
 * panel. place runs on resize, on a new counts text and on a clock length change, and it always
 * ends by placing the progress image.
 */
#include "StatusPanel.h"

#include "gui/widgets/Icons.h"

#include <QFontMetrics>
#include <QLabel>

namespace {

QLabel* sunken(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    label->setTextFormat(Qt::PlainText);
    return label;
}

}  // namespace

StatusPanel::StatusPanel(QWidget* parent)
    : QWidget(parent), icon_(new QLabel(this)), status_(sunken(this)), counts_(sunken(this)), clock_(sunken(this)),
      progress_(new QFrame(this))
{
    setFixedHeight(22);
    clock_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    status_->setIndent(4);
    icon_->setPixmap(Icons::themed("dialog-information", QStyle::SP_MessageBoxInformation).pixmap(16, 16));
    progress_->setStyleSheet(
        QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 #8fd18f, stop:1 #2e8b2e);"));
    progress_->hide();
    // Enough blanks to clear the 16-pixel status icon.
    prefix_ = QString(15 / std::max(1, QFontMetrics(status_->font()).horizontalAdvance(QLatin1Char(' '))) + 1,
                      QLatin1Char(' '));
    showStatus(QStringLiteral("Ready"));
}

void StatusPanel::showStatus(const QString& text)
{
    status_->setText(prefix_ + text);
}

QString StatusPanel::statusText() const
{
    // Strips exactly the prefix added by showStatus, so callers get back the text they passed.
    return status_->text().mid(prefix_.size());
}

void StatusPanel::showCounts(const QString& text)
{
    counts_->setText(text);
    place();
}

QString StatusPanel::countsText() const
{
    return counts_->text();
}

void StatusPanel::showClock(const QString& text)
{
    // Only a change in length can change the width the clock needs, so same-length ticks skip the
    // re-layout.
    const bool wider = text.size() != clock_->text().size();
    clock_->setText(text);
    if (wider)
        place();
}

void StatusPanel::setProgress(int done, int total)
{
    done_ = done;
    total_ = total;
    placeProgress();
}

int StatusPanel::progressFullWidth() const
{
    // For a counts panel 180 wide, the bar can grow to 171 pixels.
    return std::max(0, counts_->width() - 9);
}

void StatusPanel::resizeEvent(QResizeEvent*)
{
    place();
}

void StatusPanel::place()
{
    const int w = width(), h = height();
    // The counts and the clock keep the room their texts need; panel 0 gives it up.
    const auto needs = [](const QLabel* label) { return label->fontMetrics().horizontalAdvance(label->text()) + 12; };
    // For w = 600 with short texts: the clock gets 100, the counts 160 and the status panel 340.
    // Long texts take from the status panel, down to 0.
    const int clockWidth = std::max(w * 5 / 30, needs(clock_));
    const int second = std::max(w * 8 / 30, needs(counts_));
    const int first = std::max(0, w - second - clockWidth);
    status_->setGeometry(0, 0, first, h);
    icon_->setGeometry(3, (h - 16) / 2, 16, 16);
    icon_->raise();
    counts_->setGeometry(first, 0, second, h);
    // The clock takes whatever is left, so rounding never leaves a gap at the right edge.
    clock_->setGeometry(first + second, 0, w - first - second, h);
    placeProgress();
}

void StatusPanel::placeProgress()
{
    // Called for every item of long work: only the image's own geometry changes.
    const int width = total_ > 0 ? static_cast<int>(static_cast<qint64>(done_) * progressFullWidth() / total_) : 0;
    const QRect bar(counts_->x() + 5, 4, width, height() - 8);
    // Unchanged geometry and visibility return early, so frequent calls cost little.
    if (bar == progress_->geometry() && progress_->isVisible() == (width > 0))
        return;
    progress_->setVisible(width > 0);
    progress_->setGeometry(bar);
    progress_->raise();
}
