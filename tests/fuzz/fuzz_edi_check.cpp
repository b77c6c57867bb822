// The EDI check, the EDI reader and the Cabrillo check on any bytes, as "Check an EDI file..." and
// "Import from EDI" meet files of other programs: no crash, no hang, and every finding names a line
// of the file (or the file as a whole) and a rule of its table.
#include "cabrillo/CabrilloCheck.h"
#include "edi/EdiCheck.h"
#include "edi/EdiReader.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void check(bool holds)
{
    if (!holds)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    const qsizetype lines = EdiCheck::linesOf(bytes).size();
    for (const EdiCheck::Finding& f : EdiCheck::checkBytes(bytes)) {
        check(f.line >= 0 && f.line <= lines);
        check(EdiCheck::findRule(f.rule) != nullptr);
    }
    const EdiLog log = EdiReader::read(bytes);
    for (const EdiReadQso& q : log.qsos) {
        check(q.timeOn.isValid() && !q.call.isEmpty());
        check(q.line >= 1 && q.line <= lines);
        check(!EdiReader::contactValues(log, q, true).isEmpty());
    }
    for (const EdiCheck::Finding& f : CabrilloCheck::checkBytes(bytes, CabrilloExchange()))
        check(f.line >= 0 && f.line <= lines);
    return 0;
}
