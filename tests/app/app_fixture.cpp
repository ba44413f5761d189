/*
 * Writes test pictures or junk files into a temporary program folder and pumps the Qt event loop
 * until a condition holds or time runs out. AppTest fills the folder with Photos/a.jpg, b.jpg and
 * c.jpg in SetUp. Open builds a TPhotosform from a TFormSetup pointing at that folder, then blocks
 * until the first preload ends. TearDown destroys the form before the folder goes with the
 * fixture. ThemedAppTest saves the application's style sheet before applying the theme and puts it
 * back afterwards, so later tests start unthemed.
 */
#include <gtest/gtest.h>

#include "app_fixture.h"

#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTimer>

#include "app/theme.h"
#include "app/up_down.h"
#include "view/vantrel.h"

namespace app_test {

void WritePicture(const QString& path, QColor color, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  const QString suffix = QFileInfo(path).suffix().toLower();
  // The format follows the lower-cased suffix: "x.JPEG" gives JPG, "scan.tiff" gives TIFF, and any
  // unknown suffix gives BMP.
  const char* format = suffix == "jpg" || suffix == "jpeg" ? "JPG"
                       : suffix == "png"                   ? "PNG"
                       : suffix.startsWith("tif")          ? "TIFF"
                                                           : "BMP";
  // A failed save returns from this helper only; the calling test keeps running.
  ASSERT_TRUE(image.save(path, format)) << path.toStdString();
}

bool WaitUntil(const std::function<bool()>& done, int ms) {
  QElapsedTimer clock;
  clock.start();
  while (!done()) {
    if (clock.elapsed() > ms) return false;
    // Each round is capped at 5 ms so the deadline is checked often; a `done` that already holds
    // returns true without pumping.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents();
  }
  return true;
}

void Pump(int ms) {
  // The condition never holds, so this pumps for the full `ms`.
  WaitUntil([] { return false; }, ms);
}

void Touch(const QString& path, const QByteArray& content) {
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
  file.write(content);
}

TProgramFolder::TProgramFolder() { WritePicture(File("1002.jpg"), QColor(10, 20, 90), 64, 64); }

QString TProgramFolder::MakeFolder(const QString& name, const QStringList& pictures) {
  const QString folder = File(name);
  QDir().mkpath(folder);
  int shade = 40;
  // The shade is raised before use, giving 80, 120, 160 for a, b, c, so the photos differ.
  for (const QString& picture : pictures) WritePicture(folder + "/" + picture, QColor(shade += 40, 120, 60));
  return folder;
}

void AppTest::SetUp() { program.MakeFolder("Photos", {"a.jpg", "b.jpg", "c.jpg"}); }

void AppTest::TearDown() { form.reset(); }

void AppTest::Open(const QStringList& arguments, const app::TStartSettings& start, bool recursive) {
  app::TFormSetup setup;
  setup.ProgramDir = program.Path();
  setup.AlbumHome = program.Path();
  setup.Arguments = arguments;
  setup.Dialogs = &dialogs;
  setup.Start = start;
  setup.Recursive = recursive;
  setup.Decoder = decoder;
  setup.Screen = openOnScreen;
  form = std::make_unique<app::TPhotosform>(setup);
  WaitForPreload();
}

void AppTest::MakeFast(int intervalMs) {
  form->udProgressStep->SetPosition(25);
  form->udProgressDelay->SetPosition(5);
  form->Timer->setInterval(intervalMs);
}

// Calls the timer's slot directly, without waiting for its interval.
void AppTest::Tick() { form->TimerTimer(form->Timer); }

bool AppTest::WaitForPreload(int ms) {
  return WaitUntil([this] { return !form->PreloadPending(); }, ms);
}

bool AppTest::WaitIdle(int ms) {
  return WaitUntil([this] { return !form->Vantrel->Busy(); }, ms);
}

void ThemedAppTest::SetUp() {
  AppTest::SetUp();
  auto* application = qobject_cast<QApplication*>(QCoreApplication::instance());
  styleSheetBefore_ = application->styleSheet();
  ASSERT_TRUE(app::ApplyTheme(*application, app::kThemeName, dialogs));
}

void ThemedAppTest::TearDown() {
  qobject_cast<QApplication*>(QCoreApplication::instance())->setStyleSheet(styleSheetBefore_);
  AppTest::TearDown();
}

}  // namespace app_test
