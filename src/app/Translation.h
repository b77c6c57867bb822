#pragma once
// The operator's texts in the desktop's language. The sources hold them as the program has always
// shown them (Italian, some English); a desktop in English gets them all in English from the
// translation built into the program (translations/orvalog_en.ts); any other desktop sees the
// sources' own texts.
#include <QLocale>
#include <QTranslator>
#include <memory>

/// Installs in the application the translation for `locale`'s language, before any window is made.
/// Returns it (it leaves the application when destroyed), or null where the sources' texts are shown.
std::unique_ptr<QTranslator> installTranslation(const QLocale& locale = QLocale::system());
