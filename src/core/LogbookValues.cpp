#include "core/LogbookValues.h"

#include "core/TextForms.h"

#include <QRegularExpression>

#include <cmath>

namespace LogbookValues {

namespace {

QString format(const QDate& d, int h, int m, int s)
{
    const QTime t(h, m, s);
    if (!d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::UTC).toString(QLatin1String(TextForms::kStoredFormat));
}

int num(const QRegularExpressionMatch& m, int group)
{
    return m.captured(group).isEmpty() ? 0 : m.captured(group).toInt();
}

QString parseDate(const QString& input, bool slashesMonthFirst)
{
    static const QRegularExpression iso(
        QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[ T](\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression slashed(
        QStringLiteral("^(\\d{1,2})/(\\d{1,2})/(\\d{4})(?: (\\d{1,2}):(\\d{2})(?::(\\d{2}))?)?$"));
    static const QRegularExpression timeOnly(QStringLiteral("^(\\d{1,2}):(\\d{2})(?::(\\d{2}))?$"));
    const QString text = input.trimmed();
    if (auto m = iso.match(text); m.hasMatch())
        return format(QDate(num(m, 1), num(m, 2), num(m, 3)), num(m, 4), num(m, 5), num(m, 6));
    if (auto m = slashed.match(text); m.hasMatch()) {
        const int first = num(m, 1), second = num(m, 2);
        const QDate d = slashesMonthFirst ? QDate(num(m, 3), first, second) : QDate(num(m, 3), second, first);
        return format(d, num(m, 4), num(m, 5), num(m, 6));
    }
    if (auto m = timeOnly.match(text); m.hasMatch())
        return format(QDate(1899, 12, 30), num(m, 1), num(m, 2), num(m, 3));
    return {};
}

QString refused(const QString& column, const QVariant& value)
{
    return QStringLiteral("Data type mismatch: the value '%1' cannot be stored in column %2.")
        .arg(value.toString(), column);
}

bool isWhole(double d)
{
    return std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9.0e15;
}

} // namespace

QString storedDateText(const QString& text)
{
    return parseDate(text, false);
}

QString storedDateFromJetLiteral(const QString& text)
{
    return parseDate(text, true);
}

bool toStored(ColumnKind kind, const QString& column, const QVariant& value, QVariant* stored, QString* error)
{
    *stored = QVariant();
    if (!value.isValid() || value.isNull())
        return true;
    const int type = value.metaType().id();
    const bool isText = type == QMetaType::QString || type == QMetaType::QByteArray;
    const QString textValue = isText ? value.toString().trimmed() : QString();

    switch (kind) {
    case ColumnKind::Text:
        if (type == QMetaType::QDateTime)
            *stored = value.toDateTime().toString(QLatin1String(TextForms::kStoredFormat));
        else if (type == QMetaType::QDate)
            *stored = value.toDate().toString(QStringLiteral("yyyy-MM-dd"));
        else
            *stored = value.toString();
        return true;

    case ColumnKind::DateTime:
        if (type == QMetaType::QDateTime) {
            const QDateTime t = value.toDateTime();
            if (t.isValid()) {
                *stored = t.toString(QLatin1String(TextForms::kStoredFormat));
                return true;
            }
        } else if (type == QMetaType::QDate) {
            const QDate d = value.toDate();
            if (d.isValid()) {
                *stored = format(d, 0, 0, 0);
                return true;
            }
        } else if (isText) {
            if (textValue.isEmpty())
                return true;
            const QString s = storedDateText(textValue);
            if (!s.isEmpty()) {
                *stored = s;
                return true;
            }
        }
        break;

    case ColumnKind::Integer:
        if (isText) {
            if (textValue.isEmpty())
                return true;
            static const QRegularExpression digits(QStringLiteral("^[+-]?\\d+$"));
            bool ok = false;
            const qlonglong n = digits.match(textValue).hasMatch() ? textValue.toLongLong(&ok) : 0;
            if (ok) {
                *stored = n;
                return true;
            }
        } else if (type == QMetaType::Double || type == QMetaType::Float) {
            const double d = value.toDouble();
            if (std::isfinite(d) && std::fabs(d) < 9.0e18) {
                *stored = qlonglong(TextForms::roundHalfEven(d)); // Jet's CLng rounding
                return true;
            }
        } else if (value.canConvert<qlonglong>() && type != QMetaType::QDateTime &&
                   type != QMetaType::QDate && type != QMetaType::Bool) {
            bool ok = false;
            const qlonglong n = value.toLongLong(&ok);
            if (ok) {
                *stored = n;
                return true;
            }
        }
        break;

    case ColumnKind::Real:
        if (isText) {
            if (textValue.isEmpty())
                return true;
            static const QRegularExpression decimal(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$"));
            bool ok = false;
            const double d = decimal.match(textValue).hasMatch() ? textValue.toDouble(&ok) : 0;
            if (ok) {
                *stored = d;
                return true;
            }
        } else if (type != QMetaType::QDateTime && type != QMetaType::QDate && type != QMetaType::Bool &&
                   value.canConvert<double>()) {
            bool ok = false;
            const double d = value.toDouble(&ok);
            if (ok && std::isfinite(d)) {
                *stored = d;
                return true;
            }
        }
        break;
    }
    if (error)
        *error = refused(column, value);
    return false;
}

QVariant toBind(const QVariant& value)
{
    const int type = value.metaType().id();
    if (type == QMetaType::QDateTime)
        return value.toDateTime().toString(QLatin1String(TextForms::kStoredFormat));
    if (type == QMetaType::QDate)
        return value.toDate().toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    if (type == QMetaType::QString) {
        static const QRegularExpression minutes(QStringLiteral("^\\d{4}-\\d{2}-\\d{2} \\d{2}:\\d{2}$"));
        static const QRegularExpression day(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
        const QString s = value.toString();
        if (s.size() == 16 && minutes.match(s).hasMatch())
            return s + QStringLiteral(":00");
        if (s.size() == 10 && day.match(s).hasMatch())
            return s + QStringLiteral(" 00:00:00");
    }
    return value;
}

QDateTime parseStored(const QString& s)
{
    // "yyyy-MM-dd hh:mm:ss", read by hand: fast, and never moved by a local-time rule.
    if (s.size() < 10)
        return {};
    auto digits = [&](int from, int count, bool* ok) {
        int v = 0;
        for (int i = from; i < from + count; ++i) {
            const char16_t c = s[i].unicode();
            if (c < u'0' || c > u'9') {
                *ok = false;
                return 0;
            }
            v = v * 10 + int(c - u'0');
        }
        return v;
    };
    bool ok = s[4] == QLatin1Char('-') && s[7] == QLatin1Char('-');
    const QDate d(digits(0, 4, &ok), digits(5, 2, &ok), digits(8, 2, &ok));
    QTime t(0, 0);
    if (s.size() >= 16) {
        ok = ok && (s[10] == QLatin1Char(' ') || s[10] == QLatin1Char('T')) && s[13] == QLatin1Char(':');
        const int h = digits(11, 2, &ok), m = digits(14, 2, &ok);
        int sec = 0;
        if (s.size() >= 19)
            sec = s[16] == QLatin1Char(':') ? digits(17, 2, &ok) : (ok = false, 0);
        t = QTime(h, m, sec);
    }
    if (!ok || !d.isValid() || !t.isValid())
        return {};
    return QDateTime(d, t, Qt::UTC);
}

QVariant typed(int kind, const QVariant& raw)
{
    if (!raw.isValid() || raw.isNull())
        return {};
    const int type = raw.metaType().id();
    switch (kind) {
    case int(ColumnKind::Integer):
        if (type == QMetaType::LongLong)
            return raw;
        if (type == QMetaType::Double) {
            const double d = raw.toDouble();
            return isWhole(d) ? QVariant(qlonglong(d)) : raw;
        }
        if (type == QMetaType::QString) {
            bool ok = false;
            const qlonglong n = raw.toString().trimmed().toLongLong(&ok);
            return ok ? QVariant(n) : raw;
        }
        return raw.toLongLong();
    case int(ColumnKind::Real):
        if (type == QMetaType::Double)
            return raw;
        if (type == QMetaType::QString) {
            bool ok = false;
            const double d = raw.toString().trimmed().toDouble(&ok);
            return ok ? QVariant(d) : raw;
        }
        return raw.toDouble();
    case int(ColumnKind::DateTime):
        if (type == QMetaType::QString) {
            const QDateTime t = parseStored(raw.toString());
            return t.isValid() ? QVariant(t) : raw;
        }
        if (type == QMetaType::QDateTime) {
            // A server engine hands dates over in local time: the wall clock is what was stored.
            const QDateTime t = raw.toDateTime();
            return t.isValid() ? QVariant(QDateTime(t.date(), t.time(), Qt::UTC)) : QVariant();
        }
        if (type == QMetaType::QDate) {
            const QDate d = raw.toDate();
            return d.isValid() ? QVariant(QDateTime(d, QTime(0, 0), Qt::UTC)) : QVariant();
        }
        return raw;
    case int(ColumnKind::Text):
        return type == QMetaType::QString ? raw : QVariant(text(raw));
    default:
        return raw;
    }
}

QString text(const QVariant& raw)
{
    if (!raw.isValid() || raw.isNull())
        return {};
    switch (raw.metaType().id()) {
    case QMetaType::QString:
        return raw.toString();
    case QMetaType::LongLong:
        return QString::number(raw.toLongLong());
    case QMetaType::Double: {
        const double d = raw.toDouble();
        return isWhole(d) ? QString::number(qlonglong(d)) : QString::number(d, 'g', 15);
    }
    case QMetaType::QDateTime:
        return raw.toDateTime().toString(QLatin1String(TextForms::kStoredFormat));
    case QMetaType::QDate: // a DATE column of a server table
        return raw.toDate().isValid() ? raw.toDate().toString(QStringLiteral("yyyy-MM-dd")) +
                                            QStringLiteral(" 00:00:00")
                                      : QString();
    default:
        return raw.toString();
    }
}

} // namespace LogbookValues
