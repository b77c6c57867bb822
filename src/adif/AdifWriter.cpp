#include "adif/AdifWriter.h"

#include "adif/Cp1252.h"

#include <cmath>

namespace {

// "<name:length>data", with the data first reduced to the file's code page so that the length is
// right in bytes too. Line breaks inside a value would break the one-record-a-line form that the
// import reads back, so they become blanks.
void appendField(QString& line, QLatin1String tagHead, const QString& value)
{
    QString data = Cp1252::representable(value);
    for (QChar& c : data) {
        if (c == QLatin1Char('\r') || c == QLatin1Char('\n'))
            c = QLatin1Char(' ');
    }
    line += tagHead;
    line += QString::number(data.size());
    line += QLatin1Char('>');
    line += data;
}

QString versionPart(const QString& part)
{
    bool ok = false;
    const int n = part.trimmed().toInt(&ok);
    return ok ? QString::number(n) : part.trimmed();
}

} // namespace

QStringList AdifWriter::headerLines(const AdifHeader& h)
{
    QStringList parts = h.version.split(QLatin1Char('.'));
    for (QString& part : parts)
        part = versionPart(part);
    const QString version = parts.join(QLatin1Char('.'));
    const QString title = Cp1252::representable(h.title);
    const QString versionText = Cp1252::representable(version);

    QStringList lines;
    lines << Cp1252::representable(QStringLiteral("ADIF export from ") + h.title + QStringLiteral(" ver.") +
                                   version + h.buildNote + QStringLiteral(" [ ") + h.projectUrl +
                                   QStringLiteral(" ]"));
    lines << Cp1252::representable(QStringLiteral("Log generated on ") +
                                   h.localNow.toString(QStringLiteral("MM-dd-yyyy")) + QLatin1Char(' ') +
                                   h.localNow.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" by ") +
                                   h.myCall);
    lines << QString();
    lines << QStringLiteral("<ADIF_VER:4>1.00");
    lines << QStringLiteral("<PROGRAMID:%1>%2").arg(title.size()).arg(title);
    lines << QStringLiteral("<PROGRAMVERSION:%1>%2").arg(versionText.size()).arg(versionText);
    lines << QStringLiteral("<EOH>");
    lines << QString();
    return lines;
}

QString AdifWriter::plainText(const QVariant& value)
{
    if (!value.isValid() || value.isNull())
        return QString();
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isfinite(d) && d == std::trunc(d) && std::fabs(d) < 9e15)
            return QString::number(qint64(d));
        return QString::number(d, 'g', 15);
    }
    default:
        return value.toString();
    }
}

QString AdifWriter::frequencyText(const QVariant& hertz)
{
    if (!hertz.isValid() || hertz.isNull())
        return QString();
    QString digits;
    bool ok = false;
    const double d = hertz.toDouble(&ok);
    if (ok && std::isfinite(d) && std::fabs(d) < 9e15)
        digits = QString::number(qint64(std::llround(d))); // whole hertz: no stray fraction in the text
    else
        digits = plainText(hertz).trimmed();
    if (digits.size() > 6)
        digits.insert(digits.size() - 6, QLatin1Char('.'));
    return digits;
}

QString AdifWriter::squareText(const QString& locator)
{
    if (locator.size() == 6)
        return locator.left(4);
    if (locator.size() == 4)
        return locator;
    return QString();
}

QString AdifWriter::distanceText(const QVariant& km)
{
    if (!km.isValid() || km.isNull())
        return QString();
    bool ok = false;
    const double d = km.toDouble(&ok);
    if (!ok || !std::isfinite(d) || std::fabs(d) >= 9e15)
        return QString();
    return QString::number(qint64(std::floor(d)));
}

QString AdifWriter::recordLine(const AdifContact& c, const QString& myCall, const QString& myLocator)
{
    QString line;
    line.reserve(420);

    const bool hasOn = c.timeOn.isValid();
    line += hasOn ? QStringLiteral("<qso_date:8>") + c.timeOn.toString(QStringLiteral("yyyyMMdd"))
                  : QStringLiteral("<qso_date:0>");
    line += hasOn ? QStringLiteral(" <time_on:6>") + c.timeOn.toString(QStringLiteral("hhmmss"))
                  : QStringLiteral(" <time_on:0>");
    line += c.timeOff.isValid()
                ? QStringLiteral(" <time_off:6>") + c.timeOff.toString(QStringLiteral("hhmmss"))
                : QStringLiteral(" <time_off:0>");

    appendField(line, QLatin1String(" <CALL:"), c.call);
    appendField(line, QLatin1String(" <mode:"), c.mode);
    appendField(line, QLatin1String(" <freq:"), frequencyText(c.freq));
    appendField(line, QLatin1String(" <band:"), c.band);
    appendField(line, QLatin1String(" <rst_sent:"), c.rstSent);
    appendField(line, QLatin1String(" <rst_rcvd:"), c.rstRcvd);
    appendField(line, QLatin1String(" <stx:"), plainText(c.stx));
    appendField(line, QLatin1String(" <srx:"), plainText(c.srx));
    // The square is taken from the locator as written, so both agree in the file.
    const QString locator = Cp1252::representable(c.gridsquare);
    appendField(line, QLatin1String(" <GRIDSQUARE:"), locator);
    appendField(line, QLatin1String(" <VUCC_GRIDS:"), squareText(locator));
    appendField(line, QLatin1String(" <COUNTRY:"), c.country);
    appendField(line, QLatin1String(" <CNTY:"), c.cnty);
    appendField(line, QLatin1String(" <QTH:"), c.qth);
    appendField(line, QLatin1String(" <NAME:"), c.name);
    appendField(line, QLatin1String(" <COMMENT:"), c.comment);
    appendField(line, QLatin1String(" <QSL_SENT:"), c.qslSent);
    appendField(line, QLatin1String(" <QSL_RCVD:"), c.qslRcvd);
    appendField(line, QLatin1String(" <MY_CALL:"), myCall);
    appendField(line, QLatin1String(" <MY_GRIDSQUARE:"), myLocator);
    appendField(line, QLatin1String(" <DISTANCE:"), distanceText(c.distance));
    appendField(line, QLatin1String(" <COL_USER_DEFINED_0:"), c.contest);
    line += QStringLiteral(" <EOR>");
    return line;
}
