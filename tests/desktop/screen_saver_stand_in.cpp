// A stand-in for the desktop's screen-saver service on the session bus: it
// answers Inhibit with a new cookie and writes one line to standard output
// for every call ("Inhibit APP REASON -> COOKIE", "UnInhibit COOKIE"), so
// that a test can see what the program asked for.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QObject>
#include <cstdio>

class TScreenSaverStandIn : public QObject {
  Q_OBJECT
  Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

 public slots:
  uint Inhibit(const QString& application, const QString& reason) {
    const uint cookie = ++lastCookie_;
    Say("Inhibit " + application + " " + reason + " -> " + QString::number(cookie));
    return cookie;
  }
  void UnInhibit(uint cookie) { Say("UnInhibit " + QString::number(cookie)); }

 private:
  static void Say(const QString& line) {
    std::printf("%s\n", line.toUtf8().constData());
    std::fflush(stdout);
  }
  uint lastCookie_ = 0;
};

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  TScreenSaverStandIn standIn;
  QDBusConnection bus = QDBusConnection::sessionBus();
  if (!bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), &standIn, QDBusConnection::ExportAllSlots) ||
      !bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
    std::fprintf(stderr, "screen_saver_stand_in: cannot register on the session bus\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  return application.exec();
}

#include "screen_saver_stand_in.moc"
