#pragma once

#include "IsolatedUserFolders.h"

#include <QApplication>
#include <QCoreApplication>
#include <QTest>

// Test entry points: the user folders are isolated before the application
// object exists, so nothing the test runs can see the real ones.
#define ZENT_TEST_MAIN_WITH(Application, TestObject)                                               \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        zenttest::IsolatedUserFolders isolated;                                                    \
        Application app(argc, argv);                                                               \
        TestObject tc;                                                                             \
        return QTest::qExec(&tc, argc, argv);                                                      \
    }

// Headless tests; tests of widgets and windows.
#define ZENT_TEST_MAIN_CORE(TestObject) ZENT_TEST_MAIN_WITH(QCoreApplication, TestObject)
#define ZENT_TEST_MAIN_GUI(TestObject) ZENT_TEST_MAIN_WITH(QApplication, TestObject)
