#pragma once

#include <QStringList>

class CliContext;

// sortavo-cli check-wins TABLE K WHEEL MIN SCOPE: the win check of the system in TABLE (FSISOUT,
// FSISCOND or FSISREDU, combinations of K numbers) on a Lotto wheel (BA .. RN) or on the
// SuperEnalotto (S8), minimum score MIN, over the whole archive (tutto) or its latest draw
// (ultima). Rewrites FSISWINS as the window does and prints the completion text; a Lotto check
// adds its economic line.
int RunCheckWinsCommand(CliContext& context, const QStringList& args);
