/*
 * Answers biometric calls from fields the test sets beforehand, and keeps a count of prompts and
 * the latest reason for it to check afterwards.
 */
#pragma once

#include "core/app_error.h"
#include "platform/biometrics.h"

// Biometrics whose hardware and answer the test decides.
class FakeBiometrics : public Biometrics {
public:
    bool hardware = true;
    bool supported = true;
    enum class Answer { confirm, cancel, fail } answer = Answer::confirm;
    int prompts = 0;
    QString lastReason;

    QCoro::Task<bool> canCheckBiometrics() override { co_return hardware; }
    QCoro::Task<bool> isDeviceSupported() override { co_return supported; }
    QCoro::Task<bool> authenticate(QString reason) override
    {
        ++prompts;
        lastReason = reason;
        // The prompt is already counted here, so a failed attempt still shows in prompts.
        if (answer == Answer::fail)
            throw AppError(QStringLiteral("Biometric prompt failed"));
        co_return answer == Answer::confirm;
    }
};
