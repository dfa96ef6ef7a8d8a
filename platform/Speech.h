#pragma once

#include <QString>

// Says a word aloud through the desktop's speech engine, in an English voice.
class Speaker {
public:
    virtual ~Speaker() = default;
    // Empty when an English voice can speak; else what to install, for a tool tip.
    virtual QString Missing() = 0;
    virtual void Say(const QString& text) = 0;
    virtual void Stop() = 0;
};

// What to install for an English voice, for the tool tip of a disabled item.
QString SpeechInstallHint();

// No engine at all: every speaking item is disabled with the hint.
class NoSpeaker final : public Speaker {
public:
    QString Missing() override { return SpeechInstallHint(); }
    void Say(const QString&) override {}
    void Stop() override {}
};
