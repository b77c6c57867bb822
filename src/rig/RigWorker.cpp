#include "rig/RigWorker.h"

#include <QTimer>

#include <hamlib/rig.h>

RigWorker::RigWorker(QObject* parent) : QObject(parent), m_poll(new QTimer(this)), m_retry(new QTimer(this))
{
    m_retry->setSingleShot(true);
    connect(m_poll, &QTimer::timeout, this, &RigWorker::poll);
    connect(m_retry, &QTimer::timeout, this, &RigWorker::open);
}

RigWorker::~RigWorker()
{
    close();
}

void RigWorker::start(const RigLink& link)
{
    stop();
    m_link = link;
    open();
}

void RigWorker::stop()
{
    m_poll->stop();
    m_retry->stop();
    close();
}

void RigWorker::close()
{
    if (!m_rig)
        return;
    rig_close(m_rig);
    rig_cleanup(m_rig);
    m_rig = nullptr;
}

void RigWorker::fail(int code)
{
    close();
    m_poll->stop();
    // rigerror2 gives the message alone, without Hamlib's trace of the calls that led to it.
    Q_EMIT failed(QString::fromLocal8Bit(rigerror2(code)).trimmed());
    m_retry->start(kRetryMs);
}

void RigWorker::open()
{
    close();
    m_rig = rig_init(rig_model_t(m_link.model));
    if (!m_rig) {
        m_poll->stop();
        Q_EMIT failed(QStringLiteral("Hamlib knows no rig model %1").arg(m_link.model));
        return; // no retry: the model will not appear later
    }
    if (!m_link.port.isEmpty())
        rig_set_conf(m_rig, rig_token_lookup(m_rig, "rig_pathname"), m_link.port.toLocal8Bit().constData());
    if (m_link.speed > 0)
        rig_set_conf(m_rig, rig_token_lookup(m_rig, "serial_speed"),
                     QByteArray::number(m_link.speed).constData());
    // Every reading asks the radio itself: Hamlib's own cache would hold a change back.
    rig_set_cache_timeout_ms(m_rig, HAMLIB_CACHE_ALL, 0);
    const int code = rig_open(m_rig);
    if (code != RIG_OK) {
        fail(code);
        return;
    }
    m_lastHz = -1;
    m_lastMode.clear();
    Q_EMIT connected(QStringLiteral("%1 %2").arg(QString::fromLatin1(m_rig->caps->mfg_name).trimmed(),
                                                 QString::fromLatin1(m_rig->caps->model_name).trimmed()));
    poll();
    if (m_rig)
        m_poll->start(m_link.pollMs);
}

void RigWorker::poll()
{
    if (!m_rig)
        return;
    freq_t freq = 0;
    int code = rig_get_freq(m_rig, RIG_VFO_CURR, &freq);
    if (code != RIG_OK) {
        fail(code);
        return;
    }
    rmode_t mode = RIG_MODE_NONE;
    pbwidth_t width = 0;
    code = rig_get_mode(m_rig, RIG_VFO_CURR, &mode, &width);
    if (code != RIG_OK) {
        fail(code);
        return;
    }
    const auto hz = qint64(freq + 0.5);
    const QString modeName = QString::fromLatin1(rig_strrmode(mode));
    if (hz == m_lastHz && modeName == m_lastMode)
        return;
    m_lastHz = hz;
    m_lastMode = modeName;
    Q_EMIT reading(hz, modeName);
}
