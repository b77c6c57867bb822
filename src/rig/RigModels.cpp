#include "rig/RigModels.h"

#include <hamlib/rig.h>

#include <algorithm>
#include <clocale>
#include <mutex>

QString RigModel::caption() const
{
    return QStringLiteral("%1 %2 (%3)").arg(maker, name).arg(number);
}

namespace {

RigPortKind portKind(rig_port_t port)
{
    switch (port) {
    case RIG_PORT_NONE:
        return RigPortKind::None;
    case RIG_PORT_SERIAL:
        return RigPortKind::Serial;
    case RIG_PORT_NETWORK:
        return RigPortKind::Network;
    default:
        return RigPortKind::Other;
    }
}

int collect(const struct rig_caps* caps, rig_ptr_t data)
{
    auto* list = static_cast<QList<RigModel>*>(data);
    list->append({int(caps->rig_model), QString::fromLatin1(caps->mfg_name).trimmed(),
                  QString::fromLatin1(caps->model_name).trimmed(), portKind(caps->port_type)});
    return 1; // go on
}

} // namespace

namespace RigModels {

void prepareHamlib()
{
    static std::once_flag once;
    std::call_once(once, [] {
        // Hamlib switches the numeric locale to "C" around its calls, from the rig thread, and switches
        // back through the name the switch itself freed; it also changes the locale of the whole program
        // under the window's feet. Qt formats numbers through QLocale, never the C library's locale, so
        // the program takes "C" once here: Hamlib's switches then change nothing and free nothing.
        std::setlocale(LC_NUMERIC, "C");
        rig_set_debug(RIG_DEBUG_NONE);
        rig_load_all_backends();
    });
}

const QList<RigModel>& all()
{
    static const QList<RigModel> models = [] {
        prepareHamlib();
        QList<RigModel> list;
        rig_list_foreach(collect, &list);
        std::sort(list.begin(), list.end(), [](const RigModel& a, const RigModel& b) {
            const int byMaker = QString::compare(a.maker, b.maker, Qt::CaseInsensitive);
            if (byMaker != 0)
                return byMaker < 0;
            const int byName = QString::compare(a.name, b.name, Qt::CaseInsensitive);
            return byName != 0 ? byName < 0 : a.number < b.number;
        });
        return list;
    }();
    return models;
}

const RigModel* find(int number)
{
    for (const RigModel& m : all())
        if (m.number == number)
            return &m;
    return nullptr;
}

int netRigctlModel()
{
    return RIG_MODEL_NETRIGCTL;
}

} // namespace RigModels
