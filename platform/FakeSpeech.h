#pragma once

#include "platform/Speech.h"

#include <QStringList>

// Every text said is listed; Unavailable plays a desktop without an English voice.
class FakeSpeaker final : public Speaker {
public:
    QString Missing() override { return Unavailable ? SpeechInstallHint() : QString(); }
    void Say(const QString& text) override {
        if (!Unavailable)
            Spoken << text;
    }
    void Stop() override { ++Stopped; }
    QStringList Spoken;
    int Stopped = 0;
    bool Unavailable = false;
};
