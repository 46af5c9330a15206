/*
 * Import and update command-line verbs for both games. Import reads an archive file and replaces
 * the whole archive with ReplaceArchive, then prints how many rows were loaded and how many lines
 * were skipped or were duplicates. Update adds draws from a file with UpdateArchiveFromFile and
 * can chain the game's statistics recompute. Both report progress on the error stream through
 * CliLoadProgress and return 2 for bad usage and 1 when there is no database or loading fails; on
 * success Import returns 0, and Update returns 0 or the recompute's status.
 */
#include "cli/archive_cli.h"

#include "archive/archive_file.h"
#include "cli/cli_context.h"
#include "common/progress.h"
#include "storage/tdm1.h"

#include <QTextStream>

namespace {

// Prints the share of lines read, every tenth, on the error stream.
class CliLoadProgress final : public Progress {
public:
    explicit CliLoadProgress(QTextStream& stream)
        : m_stream(stream) {}
    void SetRange(int minimum, int maximum) override {
        m_minimum = minimum;
        m_maximum = maximum;
    }
    void SetPosition(int position) override {
        // An empty or inverted range prints nothing and avoids a division by zero.
        if (m_maximum <= m_minimum) return;
        // The 64-bit product keeps large ranges from overflowing; e.g. range 0..2000 at position
        // 1250 gives 12500 / 2000 = 6, printed as 60%.
        const int tenth = int(qint64(position - m_minimum) * 10 / (m_maximum - m_minimum));
        // Each tenth prints at most once and only while rising; 0% and 100% are never printed.
        if (tenth > m_tenth && tenth < 10) {
            m_tenth = tenth;
            m_stream << "Caricamento: " << tenth * 10 << "%\n";
            m_stream.flush();
        }
    }

private:
    QTextStream& m_stream;
    int m_minimum = 0;
    int m_maximum = 0;
    int m_tenth = 0;
};

QString ForTerminal(QString text) {
    // Messages built with CR LF line ends get plain newlines for the terminal.
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

int Import(CliContext& context, const QStringList& args, ArchiveGame game, const char* usage) {
    if (args.size() != 1) {
        context.err << "Uso: sortavo-cli " << usage << '\n';
        return 2;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    CliLoadProgress progress(context.err);
    // file also carries the layout and the skipped and duplicate line counts printed in the
    // summary.
    const ArchiveFileContent file = ReadArchiveFile(game, args.constFirst());
    const ArchiveLoadResult result = ReplaceArchive(*dm, game, file, progress);
    if (!result.ok) {
        context.err << ForTerminal(result.message) << '\n';
        return 1;
    }
    context.out << ArchiveReloadedText << '\n'
                << "Righe caricate: " << result.rows
                << " (formato: " << LayoutDescription(file.layout)
                << "; righe di testo saltate: " << file.skipped
                << "; righe doppie identiche saltate: " << file.duplicates << ")\n";
    return 0;
}

int Update(CliContext& context, const QStringList& args, ArchiveGame game, const char* usage,
           const RecomputeCommand& recompute) {
    QStringList rest = args;
    // removeAll drops every --ricalcola wherever it stands; exactly one other word must remain,
    // and it must not be another option.
    const bool recomputeAfter = rest.removeAll(QStringLiteral("--ricalcola")) > 0;
    if (rest.size() != 1 || rest.constFirst().startsWith(QLatin1String("--"))) {
        context.err << "Uso: sortavo-cli " << usage << '\n';
        return 2;
    }
    TDM1* dm = context.Database();
    if (!dm) return 1;
    CliLoadProgress progress(context.err);
    const ArchiveLoadResult result = UpdateArchiveFromFile(*dm, game, rest.constFirst(), progress);
    if (!result.ok) {
        context.err << ForTerminal(result.message) << '\n';
        return 1;
    }
    context.out << UpdateSummary(game, result) << '\n';
    // Flushed so that the summary appears before any output of the recompute.
    context.out.flush();
    // Also when nothing was added: an earlier run may have stopped before its recompute.
    if (recomputeAfter && (result.rows > 0 || StatisticsBehindArchive(*dm, game)))
        return recompute(context);
    return 0;
}

} // namespace

int ImportLottoCommand(CliContext& context, const QStringList& args) {
    return Import(context, args, ArchiveGame::Lotto, "import-lotto FILE");
}

int ImportSenalCommand(CliContext& context, const QStringList& args) {
    return Import(context, args, ArchiveGame::Senal, "import-senal FILE");
}

int UpdateLottoCommand(CliContext& context, const QStringList& args,
                       const RecomputeCommand& recompute) {
    return Update(context, args, ArchiveGame::Lotto, "update-lotto [--ricalcola] FILE", recompute);
}

int UpdateSenalCommand(CliContext& context, const QStringList& args,
                       const RecomputeCommand& recompute) {
    return Update(context, args, ArchiveGame::Senal, "update-senal [--ricalcola] FILE", recompute);
}
