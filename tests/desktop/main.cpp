/*
 * Sets up one Qt application for the whole run, with a fixed name, US English default locale and
 * loaded resources, then runs every registered test.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLocale>

#include "app/resources_init.h"

int main(int argc, char** argv) {
  // Built before Google Test parses arguments, so Qt removes the options it recognises from argc
  // and argv first.
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Project22"));
  QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
  app::InitResources();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
