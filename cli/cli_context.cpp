/*
 * Opens the command's database lazily and closes it at the end. Database() does all the setup on
 * its first call: it creates the TDM1, creates the default database when no --db path was given,
 * opens the chosen database, upgrades its schema and loads the estimate settings. Later calls only
 * return the same pointer, or null. Close() commits only what was actually opened.
 */
#include "cli/cli_context.h"

#include "storage/schema_version.h"
#include "storage/tdm1.h"

#include <QTextStream>

CliContext::CliContext(const QString& programDir, const QString& databaseOverride,
                       QTextStream& output, QTextStream& errors)
    : out(output)
    , err(errors)
    , appDir(programDir)
    , m_databaseOverride(databaseOverride) {}

CliContext::~CliContext() = default;

// The setup runs once: after any failure m_dm stays set and m_opened false, so every later call
// returns null without retrying.
TDM1* CliContext::Database() {
    if (!m_dm) {
        m_dm = std::make_unique<TDM1>(appDir);
        // An installed program's first command creates the user's database, as the program does.
        QString error;
        // The default database is created only when no --db path was given; an explicit path is
        // opened as it is.
        if (m_databaseOverride.isEmpty() && !m_dm->CreateMissingDatabase(error)) {
            err << "Errore in avvio database:\n\n" << error << '\n';
            return nullptr;
        }
        m_dm->SetDatabaseName(m_databaseOverride.isEmpty() ? m_dm->DatabasePath
                                                           : m_databaseOverride);
        m_opened = m_dm->OpenDatabase();
        if (!m_opened) {
            err << "Errore in avvio database:\n\n" << m_dm->PeekLastError() << '\n';
            return nullptr;
        }
        // A database of an older release is brought up to date first, as the program does.
        const SchemaUpgrade upgrade = UpgradeSchema(*m_dm);
        if (!upgrade.message.isEmpty())
            err << QString(upgrade.message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                << '\n';
        // A failed upgrade closes the database and clears m_opened, so Close() later neither
        // commits nor reports anything.
        if (!upgrade.ok) {
            m_dm->CloseDatabase();
            m_opened = false;
            return nullptr;
        }
        m_dm->LoadEstimateSettings();
    }
    return m_opened ? m_dm.get() : nullptr;
}

bool CliContext::Close() {
    // A database that was never opened leaves nothing to commit and counts as success.
    if (!m_opened || m_dm->CloseDatabase()) return true;
    err << "Il database non ha accettato le modifiche:\n" << m_dm->TakeLastError() << '\n';
    return false;
}
