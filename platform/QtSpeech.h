#pragma once

#include "platform/Speech.h"

#include <memory>

class QTextToSpeech;

// Qt's speech engines (flite, speech-dispatcher), loaded when first asked: the first engine that
// has an English voice speaks.
class QtSpeaker final : public Speaker {
public:
    QtSpeaker();
    ~QtSpeaker() override;
    QString Missing() override;
    void Say(const QString& text) override;
    void Stop() override;

private:
    void Load();

    bool m_loaded = false;
    std::unique_ptr<QTextToSpeech> m_speech;
};
