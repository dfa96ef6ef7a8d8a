/*
 * Checks ChooseQtPlatform, which maps the session's environment values and command-line arguments
 * (bundled in SessionDisplays) to a forced Qt platform name, or to an empty string when none is
 * forced. It also checks which platform names PlacesWindows reports true for.
 */
#include "TestMain.h"
#include "platform/WindowSystem.h"

using namespace Qt::StringLiterals;

class tst_WindowSystem : public QObject {
    Q_OBJECT
private slots:
    void platformChoice_data() {
        QTest::addColumn<QString>("qpaPlatform");
        QTest::addColumn<QString>("waylandDisplay");
        QTest::addColumn<QString>("sessionType");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("chosen");
        const QString none;
        QTest::newRow("X only") << none << none << u"x11"_s << u":0"_s << QStringList{} << none;
        // xcb is chosen when a Wayland session also offers an X display and the user has named no
        // platform.
        QTest::newRow("Wayland with Xwayland")
            << none << u"wayland-0"_s << u"wayland"_s << u":0"_s << QStringList{} << u"xcb"_s;
        // The session type alone marks a Wayland session, even without a Wayland display name.
        QTest::newRow("Wayland session, display name unset")
            << none << none << u"wayland"_s << u":1"_s << QStringList{} << u"xcb"_s;
        // Without an X display there is nothing to force, so the choice stays empty.
        QTest::newRow("Wayland only")
            << none << u"wayland-0"_s << u"wayland"_s << none << QStringList{} << none;
        QTest::newRow("the user's platform")
            << u"wayland"_s << u"wayland-0"_s << u"wayland"_s << u":0"_s << QStringList{} << none;
        // A -platform argument counts as the user's choice, just as the variable does.
        QTest::newRow("the user's platform on the command line")
            << none << u"wayland-0"_s << u"wayland"_s << u":0"_s << QStringList{u"-platform"_s, u"wayland"_s}
            << none;
        QTest::newRow("an empty variable is no choice")
            << u" "_s << u"wayland-0"_s << none << u":0"_s << QStringList{u"Dtld1500.log"_s} << u"xcb"_s;
        QTest::newRow("no display at all") << none << none << none << none << QStringList{} << none;
    }

    void platformChoice() {
        QFETCH(QString, qpaPlatform);
        QFETCH(QString, waylandDisplay);
        QFETCH(QString, sessionType);
        QFETCH(QString, display);
        QFETCH(QStringList, arguments);
        QFETCH(QString, chosen);
        const SessionDisplays session{qpaPlatform, waylandDisplay, sessionType, display, arguments};
        QCOMPARE(ChooseQtPlatform(session), chosen);
    }

    void placesWindows() {
        QVERIFY(PlacesWindows(u"xcb"_s));
        QVERIFY(PlacesWindows(u"offscreen"_s));
        QVERIFY(!PlacesWindows(u"wayland"_s));
        QVERIFY(!PlacesWindows(u"wayland-egl"_s));
    }
};

PICORANT_TEST_APPLESS(tst_WindowSystem)
#include "tst_windowsystem.moc"
