/*
 * Installs one callback on the store that turns its reports into message boxes, with the icon
 * chosen by the report's kind.
 */
#include "app/LogbookReports.h"

#include "core/LogbookStore.h"
#include "core/WaitCursor.h"
#include "seams/Platform.h"

void showLogbookReports(LogbookStore& store, Prompter& prompter, const QString& title)
{
    // The title is copied but the prompter is held by reference, so it must outlive the callback.
    store.setReporter([&prompter, title](LogbookStore::Report kind, const QString& text) {
        switch (kind) {
        case LogbookStore::Report::Error:
            prompter.message(text, title, Prompter::Icon::Critical);
            return;
        case LogbookStore::Report::NoData:
            // The pointer first, so the message is not shown under the hourglass.
            WaitCursor::restoreAll();
            prompter.message(text, title, Prompter::Icon::Information);
            return;
        }
    });
}
