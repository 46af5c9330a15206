/*
 * Holds the output streams, application directory and an optional database path for command-line
 * use, and opens the database only on the first call to Database().
 */
#include "common/cli_context.h"

#include "storage/tdm1.h"

#include <QTextStream>

CliContext::CliContext(const QString& appDir, const QString& databaseOverride, QTextStream& out,
                       QTextStream& err)
    : out(out)
    , err(err)
    , appDir(appDir)
    , m_databaseOverride(databaseOverride) {}

CliContext::~CliContext() = default;

TDM1* CliContext::Database() {
    if (!m_dm) {
        m_dm = std::make_unique<TDM1>(appDir);
        m_dm->SetDatabaseName(m_databaseOverride.isEmpty() ? m_dm->DatabasePath
                                                           : m_databaseOverride);
        m_opened = m_dm->OpenDatabase();
        if (!m_opened) err << "Errore in avvio database:\n\n" << m_dm->PeekLastError() << '\n';
    }
    // A failed open is remembered: m_dm stays set, so later calls return null without retrying or
    // printing the error again.
    return m_opened ? m_dm.get() : nullptr;
}
