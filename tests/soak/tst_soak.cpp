// Random operations on the nested demo and the library under it, with every
// invariant checked after each one. CI runs a fixed seed and count;
// scripts/soak.sh runs any seed for longer (MVX_SOAK_SEED, MVX_SOAK_COUNT).
// A failing run is shrunk to a short operation list that still fails.
#include "SoakRun.h"
#include "UndoSoak.h"

#include <QtTest/QTest>

class TestSoak : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void randomOperationsKeepEveryInvariant();
    void undoAndRedoGiveBackEveryState();
};

void TestSoak::randomOperationsKeepEveryInvariant() {
    const quint32 seed = qEnvironmentVariableIsSet("MVX_SOAK_SEED") ? quint32(qEnvironmentVariableIntValue("MVX_SOAK_SEED")) : 1;
    const int count = qEnvironmentVariableIsSet("MVX_SOAK_COUNT") ? qEnvironmentVariableIntValue("MVX_SOAK_COUNT") : 200;
    const QList<Soak::Operation> operations = Soak::randomOperations(seed, count);
    const Soak::Outcome outcome = Soak::run(operations);
    qInfo("seed %u: %d operations run", seed, outcome.failedAt ? *outcome.failedAt + 1 : count);
    for (const QString& fault : outcome.knownOpenFaults)
        qInfo("known open fault %s", qPrintable(fault));
    if (!outcome.failedAt)
        return;

    const QList<Soak::Operation> shortest = Soak::shrink(operations, *outcome.failedAt, Soak::failureKind(outcome));
    const Soak::Outcome replay = Soak::run(shortest);
    QStringList report{QStringLiteral("seed %1 failed after operation %2:").arg(seed).arg(*outcome.failedAt)};
    report << outcome.faults;
    report << QStringLiteral("the same fault with these %1 operations:").arg(shortest.size());
    report << replay.log;
    report << replay.faults;
    QFAIL(qPrintable(report.join(QLatin1Char('\n'))));
}

// Undo all the way and redo all the way after random changes by the user:
// exact bytes at each step.
void TestSoak::undoAndRedoGiveBackEveryState() {
    const quint32 seed = qEnvironmentVariableIsSet("MVX_SOAK_SEED")
                             ? quint32(qEnvironmentVariableIntValue("MVX_SOAK_SEED"))
                             : 1;
    const int count =
        qEnvironmentVariableIsSet("MVX_SOAK_COUNT") ? qEnvironmentVariableIntValue("MVX_SOAK_COUNT") : 200;
    const UndoSoak::Outcome outcome = UndoSoak::run(seed, count);
    if (!outcome.faults.isEmpty())
        QFAIL(qPrintable((QStringList{QStringLiteral("seed %1:").arg(seed)} + outcome.log + outcome.faults)
                             .join(QLatin1Char('\n'))));
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
