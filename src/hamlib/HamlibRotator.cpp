/*
 * Lists the rotator models Hamlib knows and opens one of them as a connection that can be turned
 * and asked for its position. Opening runs in a fixed order: the handle is made, configured, given
 * to the port hook and only then opened, so that a blocked opening can be interrupted too. From
 * then on the connection owns the handle and closes it when destroyed. Failures come back as error
 * text, where an empty string means success.
 */
#include "hamlib/HamlibRotator.h"

#include "hamlib/HamlibCommon.h"

#include <QCoreApplication>
#include <hamlib/rig.h>
#include <hamlib/rotator.h>

#include <clocale>
#include <sys/socket.h>

namespace {

int collect(const struct rot_caps* caps, rig_ptr_t data)
{
    auto* list = static_cast<QList<RigModel>*>(data);
    list->append({int(caps->rot_model), QString::fromLatin1(caps->mfg_name).trimmed(),
                  QString::fromLatin1(caps->model_name).trimmed(), HamlibCommon::portKind(caps->port_type)});
    return 1; // go on
}

/// As for a radio: the rotator's network port can be shut from another thread, which ends every wait
/// on it (a rotctld that never answers); a serial port is left as it is.
void attachPort(RigPortHook& hook, ROT* rot)
{
    // Read afresh at each call, because the descriptor exists only once rot_open has run, which is
    // after the hook is attached. The atomic load is there because another thread may be asking.
    const auto port = [rot] { return __atomic_load_n(&rot->state.rotport.fd, __ATOMIC_RELAXED); };
    hook.attach(
        [port] {
            // Shutting the reading side makes a blocked read return at once, while the descriptor
            // itself stays open for rot_close.
            if (const int fd = port(); fd > 0)
                ::shutdown(fd, SHUT_RD);
        },
        [] { return qint64(-1); });
}

// The hook is detached before rot_cleanup frees the handle, since its callback reads the
// descriptor through that handle. It stays attached during rot_close, so a wait there can still be
// ended.
void closeRotator(ROT* rot, RigPortHook& hook)
{
    rot_close(rot);
    hook.detach();
    rot_cleanup(rot);
}

class HamlibRotatorConnection : public RotatorConnection {
public:
    HamlibRotatorConnection(ROT* rot, RigPortHook& hook) : m_rot(rot), m_hook(hook) {}
    ~HamlibRotatorConnection() override { closeRotator(m_rot, m_hook); }
    // A copy would close and free the same handle a second time.
    HamlibRotatorConnection(const HamlibRotatorConnection&) = delete;
    HamlibRotatorConnection& operator=(const HamlibRotatorConnection&) = delete;

    QString name() const override
    {
        return QStringLiteral("%1 %2").arg(QString::fromLatin1(m_rot->caps->mfg_name).trimmed(),
                                           QString::fromLatin1(m_rot->caps->model_name).trimmed());
    }

    RotatorLimits limits() const override
    {
        // The state's limits: the caps' own, or what the operator's configuration of Hamlib set.
        return {double(m_rot->state.min_az), double(m_rot->state.max_az)};
    }

    QString turnTo(double azimuth) override
    {
        // The elevation stays where it is: an azimuth rotator has none, an az-el one keeps its own.
        azimuth_t az = 0;
        elevation_t el = 0;
        // Without a readable position the elevation sent is 0; the reset also discards anything a
        // failed read left in it.
        if (m_rot->caps->get_position && rot_get_position(m_rot, &az, &el) != RIG_OK)
            el = 0;
        const int code = rot_set_position(m_rot, azimuth_t(azimuth), el);
        return code == RIG_OK ? QString() : HamlibCommon::errorText(code);
    }

    QString position(double& azimuth) override
    {
        azimuth_t az = 0;
        elevation_t el = 0;
        const int code = rot_get_position(m_rot, &az, &el);
        if (code != RIG_OK)
            return HamlibCommon::errorText(code);
        // Written on success only: after an error the caller's value is unchanged.
        azimuth = double(az);
        return {};
    }

private:
    ROT* m_rot;
    // Borrowed, and used in the destructor, so the hook must outlive the connection.
    RigPortHook& m_hook;
};

} // namespace

HamlibRotator::HamlibRotator()
{
    // With a decimal comma in force, 12.5 would be written as "12,5" in commands. The setting
    // applies to the whole process.
    std::setlocale(LC_NUMERIC, "C");
    rig_set_debug(RIG_DEBUG_NONE);
    rot_load_all_backends();
}

QList<RigModel> HamlibRotator::models() const
{
    QList<RigModel> list;
    rot_list_foreach(collect, &list);
    return list;
}

int HamlibRotator::netRotctlModel() const
{
    return ROT_MODEL_NETROTCTL;
}

RotatorOpening HamlibRotator::open(const RotatorLink& link, RigPortHook& hook)
{
    RotatorOpening opening;
    ROT* rot = rot_init(rot_model_t(link.model));
    if (!rot) {
        opening.error =
            QCoreApplication::translate("HamlibRotator", "Hamlib knows no rotator model %1").arg(link.model);
        opening.modelUnknown = true;
        return opening;
    }
    // An empty port or a speed of 0 leaves Hamlib's own default in place.
    if (!link.port.isEmpty())
        rot_set_conf(rot, rot_token_lookup(rot, "rot_pathname"), link.port.toLocal8Bit().constData());
    if (link.speed > 0)
        rot_set_conf(rot, rot_token_lookup(rot, "serial_speed"), QByteArray::number(link.speed).constData());
    attachPort(hook, rot);
    const int code = rot_open(rot);
    if (code != RIG_OK) {
        // No connection exists yet to release the handle, so it is done here.
        closeRotator(rot, hook);
        opening.error = HamlibCommon::errorText(code);
        return opening;
    }
    opening.rotator = std::make_unique<HamlibRotatorConnection>(rot, hook);
    return opening;
}

RotatorLibrary* orvalog_make_rotator_library()
{
    return new HamlibRotator;
}
