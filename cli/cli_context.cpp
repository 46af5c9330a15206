#include "cli/cli_context.h"

#include "storage/tdm1.h"

#include <QTextStream>

CliContext::CliContext(const QString& programDir, const QString& databaseOverride,
                       QTextStream& output, QTextStream& errors)
    : out(output)
    , err(errors)
    , appDir(programDir)
    , m_databaseOverride(databaseOverride) {}

CliContext::~CliContext() = default;

TDM1* CliContext::Database() {
    if (!m_dm) {
        m_dm = std::make_unique<TDM1>(appDir);
        m_dm->SetDatabaseName(m_databaseOverride.isEmpty() ? m_dm->DatabasePath
                                                           : m_databaseOverride);
        m_opened = m_dm->OpenDatabase();
        if (!m_opened)
            err << "Errore in avvio database:\n\n" << m_dm->PeekLastError() << '\n';
        else
            m_dm->LoadEstimateSettings();
    }
    return m_opened ? m_dm.get() : nullptr;
}

bool CliContext::Close() {
    if (!m_opened || m_dm->CloseDatabase()) return true;
    err << "Il database non ha accettato le modifiche:\n" << m_dm->TakeLastError() << '\n';
    return false;
}
