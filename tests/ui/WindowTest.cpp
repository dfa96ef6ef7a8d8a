#include "WindowTest.h"

#include "platform/FakeSpeech.h"
#include "ui/Fonts.h"
#include "ui/MessageBox.h"
#include "ui/frmMain.h"

#include <QApplication>
#include <QDir>
#include <QTest>

WindowTest::WindowTest() {
    InstallFontSubstitutions();
    MessageBox::SetTestMode(true);
    // The desktop's speech engine reaches for a sound server, which a test machine may lack and
    // whose client library leaks what the leak checker then reports.
    static FakeSpeaker quiet;
    frmMain::UseSpeakerForNewWindows(&quiet);
}

QString WindowTest::DataDir() {
    const QString test = QString::fromLatin1(QTest::currentTestFunction()) + u'/' +
                         QString::fromLatin1(QTest::currentDataTag());
    if (!m_dir || m_dirFor != test) {
        m_dir = std::make_unique<QTemporaryDir>();
        m_dirFor = test;
        if (!m_dir->isValid())
            qWarning() << "no temporary data folder:" << m_dir->errorString();
    }
    return m_dir->path();
}

QString WindowTest::DataFile(const QString& name) {
    return QDir(DataDir()).filePath(name);
}

bool WindowTest::ShowActive(QWidget& window) {
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return false;
    QApplication::setActiveWindow(&window);
    return QTest::qWaitForWindowActive(&window);
}
