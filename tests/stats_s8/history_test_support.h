#pragma once

#include <QStringList>

// Compares the rows of a replay with the reference: every row exactly, except the averages
// (the MEDIE row), whose values may differ in the last digits with the order of the sum.
// Returns an empty text when they match, else what differs.
QString CompareHistoryRows(const QStringList& actual, const QStringList& expected);
