/*
 * Splits one QtTest case's functions among several runs. RunTestPart looks for an optional --part
 * I/N on the command line. TestFunctions lists the class's own runnable slots in declaration
 * order, and those whose index modulo N equals I-1 are appended to the arguments as explicit
 * function names for QTest::qExec. Without --part the arguments go to qExec unchanged.
 */
#include "tests/support/test_parts.h"

#include <QMetaMethod>
#include <QtTest>

namespace {

// What QtTest runs as test functions: private slots without arguments, other than the
// fixtures and the data functions.
QStringList TestFunctions(const QMetaObject& meta) {
    // QtTest calls these itself around the tests, so they are left out of the list of names passed
    // as test functions.
    static const QStringList fixtures = {
        QStringLiteral("initTestCase"), QStringLiteral("initTestCase_data"),
        QStringLiteral("cleanupTestCase"), QStringLiteral("init"), QStringLiteral("cleanup")};
    QStringList names;
    // Starting at methodOffset skips the slots inherited from QObject, so only methods declared by
    // the test class itself are considered.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const QString name = QString::fromLatin1(method.name());
        if (method.methodType() == QMetaMethod::Slot && method.access() == QMetaMethod::Private &&
            method.parameterCount() == 0 && !fixtures.contains(name) &&
            !name.endsWith(QLatin1String("_data")))
            names << name;
    }
    return names;
}

} // namespace

int RunTestPart(QObject& test, int argc, char** argv) {
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    // Only the first --part counts, and its value is the following argument.
    const qsizetype at = args.indexOf(QStringLiteral("--part"));
    if (at < 0) return QTest::qExec(&test, args);
    const QStringList part = args.value(at + 1).split(QLatin1Char('/'));
    const int index = part.value(0).toInt();
    const int count = part.value(1).toInt();
    // For example, "2/4" gives index 2 and count 4. "0/4", "5/4", "2/4/1", "x/4" or a missing
    // value (toInt yields 0) all end the run.
    if (part.size() != 2 || count < 1 || index < 1 || index > count)
        qFatal("--part wants I/N with 1 <= I <= N, not %s", qPrintable(args.value(at + 1)));
    // Drops --part and its value, so qExec gets only its own options plus the chosen function
    // names.
    args.remove(at, 2);
    const QStringList functions = TestFunctions(*test.metaObject());
    // Round robin: with 7 functions and --part 2/3, f % 3 == 1 holds at indices 1 and 4, so this
    // part runs the second and fifth functions.
    for (qsizetype f = 0; f < functions.size(); ++f)
        if (f % count == index - 1) args << functions.at(f);
    if (args.size() == 1) return 0; // more parts than functions: this one has nothing to run
    return QTest::qExec(&test, args);
}
