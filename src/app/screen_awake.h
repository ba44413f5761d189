#pragma once
#include <QDBusConnection>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

namespace platform {
class TX11SaverSuspension;
}

namespace app {

// Keeps the screen from blanking while it is wanted (the show plays).
// Through the desktop's screen-saver service on the session bus
// (org.freedesktop.ScreenSaver Inhibit / UnInhibit) when one runs; else, on a
// bare X session, by suspending the X server's own saver. Everything held is
// released when no longer wanted and when the object goes.
class TScreenAwake : public QObject {
  Q_OBJECT

 public:
  static constexpr const char* kService = "org.freedesktop.ScreenSaver";
  static constexpr const char* kPath = "/org/freedesktop/ScreenSaver";

  explicit TScreenAwake(QDBusConnection bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);
  ~TScreenAwake() override;
  TScreenAwake(const TScreenAwake&) = delete;
  TScreenAwake& operator=(const TScreenAwake&) = delete;

  void SetWanted(bool wanted);
  bool Wanted() const { return wanted_; }
  // How the screen is kept awake now.
  enum class THeldBy { Nothing, Service, XServer };
  THeldBy HeldBy() const;

 private:
  void Hold();
  void Release();
  bool ServiceRuns() const;
  void AskService();
  void TakeCookie(uint32_t cookie);
  void GiveBack(uint32_t cookie);

  QDBusConnection bus_;
  bool wanted_ = false;
  bool asking_ = false;  // an Inhibit call awaits its reply
  std::optional<uint32_t> cookie_;
  std::unique_ptr<platform::TX11SaverSuspension> suspension_;
};

}  // namespace app
