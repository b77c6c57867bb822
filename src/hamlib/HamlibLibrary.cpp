#include "hamlib/HamlibLibrary.h"

#include "hamlib/HamlibCommon.h"

#include <QCoreApplication>
#include <hamlib/rig.h>

#include <clocale>
#include <cstddef>
#include <linux/tcp.h> // the kernel's tcp_info, which counts the bytes received
#include <netinet/in.h>
#include <sys/socket.h>

namespace {

int collect(const struct rig_caps* caps, rig_ptr_t data)
{
    auto* list = static_cast<QList<RigModel>*>(data);
    list->append({int(caps->rig_model), QString::fromLatin1(caps->mfg_name).trimmed(),
                  QString::fromLatin1(caps->model_name).trimmed(), HamlibCommon::portKind(caps->port_type)});
    return 1; // go on
}

/// Ends the waits on the radio's network port from another thread: once its reading side is shut, the
/// data still queued and arriving is dropped and every read sees the end, so Hamlib's loops that read
/// while data keeps coming (its flush of the port before each command) stop. A serial port is no
/// socket and is left as it is.
void attachPort(RigPortHook& hook, RIG* rig)
{
    // Hamlib sets the descriptor while opening and zeroes it when closing, in the radio's thread.
    const auto port = [rig] { return __atomic_load_n(&rig->state.rigport.fd, __ATOMIC_RELAXED); };
    hook.attach(
        [port] {
            if (const int fd = port(); fd > 0)
                ::shutdown(fd, SHUT_RD);
        },
        [port]() -> qint64 {
            const int fd = port();
            tcp_info info{};
            socklen_t size = sizeof info;
            if (fd <= 0 || ::getsockopt(fd, IPPROTO_TCP, TCP_INFO, &info, &size) != 0 ||
                size < offsetof(tcp_info, tcpi_bytes_received) + sizeof info.tcpi_bytes_received)
                return -1;
            return qint64(info.tcpi_bytes_received);
        });
}

/// Closes the radio; its port may be cut until Hamlib has closed it, not once the radio's memory goes.
void closeRig(RIG* rig, RigPortHook& hook)
{
    rig_close(rig);
    hook.detach();
    rig_cleanup(rig);
}

class HamlibConnection : public RigConnection {
public:
    HamlibConnection(RIG* rig, RigPortHook& hook) : m_rig(rig), m_hook(hook) {}
    ~HamlibConnection() override { closeRig(m_rig, m_hook); }
    HamlibConnection(const HamlibConnection&) = delete;
    HamlibConnection& operator=(const HamlibConnection&) = delete;

    QString name() const override
    {
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(m_rig->caps->mfg_name).trimmed(),
                                           QString::fromLatin1(m_rig->caps->model_name).trimmed());
    }

    RigReading read() override
    {
        RigReading r;
        freq_t freq = 0;
        int code = rig_get_freq(m_rig, RIG_VFO_CURR, &freq);
        if (code != RIG_OK) {
            r.error = HamlibCommon::errorText(code);
            return r;
        }
        rmode_t mode = RIG_MODE_NONE;
        pbwidth_t width = 0;
        code = rig_get_mode(m_rig, RIG_VFO_CURR, &mode, &width);
        if (code != RIG_OK) {
            r.error = HamlibCommon::errorText(code);
            return r;
        }
        r.hz = qint64(freq + 0.5);
        r.mode = QString::fromLatin1(rig_strrmode(mode));
        return r;
    }

private:
    RIG* m_rig;
    RigPortHook& m_hook;
};

} // namespace

HamlibLibrary::HamlibLibrary()
{
    // Hamlib switches the numeric locale to "C" around its calls, from the rig thread, and switches
    // back through the name the switch itself freed; it also changes the locale of the whole program
    // under the window's feet. Qt formats numbers through QLocale, never the C library's locale, so
    // the program takes "C" once here: Hamlib's switches then change nothing and free nothing.
    std::setlocale(LC_NUMERIC, "C");
    rig_set_debug(RIG_DEBUG_NONE);
    rig_load_all_backends();
}

QList<RigModel> HamlibLibrary::models() const
{
    QList<RigModel> list;
    rig_list_foreach(collect, &list);
    return list;
}

int HamlibLibrary::netRigctlModel() const
{
    return RIG_MODEL_NETRIGCTL;
}

RigOpening HamlibLibrary::open(const RigLink& link, RigPortHook& hook)
{
    RigOpening opening;
    RIG* rig = rig_init(rig_model_t(link.model));
    if (!rig) {
        opening.error =
            QCoreApplication::translate("HamlibLibrary", "Hamlib knows no rig model %1").arg(link.model);
        opening.modelUnknown = true;
        return opening;
    }
    if (!link.port.isEmpty())
        rig_set_conf(rig, rig_token_lookup(rig, "rig_pathname"), link.port.toLocal8Bit().constData());
    if (link.speed > 0)
        rig_set_conf(rig, rig_token_lookup(rig, "serial_speed"), QByteArray::number(link.speed).constData());
    // Every reading asks the radio itself: Hamlib's own cache would hold a change back.
    rig_set_cache_timeout_ms(rig, HAMLIB_CACHE_ALL, 0);
    attachPort(hook, rig);
    const int code = rig_open(rig);
    if (code != RIG_OK) {
        closeRig(rig, hook);
        opening.error = HamlibCommon::errorText(code);
        return opening;
    }
    opening.rig = std::make_unique<HamlibConnection>(rig, hook);
    return opening;
}

RigLibrary* orvalog_make_rig_library()
{
    return new HamlibLibrary;
}
