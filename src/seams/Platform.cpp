/*
 * Copies the build's configured macros into a Deployment; QStringLiteral takes only string
 * literals, so a macro that is missing or a number stops the build.
 */
#include "seams/Platform.h"

#include "config.h"

Deployment Deployment::fromBuild()
{
    Deployment d;
    d.title = QStringLiteral(ORVALOG_TITLE);
    d.version = QStringLiteral(ORVALOG_VERSION);
    d.projectUrl = QStringLiteral(ORVALOG_PROJECT_URL);
    d.qrzXmlBase = QStringLiteral(ORVALOG_QRZ_XML_BASE);
    d.qrzWebBase = QStringLiteral(ORVALOG_QRZ_WEB_BASE);
    d.qrzName = QStringLiteral(ORVALOG_QRZ_NAME);
    d.mapBase = QStringLiteral(ORVALOG_MAP_BASE);
    d.mapDefaultKey = QStringLiteral(ORVALOG_MAP_DEFAULT_KEY);
    return d;
}
