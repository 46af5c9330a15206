#pragma once

#include "common/number_flags.h"

#include <QString>

struct TConditionSet;

// The conditions of a conditioned system written as text, one line per filter that the
// editor would include, in the editor's terms:
//   DISPARI [MIN MAX]
//   DECINE_DIVERSE [MIN MAX]
//   FINALI_DIVERSE [MIN MAX]
//   DECINA D [MIN MAX]                D 1..9
//   GRUPPO G NUMBERS [MIN MAX]        G 1..3, NUMBERS comma-separated, all in the system
// Fields are separated by blanks or tabs; blank lines and lines starting with # are ignored.
// MIN and MAX are values the editor's Minimo/Massimo drop-downs offer, both or neither;
// without them the filter keeps the editor's defaults.
//
// On success `set` holds the system's reset conditions with the filters of the text
// enabled. On failure `error` holds the first fault (Italian) and `set` is unspecified.
bool ParseConditions(const QString& text, const NumberFlags& system, int k, TConditionSet& set,
                     QString& error);
bool ReadConditionsFile(const QString& path, const NumberFlags& system, int k, TConditionSet& set,
                        QString& error);
