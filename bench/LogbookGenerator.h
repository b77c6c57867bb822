#pragma once
// Fills a logbook with realistic contacts for the benchmarks: Italian and foreign calls (some
// portable "/P"), locators in and around Italy, the bands and modes of the entry form, contests of
// the catalogue, provinces as the province box writes them, and NULLs where HRD leaves them.

#include <QString>
#include <QStringList>

struct GeneratedLogbook {
    /// A call worked often (about 275 contacts in a log of 1,000,000).
    QString regularCall;
    /// A call worked now and then (about 25 contacts in a log of 1,000,000).
    QString occasionalCall;
};

/// The calls the generator uses for a given seed (the same whatever the count).
GeneratedLogbook generatedCalls(unsigned seed = 20201220);

/// Creates `path` with HRD's table (through the program's own createLogbook) and fills it with
/// `count` contacts in one transaction through one prepared statement. False with a text in `error`.
bool generateLogbook(const QString& path, qint64 count, QString* error, unsigned seed = 20201220);
