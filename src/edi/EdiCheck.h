#pragma once
// What contest robots and log checkers refuse or flag in an EDI (REG1TEST) file, found before the
// file is sent. Pure: the lines of a file in, the findings out; no logbook, no widgets, no files.
// The same check runs over a file as the export would write it and over any file the operator picks.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

namespace EdiCheck {

enum class Severity {
    Error,   // a robot refuses the file
    Warning, // a QSO may be lost, or a field is missing
};

/// One rule of the table: a short name, its severity and what it asks of the file.
struct Rule {
    const char* id;
    Severity severity;
    const char* what;
};

/// Every rule, in the order the report explains them.
const QVector<Rule>& rules();
/// The rule of that name, or nullptr.
const Rule* findRule(const QString& id);

/// One thing to fix: where (1-based line of the file; 0 for the file as a whole), whose QSO, which
/// field, and what is wrong with it.
struct Finding {
    QString rule;
    Severity severity = Severity::Error;
    int line = 0;
    QString call;
    QString field;
    QString text;
    /// The file the finding belongs to, when one report covers several.
    QString file;
};

/// The bands a PBand line may name, as the format spells them ("1,3 GHz").
const QStringList& bandNames();

/// Checks the text lines of a file (without their line ends).
QVector<Finding> check(const QStringList& lines);
/// Checks a file's bytes: its lines split at LF (a CR before it dropped), read as UTF-8 when they
/// are valid UTF-8, else as Windows-1252. Bytes above 127 are a finding of their own.
QVector<Finding> checkBytes(const QByteArray& bytes);
/// The text lines of a file's bytes, as checkBytes() reads them.
QStringList linesOf(const QByteArray& bytes);

int errors(const QVector<Finding>& findings);
int warnings(const QVector<Finding>& findings);

/// "error"/"warning".
QString severityText(Severity severity);
/// The report as text, one finding a line, tab-separated: file (when any names one), line, severity,
/// call, field, what to fix. The first line names the columns.
QString reportText(const QVector<Finding>& findings);

} // namespace EdiCheck
