#include "CliPaths.h"

#include "CliCommand.h"

#include <QDir>
#include <QFileInfo>

#include <utility>

QString AbsolutePath(const QString& path)
{
    return path.isEmpty() ? path : QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool NamesPath(QString word)
{
    if (word.endsWith(QLatin1String("...")))
        word.chop(3);
    static const QStringList kPathWords = {"PDF", "FILE", "DIR", "FOLDER", "PATH", "TARGET", "ARCHIVE", "OUTPUT"};
    return kPathWords.contains(word);
}

namespace {

// The words of a usage line that stand for positional arguments, in order: those outside
// brackets and parentheses that are neither options nor an option's value.
QStringList positionalWords(const QString& usage)
{
    QStringList words;
    int depth = 0;
    bool afterOption = false;
    for (const QString& token : usage.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        const bool opens = token.startsWith(QLatin1Char('[')) || token.startsWith(QLatin1Char('('));
        if (depth == 0 && !opens && token != QLatin1String("|")) {
            if (token.startsWith(QLatin1String("--")))
                afterOption = true;
            else if (!std::exchange(afterOption, false))
                words << token;
        }
        depth += static_cast<int>(token.count(QLatin1Char('[')) + token.count(QLatin1Char('(')));
        depth -= static_cast<int>(token.count(QLatin1Char(']')) + token.count(QLatin1Char(')')));
    }
    return words;
}

}  // namespace

QStringList WithAbsolutePaths(const CliCommand& command, QStringList args)
{
    const QStringList words = positionalWords(QString::fromLatin1(command.usage));
    for (qsizetype i = 0; i < args.size() && !words.isEmpty(); ++i) {
        // The last word stands for all that follow when it repeats ("PDF...").
        const QString& word = i < words.size() ? words.at(i) : words.last();
        if ((i < words.size() || word.endsWith(QLatin1String("..."))) && NamesPath(word))
            args[i] = AbsolutePath(args.at(i));
    }
    return args;
}
