/*
 * Replaces Qt's message handler with one that prints only critical and fatal messages, one per
 * line.
 */
#include "QuietQtMessages.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>

namespace {

void printSeriousOnly(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        fprintf(stderr, "%s\n", qPrintable(message));
}

}  // namespace

void KeepQtMessagesQuiet()
{
    qInstallMessageHandler(printSeriousOnly);
}
