#include "core/WholeFile.h"

#include <QSaveFile>
#include <cerrno>

namespace WholeFile {

QString reasonOf(const QFileDevice& file, int error)
{
    const QString qt = file.errorString();
    if (error != 0 && (qt.isEmpty() || qt == QLatin1String("Unknown error")))
        return qt_error_string(error);
    return qt;
}

bool write(const QString& path, const QByteArray& bytes, QString* error)
{
    // Unbuffered: a write that stops short (a full disk, a file size limit) says so at once, with
    // the system's reason, instead of leaving a short file to be renamed into place.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        *error = file.errorString();
        return false;
    }
    qint64 done = 0;
    while (done < bytes.size()) {
        errno = 0;
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0) {
            const int why = errno != 0 ? errno : ENOSPC;
            *error = reasonOf(file, why);
            if (error->isEmpty() || *error == QLatin1String("Unknown error"))
                *error = qt_error_string(why);
            file.cancelWriting();
            return false;
        }
        done += n;
    }
    errno = 0;
    if (!file.commit()) {
        *error = reasonOf(file, errno);
        return false;
    }
    return true;
}

} // namespace WholeFile
