#pragma once

#include <QCoreApplication>
#include <QObject>
#include <QStringList>

// A heavy test case runs as several ctest entries that the machine's cores share: with
// "--part I/N" on its command line the executable runs only the test functions whose index,
// in declaration order, leaves remainder I-1 when divided by N (every function, a new one
// included, belongs to exactly one part). Without it every function runs, as usual.
int RunTestPart(QObject& test, int argc, char** argv);

// The main function of such a test case, as QTEST_GUILESS_MAIN.
#define SORTAVO_TEST_MAIN_IN_PARTS(TestClass)                                                      \
    int main(int argc, char** argv) {                                                              \
        QCoreApplication app(argc, argv);                                                          \
        TestClass test;                                                                            \
        return RunTestPart(test, argc, argv);                                                      \
    }
