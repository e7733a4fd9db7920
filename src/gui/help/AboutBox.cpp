/*
 * Shows a fixed About dialog with the program icon, name and version, home page and e-mail links,
 * and a close button.
 */
#include "AboutBox.h"

#include "core/BuildConfig.h"
#include "gui/widgets/Icons.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

AboutBox::AboutBox(QWidget* parent) : SkinnedDialog(QStringLiteral("About Quillery"), parent)
{
    setWindowTitle(QStringLiteral("About Quillery"));
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(12);
    grid->setVerticalSpacing(4);
    grid->setContentsMargins(0, 0, 8, 8);
    auto* picture = new QLabel(this);
    picture->setPixmap(Icons::program().pixmap(64, 64));
    // The icon spans all four text rows in column 0 and stays aligned to the top.
    grid->addWidget(picture, 0, 0, 4, 1, Qt::AlignTop);
    auto* name = new QLabel(QStringLiteral("<b style='font-size:16pt'>Quillery</b>"), this);
    grid->addWidget(name, 0, 1, 1, 2);
    grid->addWidget(new QLabel(QStringLiteral("Version 2.0"), this), 1, 1, 1, 2);
    const QString home = QString::fromUtf8(BuildConfig::homePage);
    const QString mail = QString::fromUtf8(BuildConfig::supportEmail);
    grid->addWidget(new QLabel(QStringLiteral("Home Page:"), this), 2, 1);
    // The address is HTML-escaped because it is placed into rich text, both as the link target and
    // as its visible text.
    auto* homeLink = new QLabel(QStringLiteral("<a href='%1'>%1</a>").arg(home.toHtmlEscaped()), this);
    // Clicking a link hands it to the desktop's default handler instead of emitting a signal.
    homeLink->setOpenExternalLinks(true);
    grid->addWidget(homeLink, 2, 2);
    grid->addWidget(new QLabel(QStringLiteral("E-Mail:"), this), 3, 1);
    // The mailto link opens a new message to the support address with the subject "Contact".
    auto* mailLink =
        new QLabel(QStringLiteral("<a href='mailto:%1?subject=Contact'>%1</a>").arg(mail.toHtmlEscaped()), this);
    mailLink->setOpenExternalLinks(true);
    grid->addWidget(mailLink, 3, 2);
    body()->addLayout(grid);
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setDefault(true);
    connect(close, &QPushButton::clicked, this, &QDialog::accept);
    body()->addWidget(close, 0, Qt::AlignRight);
    // Set after all widgets are added so the size hint covers them, plus 20 pixels of room.
    setMinimumWidth(sizeHint().width() + 20);
}
