#pragma once

// The test classes of an area share one executable (tests/TestMain.cpp): each file registers its
// class under the file's name in place of QTEST_MAIN, and the executable runs the one it is named.

#include <QTest>

#ifdef QT_WIDGETS_LIB
#include <QApplication>
#endif

namespace TestMain {
using Runner = int (*)(int argc, char* argv[]);
// Registers `run` under the base name of `sourceFile` (tst_frmmain for .../tst_frmmain.cpp).
bool Register(const char* sourceFile, Runner run);
} // namespace TestMain

// As QTest's main: the application object, then the test object, then qExec.
#define PICORANT_TEST_RUNNER(TestObject, ...)                                                                \
    [](int argc, char* argv[]) -> int {                                                                      \
        __VA_ARGS__                                                                                          \
        TestObject test;                                                                                     \
        QTest::setMainSourcePath(__FILE__);                                                                  \
        return QTest::qExec(&test, argc, argv);                                                              \
    }

#define PICORANT_TEST_REGISTER(run)                                                                          \
    namespace {                                                                                              \
    [[maybe_unused]] const bool testRegistered = TestMain::Register(__FILE__, run);                          \
    }

// Without an application object.
#define PICORANT_TEST_APPLESS(TestObject) PICORANT_TEST_REGISTER(PICORANT_TEST_RUNNER(TestObject))
// With a QCoreApplication.
#define PICORANT_TEST_GUILESS(TestObject)                                                                    \
    PICORANT_TEST_REGISTER(PICORANT_TEST_RUNNER(TestObject, QCoreApplication app(argc, argv);                \
                                                app.setAttribute(Qt::AA_Use96Dpi, true);))
#ifdef QT_WIDGETS_LIB
// With a QApplication, for windows.
#define PICORANT_TEST_GUI(TestObject)                                                                        \
    PICORANT_TEST_REGISTER(PICORANT_TEST_RUNNER(TestObject, QApplication app(argc, argv);                    \
                                                app.setAttribute(Qt::AA_Use96Dpi, true);))
#endif
