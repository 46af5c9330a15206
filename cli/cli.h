#pragma once

#include <QString>
#include <QStringList>

class QTextStream;

// Runs one sortavo-cli command line; returns the exit status.
int RunCli(const QStringList& arguments, QTextStream& out, QTextStream& err);
