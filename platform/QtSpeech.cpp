/*
 * Speaks through QTextToSpeech, set up on the first Missing or Say. Engines are tried in turn, and
 * the first that starts without error and offers an English locale is kept; when none does, Say
 * and Stop do nothing.
 */
#include "platform/QtSpeech.h"

#include <QLocale>
#include <QTextToSpeech>

QtSpeaker::QtSpeaker() = default;
QtSpeaker::~QtSpeaker() = default;

void QtSpeaker::Load() {
    if (m_loaded)
        return;
    // Set before the search, so a search that found nothing is not repeated on later calls.
    m_loaded = true;
    for (const QString& engine : QTextToSpeech::availableEngines()) {
        auto speech = std::make_unique<QTextToSpeech>(engine);
        if (speech->state() == QTextToSpeech::Error)
            continue;
        const QList<QLocale> locales = speech->availableLocales();
        // The speaker's own English first, then any.
        const QLocale own = QLocale::system();
        QLocale chosen(QLocale::C);
        for (const QLocale& locale : locales) {
            if (locale.language() != QLocale::English)
                continue;
            // The first English locale is taken; a later one replaces it only for the system's
            // territory or the United States, so the last such match wins.
            if (chosen.language() != QLocale::English || locale.territory() == own.territory() ||
                locale.territory() == QLocale::UnitedStates)
                chosen = locale;
        }
        if (chosen.language() != QLocale::English)
            continue;
        speech->setLocale(chosen);
        m_speech = std::move(speech);
        return;
    }
}

QString QtSpeaker::Missing() {
    Load();
    return m_speech ? QString() : SpeechInstallHint();
}

void QtSpeaker::Say(const QString& text) {
    Load();
    if (!m_speech)
        return;
    m_speech->stop();
    m_speech->say(text);
}

void QtSpeaker::Stop() {
    if (m_speech)
        m_speech->stop();
}
