#pragma once
// The program's command line: --help and --version answer and end the run; everything else starts
// the setup dialog. Qt's own options (-platform, -style, ...) are left to QApplication.

#include <QString>
#include <QStringList>

struct CommandLineAnswer {
    bool run = true; // false: the run ends with exitCode after writing out and err
    int exitCode = 0;
    QString out; // for standard output
    QString err; // for standard error
};

class CommandLine {
public:
    /// Before QApplication exists: answers --help and --version (so they work without a display) and
    /// lets everything else through, since Qt's options are still among `arguments`.
    static CommandLineAnswer early(const QStringList& arguments, const QString& title,
                                   const QString& version);
    /// After QApplication took its options away: anything still unknown is refused with a usage hint.
    static CommandLineAnswer strict(const QStringList& arguments, const QString& title,
                                    const QString& version);

    static QString helpText(const QString& program, const QString& title);
};
