#pragma once

#include "storage/tdm1.h"
#include "tests/support/test_db.h"

#include <QObject>

#include <memory>

// The base of a test case whose every test function starts on a fresh database of its own:
// m_dm is open from init to cleanup. A case that prepares more declares its own init and calls
// OpenFreshDatabase first.
class DatabaseTestCase : public QObject {
    Q_OBJECT

protected:
    void OpenFreshDatabase() {
        m_folder = std::make_unique<TestProgramFolder>();
        m_dm = m_folder->OpenModule();
    }

    std::unique_ptr<TestProgramFolder> m_folder;
    std::unique_ptr<TDM1> m_dm;

private slots:
    void init() { OpenFreshDatabase(); }
    void cleanup() {
        m_dm.reset();
        m_folder.reset();
    }
};
