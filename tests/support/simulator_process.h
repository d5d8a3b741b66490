#pragma once

#include <QDeadlineTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

// Starts vardeno-sim on a free loopback port with the given manager password
// and returns its address ("http://127.0.0.1:PORT"), or an empty text when it
// did not come up within five seconds.
inline QString startSimulator(QProcess& simulator, const QString& executable, const QString& managerPassword)
{
    simulator.start(executable, {QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--manager-password"),
                                 managerPassword});
    if (!simulator.waitForStarted())
        return {};
    static const QRegularExpression listening(QStringLiteral("http://127\\.0\\.0\\.1:[0-9]+"));
    QString output;
    const QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        simulator.waitForReadyRead(100);
        output += QString::fromUtf8(simulator.readAllStandardOutput());
        const QRegularExpressionMatch found = listening.match(output);
        if (found.hasMatch())
            return found.captured(0);
    }
    return {};
}
