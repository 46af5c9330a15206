#pragma once

#include <QStringList>

#include <functional>

class CliContext;

// sortavo-cli import-lotto FILE / import-senal FILE: replace an archive with an archive file.
// Exit status 0 only when the archive was replaced.
int ImportLottoCommand(CliContext& context, const QStringList& args);
int ImportSenalCommand(CliContext& context, const QStringList& args);

// sortavo-cli update-lotto [--ricalcola] FILE / update-senal [--ricalcola] FILE: add the
// file's draws the archive does not have. With --ricalcola, and only when something was
// added, `recompute` (the game's statistics recompute command) runs next in the same process.
using RecomputeCommand = std::function<int(CliContext&)>;
int UpdateLottoCommand(CliContext& context, const QStringList& args,
                       const RecomputeCommand& recompute);
int UpdateSenalCommand(CliContext& context, const QStringList& args,
                       const RecomputeCommand& recompute);
