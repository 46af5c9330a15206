#pragma once

#include <QString>

#include <ibase.h>

// The Firebird client library's status vector, for the few places that call the library itself
// (creating a database, the locks of the jobs).

// The messages of a failed call, joined by spaces.
QString FirebirdStatusText(const ISC_STATUS* status);
// Whether the failed call's status holds the error `code` (isc_lock_timeout, ...).
bool FirebirdStatusHas(const ISC_STATUS* status, ISC_STATUS code);
