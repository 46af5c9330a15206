#include "storage/firebird_status.h"

QString FirebirdStatusText(const ISC_STATUS* status) {
    QString text;
    char buffer[1024];
    const ISC_STATUS* cursor = status;
    while (fb_interpret(buffer, sizeof buffer, &cursor)) {
        if (!text.isEmpty()) text += QLatin1Char(' ');
        text += QString::fromUtf8(buffer);
    }
    return text;
}

bool FirebirdStatusHas(const ISC_STATUS* status, ISC_STATUS code) {
    // Clusters of (argument kind, value), ending with isc_arg_end; strings and numbers are
    // arguments of the codes before them.
    for (int i = 0; i < ISC_STATUS_LENGTH - 1 && status[i] != isc_arg_end;) {
        const ISC_STATUS kind = status[i];
        if (kind == isc_arg_gds && status[i + 1] == code) return true;
        i += kind == isc_arg_cstring ? 3 : 2;
    }
    return false;
}
