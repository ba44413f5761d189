// Runs Project22 in an X server (xvfb-run) on a program folder of its own and
// checks what a person would see: screenshots of the whole screen, clicks and
// keys by xdotool. The root window is painted magenta, a colour the program
// never draws, so that an area nobody painted cannot pass for a black one.
//
//   e2e_tests [--window-manager=openbox] [gtest options]
//
// With --window-manager the test starts that window manager itself first.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QUrl>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <memory>

#include "wait_for.h"
#include "x11_monitors.h"
#include "x11_root.h"

namespace {

const QColor kRed(220, 30, 30), kGreen(30, 200, 30), kBlue(40, 60, 220), kThemeGreen(0x3c, 0x9a, 0x3c), kBlack(0, 0, 0),
    kRootColour(255, 0, 255);
constexpr int kDisplayInterval = 3000;  // the program's default, ms

// Where things are on a screen of the given size: the 1200 x 850 window is
// centred on it (in device pixels: `scale` times its logical size).
struct TLayout {
  explicit TLayout(QSize screen, int deviceScale = 1)
      : scale(deviceScale),
        window((screen.width() - 1200 * scale) / 2, (screen.height() - 850 * scale) / 2),
        view(window + QPoint(105, 81) * scale, QSize(992, 682) * scale),
        pageControl(window + QPoint(104 + 304, 80 + 64) * scale, QSize(297, 449) * scale) {}
  // A picture of `size` centred in the view with a 1-pixel frame, when it fits.
  QRect PhotoInWindow(QSize size) const {
    return QRect(view.topLeft() + QPoint(1 + (990 - size.width()) / 2, 1 + (680 - size.height()) / 2), size);
  }
  int scale;
  QPoint window;
  QRect view, pageControl;
};

bool Near(QColor a, QColor b, int tolerance = 24) {
  return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance &&
         std::abs(a.blue() - b.blue()) <= tolerance;
}

QRect ScreenRect() { return QGuiApplication::primaryScreen()->geometry(); }

// A screenshot of part of the screen, read in screen coordinates. Small
// grabs keep the test quick on a busy machine.
struct TShot {
  QImage image;
  QPoint origin;
  QColor At(QPoint p) const { return image.pixelColor(p - origin); }
};

TShot Grab(const QRect& area = ScreenRect()) {
  const QPixmap pixmap =
      QGuiApplication::primaryScreen()->grabWindow(0, area.x(), area.y(), area.width(), area.height());
  return {pixmap.toImage().convertToFormat(QImage::Format_RGB32), area.topLeft()};
}

QColor At(const TShot& shot, QPoint p) { return shot.At(p); }

bool CornersAre(QColor colour) {
  const QRect screen = ScreenRect();
  for (QPoint p : {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()}) {
    if (!Near(Grab(QRect(p, QSize(1, 1))).At(p), colour, 8)) return false;
  }
  return true;
}

// How many points of an n x n grid over `area` (inset by 3 pixels, clear of
// edges that scaling may blur) are near `colour`.
int CountNear(const TShot& shot, const QRect& area, QColor colour, int n = 12) {
  const QRect inner = area.adjusted(3, 3, -3, -3);
  int count = 0;
  for (int j = 0; j < n; ++j) {
    for (int i = 0; i < n; ++i) {
      const QPoint p(inner.left() + inner.width() * i / (n - 1), inner.top() + inner.height() * j / (n - 1));
      count += Near(At(shot, p), colour);
    }
  }
  return count;
}

bool AllNear(const TShot& shot, const QRect& area, QColor colour) { return CountNear(shot, area, colour) == 12 * 12; }

// The photo that fills `area` completely, or an invalid colour.
QColor WholePhoto(const TShot& shot, const QRect& area) {
  for (QColor c : {kRed, kGreen}) {
    if (AllNear(shot, area, c)) return c;
  }
  return {};
}

using test_support::Wait;

// Looks often: a transition frame is on screen for a fraction of a second.
bool WaitFor(const std::function<bool()>& done, int ms) { return test_support::WaitFor(done, ms, 40); }

// Keeps a screenshot for a person to look at when E2E_SHOT_DIR names a folder.
void SaveShot(const TShot& shot, const QString& name) {
  const QString folder = qEnvironmentVariable("E2E_SHOT_DIR");
  if (!folder.isEmpty()) shot.image.save(QDir(folder).filePath(name));
}

void Xdotool(const QStringList& arguments) {
  ASSERT_EQ(QProcess::execute(QStringLiteral("xdotool"), arguments), 0) << arguments.join(' ').toStdString();
}

void Click(QPoint at, int button = 1, int repeat = 1) {
  Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y()), "click", "--repeat", QString::number(repeat),
           "--delay", "60", QString::number(button)});
}

void Keys(const QStringList& keys) { Xdotool(QStringList{"key", "--delay", "80"} + keys); }

void WritePicture(const QString& path, QColor color, int width, int height) {
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(color);
  ASSERT_TRUE(image.save(path, nullptr, 95)) << path.toStdString();
}

const QRect kExitButton(1104, 389, 70, 67);  // in the window
const QRect kScreenArea(102, 78, 998, 688);  // in the window, with the rim of the view

// Compares `area` of the device picture (window coordinates) with the shot,
// the window's top-left at `window`, where the picture is opaque and the
// point was grabbed, less `skip`. Counts into `compared` and `equal`.
void CompareDevice(const TShot& shot, const QImage& device, QPoint window, const QRect& area, const QRect& skip,
                   int& compared, int& equal, const QRect& screenArea = kScreenArea) {
  const QRect grabbed(shot.origin, shot.image.size());
  for (int y = area.top(); y <= area.bottom(); y += 7) {
    for (int x = area.left(); x <= area.right(); x += 7) {
      if (qAlpha(device.pixel(x, y)) != 255 || skip.contains(x, y) || screenArea.contains(x, y)) continue;
      if (!grabbed.contains(window + QPoint(x, y))) continue;
      ++compared;
      equal += Near(At(shot, window + QPoint(x, y)), device.pixelColor(x, y), 6);
    }
  }
}

// Whether the device frame shows pixel for pixel around the screen area with
// the window's top-left at `window` (the exit button aside: it lights up
// under the pointer).
bool DeviceShownAt(const TShot& shot, const QImage& device, QPoint window) {
  int compared = 0, equal = 0;
  CompareDevice(shot, device, window, QRect(0, 0, 1200, 850), kExitButton, compared, equal);
  return compared > 1000 && equal >= compared * 99 / 100;
}

// The first run of at least `length` rows of `color` in column x, from y0 to y1.
int FindRun(const TShot& shot, int x, int y0, int y1, QColor color, int length) {
  int run = 0;
  for (int y = y0; y < y1; ++y) {
    run = Near(At(shot, {x, y}), color, 12) ? run + 1 : 0;
    if (run == length) return y - length + 1;
  }
  return -1;
}

// System V shared-memory segments made by process `pid` (frames reach the X
// server through such segments; each one is attached there too).
int SharedMemorySegmentsOf(qint64 pid) {
  QFile table(QStringLiteral("/proc/sysvipc/shm"));
  if (!table.open(QIODevice::ReadOnly)) return -1;
  int count = 0;
  table.readLine();  // the header
  while (!table.atEnd()) {
    const QList<QByteArray> fields = table.readLine().simplified().split(' ');
    if (fields.size() > 4 && fields[4].toLongLong() == pid) ++count;
  }
  return count;
}

// How many windows of process `pid` are mapped: the main window, and each
// menu, drop-down list and message box while it is up. A count that rises
// is the sign that a click was delivered and handled.
int VisibleWindowsOf(qint64 pid) {
  QProcess search;
  search.start(QStringLiteral("xdotool"), {"search", "--onlyvisible", "--pid", QString::number(pid)});
  if (!search.waitForFinished(20000)) return -1;
  return int(QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts).size());
}

using test_support::PaintRoot;
using test_support::RootWindow;
xcb_connection_t* Connection() { return test_support::X11Connection(); }

// Whether a window manager has announced itself on the root window.
bool WindowManagerRunning() {
  xcb_connection_t* c = Connection();
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, 24, "_NET_SUPPORTING_WM_CHECK"), nullptr);
  if (atom == nullptr) return false;
  const xcb_atom_t name = atom->atom;
  std::free(atom);
  if (name == XCB_ATOM_NONE) return false;
  xcb_get_property_reply_t* property =
      xcb_get_property_reply(c, xcb_get_property(c, 0, RootWindow(), name, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool running = property != nullptr && xcb_get_property_value_length(property) == 4;
  std::free(property);
  return running;
}

QString gWindowManager;  // empty: none

class Slideshow : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(QGuiApplication::platformName() == "xcb") << "needs an X server: run under xvfb-run";
    ASSERT_EQ(gWindowManager.isEmpty(), !WindowManagerRunning());
    Xdotool({"mousemove", "0", "0"});
    ASSERT_TRUE(CornersAre(kRootColour)) << "the root window is not painted";
    // A program folder of its own: a blue default background, two photos.
    const QDir dir(folder.path());
    ASSERT_TRUE(QFile::copy(VANTREL_PROGRAM, dir.filePath("Project22")));
    QFile::setPermissions(dir.filePath("Project22"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(QFile::copy(VANTREL_MAKER_PAGE, dir.filePath("maker.html")));
    WritePicture(dir.filePath("1002.jpg"), kBlue, 64, 64);
    dir.mkdir("Photos");
    // The browser stand-in records the address it was asked to open.
    dir.mkdir("stub");
    QFile stub(dir.filePath("stub/xdg-open"));
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write(("#!/bin/sh\nprintf '%s' \"$1\" > '" + dir.filePath("opened.txt") + "'\n").toUtf8());
    stub.close();
    stub.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }

  void TearDown() override {
    if (program.state() != QProcess::NotRunning) {
      program.kill();
      program.waitForFinished(3000);
    }
  }

  QString Photos() const { return QDir(folder.path()).filePath("Photos"); }

  // Clicks at `at` and waits until the window the click opens (a menu, a
  // drop-down list, a message box) is up.
  void ClickForWindow(QPoint at, int button = 1) {
    const int before = VisibleWindowsOf(program.processId());
    ASSERT_GE(before, 1);
    Click(at, button);
    ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(program.processId()) > before; }, 20000))
        << "no window opened by the click at " << at.x() << "," << at.y();
  }

  void Start(const QStringList& extraEnvironment = {}, const QStringList& arguments = {}) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PATH", folder.filePath("stub") + ":" + env.value("PATH"));
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("XDG_CONFIG_HOME", folder.filePath("config"));  // remembered settings stay in the test folder
    env.remove("XDG_CURRENT_DESKTOP");  // the plain desktop: links open through xdg-open
    env.remove("KDE_FULL_SESSION");
    env.remove("GNOME_DESKTOP_SESSION_ID");
    for (const QString& setting : extraEnvironment) env.insert(setting.section('=', 0, 0), setting.section('=', 1));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::ForwardedChannels);
    program.start(folder.filePath("Project22"), arguments);
    ASSERT_TRUE(program.waitForStarted(5000));
    started.start();
  }

  QTemporaryDir folder;
  QProcess program;
  QElapsedTimer started;
};

TEST_F(Slideshow, RunsAsAPersonSeesIt) {
  WritePicture(Photos() + "/red.jpg", kRed, 800, 600);
  WritePicture(Photos() + "/green.jpg", kGreen, 800, 600);
  const TLayout layout(ScreenRect().size());
  const QImage device(VANTREL_DEVICE_PICTURE);
  ASSERT_FALSE(device.isNull());
  const QRect photoInWindow = layout.PhotoInWindow({800, 600});
  QRect photoFullScreen(QPoint(), QSize(800, 600));
  photoFullScreen.moveCenter(ScreenRect().center());
  const QRect windowRect(layout.window, QSize(1200, 850));
  Start();

  // --- the window appears: the device picture pixel for pixel where it is opaque
  auto deviceShown = [&](const TShot& shot) { return DeviceShownAt(shot, device, layout.window); };
  TShot shot;
  ASSERT_TRUE(WaitFor([&] { return deviceShown(shot = Grab(windowRect)); }, 30000))
      << "the device picture did not appear";

  // Nothing is drawn outside the rounded outline: the root colour stays there.
  int outside = 0, rootShown = 0;
  for (int y = 0; y < 850; ++y) {
    for (int x : {0, 2, 4, 10, 20, 1179, 1189, 1195, 1199}) {
      const bool corner = (y < 44 || y > 805) && (x < 45 || x > 1154);
      if (!(x < 5 || x >= 1195 || y < 4 || y >= 845 || (corner && (x <= 10 || x >= 1189) && (y <= 10 || y >= 839))))
        continue;
      ++outside;
      rootShown += Near(At(shot, layout.window + QPoint(x, y)), kRootColour, 0);
    }
  }
  EXPECT_GT(outside, 100);
  EXPECT_EQ(rootShown, outside) << "pixels drawn outside the window's outline";

  // --- before the first photo the screen area shows the background picture
  // (On a machine so busy that the window shows only about when the interval
  // ends, the photo may come first: the background then shows beside it.)
  if (started.elapsed() < kDisplayInterval - 1000) {
    EXPECT_TRUE(WaitFor([&] { return AllNear(Grab(layout.view), layout.view, kBlue); }, 20000))
        << "background not shown";
  }

  // --- the first photo comes in after the display interval of about 3 s
  QColor photo;
  ASSERT_TRUE(WaitFor([&] { return (photo = WholePhoto(Grab(photoInWindow), photoInWindow)).isValid(); }, 30000))
      << "no photo arrived";
  EXPECT_GT(started.elapsed(), kDisplayInterval - 200);
  shot = Grab(layout.view);
  EXPECT_TRUE(Near(At(shot, layout.view.topLeft() + QPoint(20, 300)), kBlue)) << "tiled background beside the photo";

  // --- keys. Space at once pauses: the photo stays for more than two
  // display intervals while the note fades and leaves nothing behind.
  const QRect noteBox(layout.view.bottomLeft() + QPoint(16 + 4, -16 - 20), QSize(60, 14));
  auto noteShown = [&](const TShot& s) { return CountNear(s, noteBox, kBlue, 4) == 0; };
  auto otherPhoto = [&](QColor c) { return c == kRed ? kGreen : kRed; };
  const QRect photoAboveNote = photoInWindow.adjusted(0, 0, 0, -40);  // the note covers its bottom-left corner
  Xdotool({"mousemove", QString::number(layout.view.center().x()), QString::number(layout.view.center().y())});
  ASSERT_TRUE(WaitFor([&] { return WholePhoto(Grab(photoInWindow), photoInWindow).isValid(); }, 20000))
      << "no whole photo before the keys";
  photo = WholePhoto(Grab(photoInWindow), photoInWindow);
  Keys({"space"});
  ASSERT_TRUE(WaitFor([&] { return noteShown(shot = Grab(layout.view)); }, 10000)) << "no note after Space";
  SaveShot(shot, "note-paused.png");
  // Space may have come during a transition, which finishes first.
  ASSERT_TRUE(WaitFor([&] { return WholePhoto(Grab(photoAboveNote), photoAboveNote).isValid(); }, 20000));
  photo = WholePhoto(Grab(photoAboveNote), photoAboveNote);
  QElapsedTimer paused;
  paused.start();
  while (paused.elapsed() < 2 * kDisplayInterval + 500) {
    ASSERT_TRUE(AllNear(Grab(photoAboveNote), photoAboveNote, photo)) << "the photo changed while paused";
    Wait(250);
  }
  EXPECT_TRUE(WaitFor([&] { return !noteShown(Grab(layout.view)); }, 10000)) << "the note did not fade";
  EXPECT_TRUE(AllNear(Grab(photoInWindow), photoInWindow, photo)) << "the note left something behind";

  // Right, while paused, brings the other photo with a transition, the note
  // over it: the show itself would not have moved on.
  Keys({"Right"});
  bool noteOverTransition = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        shot = Grab(layout.view);
        const int secondCount = CountNear(shot, photoAboveNote, otherPhoto(photo));
        if (secondCount > 0 && secondCount < 12 * 12 && noteShown(shot) && !noteOverTransition) {
          noteOverTransition = true;
          SaveShot(shot, "note-over-transition.png");
        }
        return secondCount == 12 * 12;
      },
      20000))
      << "Right did not bring the other photo";
  photo = otherPhoto(photo);

  // Space again resumes, and the other photo comes within an interval.
  Keys({"space"});
  EXPECT_TRUE(
      WaitFor([&] { return AllNear(Grab(photoInWindow), photoInWindow, otherPhoto(photo)); }, kDisplayInterval + 20000))
      << "Space did not resume the show";
  photo = otherPhoto(photo);

  // F11 goes full screen and comes back.
  Keys({"F11"});
  ASSERT_TRUE(WaitFor([&] { return CornersAre(kBlack); }, 20000)) << "F11 did not go full screen";
  SaveShot(Grab(), "f11-full-screen.png");
  Keys({"F11"});
  ASSERT_TRUE(WaitFor([&] { return CornersAre(kRootColour); }, 20000)) << "F11 did not come back";
  EXPECT_TRUE(WaitFor([&] { return deviceShown(shot = Grab(windowRect)); }, 20000)) << "the window is not back";

  // --- right click, "播放设置": the settings panel on its third page, whose
  // first button is green from its top; its OK button hides it.
  const QRect& pages = layout.pageControl;
  const int buttonX = pages.left() + 3 + 6;  // left of the button's caption
  auto openPanel = [&] {
    ClickForWindow(layout.view.topLeft() + QPoint(100, 100), 3);  // the context menu
    Keys({"Down", "Return"});
    int button5Top = -1;
    WaitFor(
        [&] {
          button5Top = FindRun(Grab(pages), buttonX, pages.top(), pages.top() + 90, kThemeGreen, 30);
          return button5Top >= 0;
        },
        20000);
    return button5Top < 0 ? -1 : button5Top - 3;  // the page's top
  };
  auto panelHidden = [&] {
    const TShot panel = Grab(pages);
    return FindRun(panel, buttonX, pages.top(), pages.top() + 90, kThemeGreen, 30) < 0 &&
           !Near(At(panel, {pages.left() + 150, pages.top() + 300}), QColor(0x26, 0x2a, 0x27), 4);
  };
  const int firstPageTop = openPanel();
  ASSERT_GE(firstPageTop, 0) << "the settings panel did not show its third page";
  Click({pages.left() + 3 + 93 + 48, firstPageTop + 374 + 13});
  EXPECT_TRUE(WaitFor(panelHidden, 20000)) << "OK did not hide the panel";

  // --- double click: the view covers the whole screen, black around the
  // photo, which keeps its size and is centred.
  Click(photoInWindow.center(), 1, 2);
  ASSERT_TRUE(WaitFor([&] { return CornersAre(kBlack); }, 20000))
      << "full screen is not painted: the corners show the screen as it was";
  const QRect aroundPhoto = photoFullScreen.adjusted(-40, -40, 40, 40);
  ASSERT_TRUE(WaitFor([&] { return WholePhoto(shot = Grab(aroundPhoto), photoFullScreen).isValid(); }, 20000))
      << "no photo in the middle of the full screen";
  EXPECT_TRUE(AllNear(shot, QRect(photoFullScreen.left() - 40, photoFullScreen.top(), 36, 600), kBlack));
  EXPECT_TRUE(AllNear(shot, QRect(photoFullScreen.right() + 5, photoFullScreen.top(), 36, 600), kBlack));
  EXPECT_TRUE(AllNear(shot, QRect(photoFullScreen.left(), photoFullScreen.top() - 40, 800, 36), kBlack));
  EXPECT_TRUE(AllNear(shot, QRect(photoFullScreen.left(), photoFullScreen.bottom() + 5, 800, 36), kBlack));

  // The cycle goes on at the screen's size: the other photo arrives within
  // two display intervals, and a frame of the transition is seen on the way.
  const QColor first = WholePhoto(shot, photoFullScreen);
  const QColor second = first == kRed ? kGreen : kRed;
  QElapsedTimer clock;
  clock.start();
  bool transitionSeen = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        shot = Grab(photoFullScreen);
        const int firstCount = CountNear(shot, photoFullScreen, first),
                  secondCount = CountNear(shot, photoFullScreen, second);
        if (firstCount > 0 && secondCount > 0) transitionSeen = true;
        return secondCount == 12 * 12;
      },
      2 * kDisplayInterval + 20000))
      << "the next photo did not arrive in full screen";
  EXPECT_TRUE(transitionSeen) << "no transition frame seen in full screen";
  EXPECT_TRUE(CornersAre(kBlack));

  // --- Escape returns to the window: the desktop is seen again at the
  // corners, the device is back and its screen area shows the photo.
  Keys({"Escape"});
  ASSERT_TRUE(WaitFor([&] { return CornersAre(kRootColour); }, 20000)) << "Escape did not return";
  EXPECT_TRUE(WaitFor([&] { return deviceShown(shot = Grab(windowRect)); }, 20000)) << "the device window is not back";
  EXPECT_TRUE(WaitFor(
      [&] {
        shot = Grab(layout.view);
        return WholePhoto(shot, photoInWindow).isValid() &&
               Near(At(shot, layout.view.topLeft() + QPoint(20, 300)), kBlue);
      },
      2 * kDisplayInterval + 20000))
      << "the photo area is not painted after the return";

  // --- twenty round trips, during transitions too: each way the screen is
  // painted at once, nothing of the other state stays, and no shared memory
  // is left behind.
  const int segmentsBefore = SharedMemorySegmentsOf(program.processId());
  ASSERT_GE(segmentsBefore, 0);
  for (int trip = 0; trip < 20; ++trip) {
    Click(layout.view.topLeft() + QPoint(30 + trip * 7, 30), 1, 2);
    ASSERT_TRUE(WaitFor([&] { return CornersAre(kBlack); }, 20000)) << "trip " << trip << ": no full screen";
    Wait(trip * 37 % 300);  // lands at different points of the cycle
    Keys({"Escape"});
    ASSERT_TRUE(WaitFor(
        [&] {
          shot = Grab(layout.view);
          return CornersAre(kRootColour) && Near(At(shot, layout.view.topLeft() + QPoint(20, 300)), kBlue) &&
                 Near(At(shot, layout.view.bottomRight() - QPoint(20, 20)), kBlue);
        },
        20000))
        << "trip " << trip << ": the window is not back and painted";
  }
  EXPECT_TRUE(
      WaitFor([&] { return WholePhoto(Grab(photoInWindow), photoInWindow).isValid(); }, 2 * kDisplayInterval + 20000))
      << "no whole photo after the round trips";
  EXPECT_LE(SharedMemorySegmentsOf(program.processId()), segmentsBefore) << "shared-memory segments leaked";

  // --- after the round trips the settings panel still opens above the view
  const int pageTop = openPanel();
  ASSERT_GE(pageTop, 0) << "the settings panel did not show its third page";

  // The second tab lies just left of the third, the selected (green) one;
  // once the click is handled the third is green no longer (the second,
  // under the pointer, shows the pointer's colour).
  shot = Grab(pages);
  int tab3 = -1;
  for (int x = pages.left(); x < pages.right() && tab3 < 0; ++x) {
    if (Near(At(shot, {x, pages.top() + 8}), kThemeGreen, 12)) tab3 = x;
  }
  ASSERT_GE(tab3, 0) << "tab bar not found";
  Click({tab3 - 12, pages.top() + 8});
  ASSERT_TRUE(WaitFor(
      [&] {
        return !Near(At(Grab(pages), {tab3 + 2, pages.top() + 8}), kThemeGreen, 12);
      },
      20000))
      << "the second tab was not selected";

  // Background mode "None": black beside the photo instead of the blue tiles.
  const QPoint besidePhoto = layout.view.topLeft() + QPoint(20, 300);
  EXPECT_TRUE(Near(At(Grab(layout.view), besidePhoto), kBlue));
  ClickForWindow({pages.left() + 3 + 8 + 16 + 82, pageTop + 122 + 40 + 10});  // the drop-down list
  Keys({"Up", "Return"});
  EXPECT_TRUE(WaitFor([&] { return Near(At(Grab(layout.view), besidePhoto), kBlack, 8); }, 20000))
      << "the background mode did not change on screen";

  // OK on the second page hides the panel.
  Click({pages.left() + 3 + 93 + 48, pageTop + 379 + 13});
  EXPECT_TRUE(WaitFor(panelHidden, 20000)) << "OK did not hide the panel";

  // --- the exit button asks; No (Escape) keeps the slideshow going, Yes (the
  // default button) closes and opens the page.
  const QPoint exitButton = layout.window + QPoint(1139, 422);
  const int windowsShown = VisibleWindowsOf(program.processId());
  ClickForWindow(exitButton);  // the question
  Keys({"Escape"});
  // The question gone is the sign that No was handled.
  ASSERT_TRUE(WaitFor([&] { return VisibleWindowsOf(program.processId()) == windowsShown; }, 20000))
      << "the question did not close";
  EXPECT_EQ(program.state(), QProcess::Running) << "No closed the program";
  ClickForWindow(exitButton);
  Keys({"Return"});
  ASSERT_TRUE(program.waitForFinished(30000)) << "the program did not end";
  EXPECT_EQ(program.exitCode(), 0);
  ASSERT_TRUE(WaitFor([&] { return QFile::exists(folder.filePath("opened.txt")); }, 20000));
  QFile opened(folder.filePath("opened.txt"));
  ASSERT_TRUE(opened.open(QIODevice::ReadOnly));
  EXPECT_EQ(QString::fromUtf8(opened.readAll()), QUrl::fromLocalFile(folder.filePath("maker.html")).toString());
}

// A phone photo stored on its side, with EXIF Orientation 6, stands upright
// in the view: 1200 x 1800 scaled to 453 x 680 in the middle of the screen
// area, the background on both sides, its pixels those of the upright picture.
TEST_F(Slideshow, PortraitPhotoStandsUpright) {
  ASSERT_TRUE(QFile::copy(VANTREL_EXIF_PICTURES "/Portrait_6.jpg", Photos() + "/portrait.jpg"));
  QImageReader reader(VANTREL_EXIF_PICTURES "/Portrait_6.jpg");
  reader.setAutoTransform(true);
  const QImage upright = reader.read().convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(upright.size(), QSize(1200, 1800));
  const TLayout layout(ScreenRect().size());
  const QRect photo(layout.view.topLeft() + QPoint(269, 1), QSize(453, 680));
  const QImage expected = upright.scaled(photo.size(), Qt::IgnoreAspectRatio, Qt::FastTransformation);
  auto difference = [&](const TShot& shot) {
    double sum = 0;
    int samples = 0;
    for (int y = 2; y < photo.height() - 2; y += 7) {
      for (int x = 2; x < photo.width() - 2; x += 7) {
        const QColor a = shot.At(photo.topLeft() + QPoint(x, y)), b = expected.pixelColor(x, y);
        sum += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        samples += 3;
      }
    }
    return sum / samples;
  };
  Start();
  TShot shot;
  const bool shown = WaitFor([&] { return difference(shot = Grab(layout.view)) < 10; }, 30000);
  EXPECT_TRUE(shown) << "the upright photo did not appear; mean difference " << difference(shot);
  for (int x : {40, 200, 800, 950}) {
    EXPECT_TRUE(Near(shot.At(layout.view.topLeft() + QPoint(x, 340)), kBlue)) << "no background at " << x;
  }
}

// With slow pan and zoom the photo on screen keeps moving between two
// transitions: the edge between its red and green halves crosses the view's
// middle row at a place that changes from one moment to the next.
TEST_F(Slideshow, KenBurnsMovesThePhotoOnScreen) {
  QImage halves(800, 600, QImage::Format_RGB32);
  halves.fill(kRed);
  for (int y = 0; y < 600; ++y)
    for (int x = 400; x < 800; ++x) halves.setPixelColor(x, y, kGreen);
  ASSERT_TRUE(halves.save(Photos() + "/halves.jpg", nullptr, 95));
  const TLayout layout(ScreenRect().size());
  const int middle = layout.view.center().y();
  const QRect row(layout.view.left(), middle, layout.view.width(), 1);
  // Where the green half starts on the middle row, or -1 while the photo is
  // not there.
  const auto edge = [&] {
    const TShot shot = Grab(row);
    bool redSeen = false;
    for (int x = row.left(); x <= row.right(); ++x) {
      const QColor c = shot.At({x, middle});
      redSeen = redSeen || Near(c, kRed, 40);
      if (redSeen && Near(c, kGreen, 40)) return x;
    }
    return -1;
  };
  // The photo fills the view, so the caption's band lies over the moving
  // picture.
  Start({},
        {"--ken-burns", "--ken-burns-zoom", "50", "--interval", "9.5", "--caption", "place", "--placement", "fill"});
  int first = -1;
  ASSERT_TRUE(WaitFor([&] { return (first = edge()) >= 0; }, 30000)) << "the photo did not appear";
  int now = first;
  EXPECT_TRUE(WaitFor([&] { return (now = edge()) >= 0 && std::abs(now - first) >= 4; }, 8000))
      << "the edge stayed at x = " << first << " (now " << now << ")";
  // The caption's dark band, laid over the photo once its transition has
  // ended, stays over it while it moves: each frame of the motion carries it.
  // Under the band, left of its centred lettering, nothing is brighter than
  // the band lets through (about 40 %).
  const QPoint underBand(layout.view.left() + 8, layout.view.bottom() - 3);
  const auto bandShown = [&] {
    const QColor c = At(Grab(QRect(underBand, QSize(1, 1))), underBand);
    return std::max({c.red(), c.green(), c.blue()}) < 140;
  };
  ASSERT_TRUE(WaitFor(bandShown, 30000)) << "the caption did not appear";
  for (int look = 0; look < 3; ++look) {
    const int before = now;
    ASSERT_TRUE(WaitFor([&] { return (now = edge()) >= 0 && now != before; }, 8000)) << "the motion stopped";
    EXPECT_TRUE(bandShown()) << "no caption band over the moving photo (look " << look << ")";
  }
}

// Under a device-pixel ratio of 2 the view paints its whole screen area at
// device pixels: the background picture reaches every corner of it.
TEST_F(Slideshow, PaintsTheWholeScreenAreaAtTwiceTheScale) {
  ASSERT_GE(ScreenRect().width(), 2400) << "needs a screen of at least 2400 x 1700";
  ASSERT_GE(ScreenRect().height(), 1700);
  const TLayout layout(ScreenRect().size(), 2);
  WritePicture(Photos() + "/red.jpg", kRed, 800, 600);
  Start({"QT_SCALE_FACTOR=2"});
  TShot shot;
  const bool painted = WaitFor([&] { return AllNear(shot = Grab(layout.view), layout.view, kBlue); }, 30000);
  EXPECT_TRUE(painted) << CountNear(shot, layout.view, kBlue)
                       << " of 144 points of the screen area show the background";
}

void FocusWindowOf(qint64 pid);

// Where the window drawn smaller lies on a screen too small for its 1200 x
// 850: the largest scale that fits, centred. Rectangles of the design scale
// by their edges, as the program scales them.
struct TScaledLayout {
  explicit TScaledLayout(const QRect& screen)
      : scale(std::min({1.0, screen.width() / 1200.0, screen.height() / 850.0})),
        window(QPoint(), Scaled(QRect(0, 0, 1200, 850)).size()) {
    window.moveCenter(screen.center());
    view = Scaled(QRect(104, 80, 994, 684)).adjusted(1, 1, -1, -1).translated(window.topLeft());
    pageControl = Scaled(QRect(104 + 304, 80 + 64, 297, 449)).translated(window.topLeft());
    exitButton = Scaled(kExitButton).translated(window.topLeft());
  }
  int Scaled(int length) const { return int(std::lround(length * scale)); }
  QRect Scaled(const QRect& r) const {
    return QRect(QPoint(Scaled(r.left()), Scaled(r.top())),
                 QPoint(Scaled(r.left() + r.width()) - 1, Scaled(r.top() + r.height()) - 1));
  }
  // A picture of `size` centred in the view with its 1-pixel frame.
  QRect PhotoInWindow(QSize size) const {
    return QRect(
        view.topLeft() + QPoint(1 + (view.width() - 2 - size.width()) / 2, 1 + (view.height() - 2 - size.height()) / 2),
        size);
  }
  double scale;
  QRect window, view, pageControl, exitButton;
};

// Whether every pixel of the screen's outermost rows and columns shows the root.
bool EdgesShowTheRoot(const TShot& shot) {
  const QRect screen(shot.origin, shot.image.size());
  for (int x = screen.left(); x <= screen.right(); ++x) {
    if (shot.At({x, screen.top()}) != kRootColour || shot.At({x, screen.bottom()}) != kRootColour) return false;
  }
  for (int y = screen.top(); y <= screen.bottom(); ++y) {
    if (shot.At({screen.left(), y}) != kRootColour || shot.At({screen.right(), y}) != kRootColour) return false;
  }
  return true;
}

// The smallest rectangle that holds every pixel not of the root's colour.
QRect PaintedBounds(const TShot& shot) {
  QRect bounds;
  for (int y = 0; y < shot.image.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(shot.image.constScanLine(y));
    for (int x = 0; x < shot.image.width(); ++x) {
      if ((row[x] & 0xFFFFFF) != (kRootColour.rgb() & 0xFFFFFF)) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds.translated(shot.origin);
}

// On a screen smaller than the window (1366 x 768, 1024 x 768) the whole
// device is seen, drawn smaller: the desktop around it on every side and in
// its rounded corners, the device picture scaled, the photos coming one after
// another in its screen, the note at the bottom of the view, the settings
// panel, full screen and back, and the exit button.
TEST_F(Slideshow, SmallScreenShowsTheWholeWindowDrawnSmaller) {
  ASSERT_TRUE(ScreenRect().width() < 1200 || ScreenRect().height() < 850) << "needs a screen smaller than the window";
  const TScaledLayout layout(ScreenRect());
  ASSERT_LT(layout.scale, 1.0);
  QImage device(VANTREL_DEVICE_PICTURE);
  ASSERT_FALSE(device.isNull());
  device = device.scaled(layout.window.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
  WritePicture(Photos() + "/red.jpg", kRed, 400, 300);
  WritePicture(Photos() + "/green.jpg", kGreen, 400, 300);
  Start();

  // --- the window appears whole: the device picture, scaled, pixel for pixel
  // where it is opaque (the screen area and the exit button aside), and the
  // desktop on every side and in the corners.
  const QRect screenArea = layout.Scaled(kScreenArea);
  auto deviceShown = [&](const TShot& s) {
    int compared = 0, equal = 0;
    CompareDevice(s, device, layout.window.topLeft(), device.rect(), layout.Scaled(kExitButton), compared, equal,
                  screenArea);
    return compared > 1000 && equal >= compared * 99 / 100;
  };
  TShot shot;
  ASSERT_TRUE(WaitFor([&] { return deviceShown(shot = Grab()); }, 30000))
      << "the device picture drawn smaller did not appear at " << layout.window.x() << "," << layout.window.y() << " "
      << layout.window.width() << "x" << layout.window.height();
  SaveShot(shot, "small-screen-window.png");
  EXPECT_TRUE(EdgesShowTheRoot(shot)) << "the window does not lie whole on the screen";
  const QRect painted = PaintedBounds(shot);
  const QRect outline = layout.Scaled(QRect(QPoint(5, 4), QPoint(1194, 844))).translated(layout.window.topLeft());
  EXPECT_LE(std::abs(painted.left() - outline.left()) + std::abs(painted.right() - outline.right()) +
                std::abs(painted.top() - outline.top()) + std::abs(painted.bottom() - outline.bottom()),
            4)
      << "painted " << painted.x() << "," << painted.y() << " " << painted.width() << "x" << painted.height();
  for (QPoint corner : {outline.topLeft(), outline.topRight(), outline.bottomLeft(), outline.bottomRight()}) {
    const QPoint inward =
        corner + QPoint(corner.x() < outline.center().x() ? 3 : -3, corner.y() < outline.center().y() ? 3 : -3);
    EXPECT_EQ(shot.At(inward), kRootColour)
        << "the rounded corner near " << corner.x() << "," << corner.y() << " is not cut out";
  }

  // --- a photo, then the other one: the show goes on in the smaller view.
  const QRect photo = layout.PhotoInWindow({400, 300});
  QColor first;
  ASSERT_TRUE(WaitFor([&] { return (first = WholePhoto(Grab(photo), photo)).isValid(); }, 30000))
      << "no photo in the view drawn smaller";
  EXPECT_TRUE(Near(At(Grab(layout.view), layout.view.topLeft() + QPoint(20, layout.view.height() / 2)), kBlue))
      << "no background beside the photo";
  const QColor second = first == kRed ? kGreen : kRed;
  bool transitionSeen = false;
  ASSERT_TRUE(WaitFor(
      [&] {
        const TShot now = Grab(photo);
        const int secondCount = CountNear(now, photo, second);
        transitionSeen = transitionSeen || (secondCount > 0 && CountNear(now, photo, first) > 0);
        return secondCount == 12 * 12;
      },
      2 * kDisplayInterval + 20000))
      << "the next photo did not arrive";
  EXPECT_TRUE(transitionSeen) << "no transition frame seen in the view drawn smaller";

  // --- Space pauses with a note at the bottom-left of the view, on screen.
  const QRect noteBox(layout.view.bottomLeft() + QPoint(layout.Scaled(16) + 4, -layout.Scaled(16) - 16),
                      QSize(layout.Scaled(60), 12));
  ASSERT_TRUE(ScreenRect().contains(noteBox));
  FocusWindowOf(program.processId());
  Keys({"space"});
  ASSERT_TRUE(WaitFor([&] { return CountNear(shot = Grab(layout.view), noteBox, kBlue, 4) == 0; }, 10000))
      << "no note at the bottom of the view";
  SaveShot(shot, "small-screen-note.png");
  Keys({"space"});

  // --- F11: full screen covers the whole screen; Escape brings the window
  // back drawn smaller.
  Keys({"F11"});
  ASSERT_TRUE(WaitFor([&] { return CornersAre(kBlack); }, 20000)) << "F11 did not go full screen";
  Keys({"Escape"});
  ASSERT_TRUE(WaitFor([&] { return CornersAre(kRootColour); }, 20000)) << "Escape did not return";
  EXPECT_TRUE(WaitFor([&] { return deviceShown(shot = Grab()); }, 20000)) << "the window is not back drawn smaller";
  SaveShot(shot, "small-screen-back.png");
  EXPECT_TRUE(WaitFor([&] { return WholePhoto(Grab(photo), photo).isValid(); }, 2 * kDisplayInterval + 20000))
      << "no photo after the return";

  // --- right click, "播放设置": the settings panel opens whole on screen on
  // its third page (its first button green from its top), and its OK button
  // hides it.
  const QRect& pages = layout.pageControl;
  ASSERT_TRUE(ScreenRect().contains(pages));
  const int buttonX = pages.left() + 3 + 6;
  ClickForWindow(layout.view.topLeft() + QPoint(60, 60), 3);
  Keys({"Down", "Return"});
  int button5Top = -1;
  ASSERT_TRUE(WaitFor(
      [&] {
        button5Top = FindRun(shot = Grab(pages), buttonX, pages.top(), pages.top() + 90, kThemeGreen, 24);
        return button5Top >= 0;
      },
      20000))
      << "the settings panel did not open";
  SaveShot(Grab(), "small-screen-panel.png");
  const QColor panelColour(0x26, 0x2a, 0x27);
  for (QPoint inside : {QPoint(pages.left() + 8, pages.bottom() - 8), QPoint(pages.right() - 8, pages.bottom() - 8),
                        QPoint(pages.center().x(), pages.bottom() - 8)}) {
    EXPECT_TRUE(Near(At(shot, inside), panelColour, 4))
        << "the panel is not whole at " << inside.x() << "," << inside.y();
  }
  const int pageTop = button5Top - layout.Scaled(3);
  const QPoint ok(pages.left() + 3 + layout.Scaled(93 + 48), pageTop + layout.Scaled(374 + 13));
  EXPECT_TRUE(Near(At(shot, ok), kThemeGreen, 24)) << "no OK button at " << ok.x() << "," << ok.y();
  Click(ok);
  EXPECT_TRUE(
      WaitFor([&] { return FindRun(Grab(pages), buttonX, pages.top(), pages.top() + 90, kThemeGreen, 24) < 0; }, 20000))
      << "OK did not hide the panel";

  // --- the exit button asks; Yes (the default button) ends the program.
  ClickForWindow(layout.exitButton.center());
  Keys({"Return"});
  ASSERT_TRUE(program.waitForFinished(30000)) << "the exit button did not end the program";
  EXPECT_EQ(program.exitCode(), 0);
}

// A screenshot of `area` of the desktop, which may lie on any screen.
TShot GrabDesktop(const QRect& area) {
  QScreen* screen = QGuiApplication::screenAt(area.center());
  if (!screen) screen = QGuiApplication::primaryScreen();
  const QPoint at = area.topLeft() - screen->geometry().topLeft();
  const QPixmap pixmap = screen->grabWindow(0, at.x(), at.y(), area.width(), area.height());
  return {pixmap.toImage().convertToFormat(QImage::Format_RGB32), area.topLeft()};
}

bool CornersOf(const QRect& screen, QColor colour) {
  for (QPoint p : {screen.topLeft(), screen.topRight(), screen.bottomLeft(), screen.bottomRight()}) {
    if (!Near(GrabDesktop(QRect(p, QSize(1, 1))).At(p), colour, 8)) return false;
  }
  return true;
}

// Gives the keyboard to the program's main window, wherever the pointer is
// (without a window manager the keys go to the window under the pointer).
void FocusWindowOf(qint64 pid) {
  QProcess search;
  search.start(QStringLiteral("xdotool"),
               {"search", "--all", "--onlyvisible", "--pid", QString::number(pid), "--name", "^TVantrel - Demo$"});
  ASSERT_TRUE(search.waitForFinished(20000));
  const QStringList windows = QString::fromLatin1(search.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
  ASSERT_EQ(windows.size(), 1) << "not one main window";
  Xdotool({"windowfocus", "--sync", windows.first()});
}

// On two screens joined side by side, --screen 2 opens the window in the
// middle of the second screen; full screen covers the screen the window is
// on, and after a drag onto the first screen, that one.
TEST_F(Slideshow, TwoScreensOpenAndGoFullScreenWhereTheWindowIs) {
  const QList<QScreen*> screens = QGuiApplication::screens();
  ASSERT_EQ(screens.size(), 2) << "needs two screens joined side by side";
  const QRect first = screens[0]->geometry(), second = screens[1]->geometry();
  ASSERT_NE(first.topLeft(), second.topLeft());
  const QImage device(VANTREL_DEVICE_PICTURE);
  ASSERT_FALSE(device.isNull());
  WritePicture(Photos() + "/red.jpg", kRed, 400, 300);
  QProcess third;
  third.start(folder.filePath("Project22"), {"--screen", "3"});
  ASSERT_TRUE(third.waitForFinished(20000));
  EXPECT_EQ(third.exitCode(), 2);
  EXPECT_TRUE(third.readAllStandardError().contains("--screen: there is no screen 3 (the display has 2)"));
  Start({}, {"--screen", "2"});
  const QPoint placed = second.topLeft() + TLayout(second.size()).window;
  TShot shot;
  ASSERT_TRUE(WaitFor([&] { return DeviceShownAt(shot = GrabDesktop(second), device, placed); }, 30000))
      << "the window is not in the middle of the second screen";
  EXPECT_TRUE(CornersOf(first, kRootColour)) << "the first screen is not left alone";

  Xdotool({"mousemove", QString::number(first.center().x()), QString::number(first.center().y())});
  FocusWindowOf(program.processId());
  Keys({"F11"});
  ASSERT_TRUE(WaitFor([&] { return CornersOf(second, kBlack); }, 20000)) << "full screen is not on the second screen";
  EXPECT_TRUE(CornersOf(first, kRootColour)) << "full screen reached the first screen";
  SaveShot(GrabDesktop(first.united(second)), "two-screens-full.png");
  Keys({"Escape"});
  ASSERT_TRUE(WaitFor([&] { return DeviceShownAt(GrabDesktop(second), device, placed); }, 20000))
      << "the window did not come back from full screen";

  // Dragged by its frame until most of it is on the first screen.
  const QPoint grip = placed + QPoint(600, 30);
  const QPoint by(first.center().x() - second.center().x(), 0);
  Xdotool({"mousemove", QString::number(grip.x()), QString::number(grip.y()), "mousedown", "1"});
  for (int step = 1; step <= 10; ++step) {
    const QPoint at = grip + by * step / 10;
    Xdotool({"mousemove", QString::number(at.x()), QString::number(at.y())});
    Wait(30);
  }
  Xdotool({"mouseup", "1"});
  const QPoint moved = placed + by;
  ASSERT_TRUE(WaitFor([&] { return DeviceShownAt(GrabDesktop(first), device, moved); }, 20000))
      << "the window did not follow the drag to the first screen";
  Xdotool({"mousemove", QString::number(second.center().x()), QString::number(second.center().y())});
  FocusWindowOf(program.processId());
  Keys({"F11"});
  ASSERT_TRUE(WaitFor([&] { return CornersOf(first, kBlack); }, 20000)) << "full screen is not on the first screen";
  EXPECT_TRUE(CornersOf(second, kRootColour)) << "full screen reached the second screen";
}

}  // namespace

// Splits the X server's screen into `count` screens side by side, as asked by
// --monitors=N, before the toolkit reads them; the connection is kept for the
// run, so that the server does not reset and forget them in between.
std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> SplitScreenIfAsked(int argc, char** argv) {
  std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> connection(nullptr, xcb_disconnect);
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (!argument.startsWith("--monitors=")) continue;
    connection.reset(xcb_connect(nullptr, nullptr));
    if (xcb_connection_has_error(connection.get()) ||
        !test_support::SplitScreenIntoMonitors(connection.get(), argument.section('=', 1).toInt())) {
      std::fprintf(stderr, "the X server's screen could not be split: %s\n", argv[i]);
      std::exit(1);
    }
  }
  return connection;
}

int main(int argc, char** argv) {
  const auto splitting = SplitScreenIfAsked(argc, argv);
  QGuiApplication application(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  std::unique_ptr<QProcess> windowManager;
  for (int i = 1; i < argc; ++i) {
    const QString argument = QString::fromLocal8Bit(argv[i]);
    if (argument.startsWith("--window-manager=")) gWindowManager = argument.section('=', 1);
  }
  PaintRoot(kRootColour);
  if (!gWindowManager.isEmpty()) {
    windowManager = std::make_unique<QProcess>();
    windowManager->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    windowManager->start(gWindowManager, {});
    if (!windowManager->waitForStarted(5000) || !WaitFor(WindowManagerRunning, 10000)) {
      std::fprintf(stderr, "the window manager %s did not start\n", qPrintable(gWindowManager));
      return 1;
    }
  }
  const int result = RUN_ALL_TESTS();
  if (windowManager) {
    windowManager->terminate();
    windowManager->waitForFinished(3000);
  }
  return result;
}
