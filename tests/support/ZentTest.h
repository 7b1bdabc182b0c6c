#pragma once

#include "IsolatedUserFolders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

// Test entry points: the user folders are isolated before the application
// object exists, so nothing the test runs can see the real ones.
#define ZENT_TEST_MAIN_CORE(TestObject)                                                            \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        zenttest::IsolatedUserFolders isolated;                                                    \
        QCoreApplication app(argc, argv);                                                          \
        TestObject tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

#define ZENT_TEST_MAIN_GUI(TestObject)                                                             \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        zenttest::IsolatedUserFolders isolated;                                                    \
        QApplication app(argc, argv);                                                              \
        TestObject tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }
