#pragma once

#include <QString>
#include <QStringList>

struct CliCommand;

// Paths as the command line stores and passes them on: absolute and clean, so that they
// name the same file from any working folder, in the window too. Empty stays empty.
QString AbsolutePath(const QString& path);
// Whether a usage word or an option's value name stands for a path (FILE, DIR, PDF...).
bool NamesPath(QString word);
// The positional arguments, those the command's usage names as paths made absolute.
QStringList WithAbsolutePaths(const CliCommand& command, QStringList args);
