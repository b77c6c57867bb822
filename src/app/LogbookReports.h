#pragma once
// Where the logbook store's reports reach the operator: the one place that turns them into message
// boxes, installed by the windows that use the store.

#include <QString>

class LogbookStore;
class Prompter;

/// Shows each report of `store` through `prompter` with the program's `title`: an error as a critical
/// message with the engine's words, "no data" as information once the pointer is normal again.
void showLogbookReports(LogbookStore& store, Prompter& prompter, const QString& title);
