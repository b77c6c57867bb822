#pragma once
// The numeric locale of the whole process.

/// Takes the C library's "C" numbers for the process. QApplication takes the desktop's locale for the
/// C library (setlocale(LC_ALL, "")), and libraries that print numbers with printf follow it: the
/// spreadsheet library writes every real number of a workbook (row heights, widths, margins,
/// date-times) with "%g", so an Italian or German desktop's decimal comma makes the file corrupt.
/// Qt formats numbers through QLocale, never through the C library's locale, so what the window
/// shows keeps the desktop's forms. Called at start, once the application object exists and before
/// any file is written.
void useCNumericLocale();
