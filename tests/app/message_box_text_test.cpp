// The real message box shows a text as plain text with its control
// characters escaped: a file name in a message can neither bring its own
// markup nor carry terminal escapes or reordering marks into the dialog.
#include <gtest/gtest.h>

#include <unistd.h>

#include <QApplication>
#include <QFile>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <cstdio>

#include "app/qt_dialogs.h"

namespace app_test {
namespace {

TEST(MessageBoxText, ShowsNamesAsPlainTextWithControlsEscaped) {
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  QTimer closer;
  closer.setInterval(5);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
      shown = box->text();
      format = box->textFormat();
      box->done(0);
    }
  });
  closer.start();
  app::TQtDialogs dialogs;
  dialogs.Message(nullptr, {"title",
                            QString::fromUtf8("<b>a\x1b]0;owned\x07\xe2\x80\xae.jpg</b>\nnext line"),
                            app::TMessageIcon::None,
                            {app::TMessageButton::Ok}});
  EXPECT_EQ(shown, "<b>a\\x1B]0;owned\\x07\\u{202E}.jpg</b>\nnext line");
  EXPECT_EQ(format, Qt::PlainText);
}

// A short question under a long title: the box is wide enough for a window
// frame to write the whole title beside its buttons, in bold and larger.
TEST(MessageBoxText, IsWideEnoughForItsTitle) {
  for (const char* title : {"A friendly reminder", "温馨提示", "Export video"}) {
    int width = 0;
    QFont font;
    QTimer closer;
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [&] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        if (!box->isVisible()) return;
        width = box->width();
        font = box->font();
        box->done(0);
      }
    });
    closer.start();
    app::TQtDialogs dialogs;
    dialogs.Message(nullptr, {QString::fromUtf8(title),
                              "Leave the album?",
                              app::TMessageIcon::None,
                              {app::TMessageButton::Yes, app::TMessageButton::No}});
    font.setBold(true);
    EXPECT_GE(width, QFontMetrics(font).horizontalAdvance(QString::fromUtf8(title)) + 120) << title;
  }
}

// Opening the maker's page keeps the opener's chatter off the program's own
// error output: where no browser is installed xdg-open writes screenfuls.
TEST(OpenUrl, TheOpenersErrorsStayOffTheProgramsStderr) {
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QFile stub(dir.filePath("xdg-open"));
  ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
  stub.write(("#!/bin/sh\nfor i in 1 2 3 4 5; do echo \"xdg-open: no method available for opening '$1'\" >&2; "
              "echo chatter; done\nprintf '%s' \"$1\" > '" +
              dir.filePath("opened.txt") + "'\n")
                 .toUtf8());
  stub.close();
  stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  const QByteArray path = qgetenv("PATH");
  qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
  const auto restorePath = qScopeGuard([&] { qputenv("PATH", path); });

  // The program's stderr and stdout into files for the length of the call and of the opener's run.
  QTemporaryFile caught;
  ASSERT_TRUE(caught.open());
  std::fflush(stderr);
  std::fflush(stdout);
  const int savedErr = ::dup(2), savedOut = ::dup(1);
  ::dup2(caught.handle(), 2);
  ::dup2(caught.handle(), 1);
  const QUrl page = QUrl::fromLocalFile(dir.filePath("maker page.html"));
  app::TQtDialogs().OpenUrl(page);
  const bool opened = QTest::qWaitFor([&] { return QFile::exists(dir.filePath("opened.txt")); }, 20000);
  ::dup2(savedErr, 2);
  ::dup2(savedOut, 1);
  ::close(savedErr);
  ::close(savedOut);

  ASSERT_TRUE(opened) << "xdg-open was not run";
  QFile recorded(dir.filePath("opened.txt"));
  ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
  EXPECT_EQ(QUrl(QString::fromUtf8(recorded.readAll())), page);
  caught.seek(0);
  EXPECT_EQ(caught.readAll(), QByteArray());
}

}  // namespace
}  // namespace app_test
