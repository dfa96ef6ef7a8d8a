/*
 * Builds the hint that names the package giving an English voice.
 */
#include "platform/Speech.h"

using namespace Qt::StringLiterals;

QString SpeechInstallHint() {
    return u"読み上げには英語の音声エンジンが必要です: sudo apt install qt6-speech-flite-plugin"_s;
}
