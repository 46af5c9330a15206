#pragma once

#include <QtGlobal>

// The one way windows reach the program's data modules. A module class derives from
// CurrentModule<itself>; the module made last and still alive is the current one. The program
// makes one of each at start; a test's own module stands in for it while the test runs.
template <typename Module> class CurrentModule {
public:
    CurrentModule(const CurrentModule&) = delete;
    CurrentModule& operator=(const CurrentModule&) = delete;

    static Module& Instance() {
        Q_ASSERT(s_current);
        return *s_current;
    }
    static bool HasInstance() { return s_current != nullptr; }

protected:
    CurrentModule()
        : m_previous(s_current) {
        s_current = static_cast<Module*>(this);
    }
    ~CurrentModule() { s_current = m_previous; }

private:
    Module* m_previous;
    static inline Module* s_current = nullptr;
};
