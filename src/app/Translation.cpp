#include "app/Translation.h"

#include <QCoreApplication>

// The translations are a resource of the static library, which a program linking it must register by
// hand (outside any namespace: Q_INIT_RESOURCE declares a global function).
static void initTranslationResources()
{
    Q_INIT_RESOURCE(orvalog_translations);
}

std::unique_ptr<QTranslator> installTranslation(const QLocale& locale)
{
    if (locale.language() != QLocale::English)
        return {};
    initTranslationResources();
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(QStringLiteral(":/orvalog/i18n/orvalog_en.qm")))
        return {};
    QCoreApplication::installTranslator(translator.get());
    return translator;
}
