// Music during the show, played through a private PulseAudio daemon with a
// null sink: no sound card is needed, and the sink tells whether the stream
// plays or is corked (paused).
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <memory>

#include "app/music_list.h"
#include "app/music_player.h"
#include "app_fixture.h"
#include "view/vantrel.h"

namespace app_test {
namespace {

// A mono 16-bit WAV file of a 440 Hz tone.
void WriteTone(const QString& path, int seconds) {
  constexpr int kRate = 22050;
  QByteArray samples;
  for (int i = 0; i < kRate * seconds; ++i) {
    const auto value = qint16(8000 * std::sin(2 * M_PI * 440 * i / kRate));
    samples.append(reinterpret_cast<const char*>(&value), 2);
  }
  auto le32 = [](quint32 v) { return QByteArray(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 4); };
  auto le16 = [](quint16 v) { return QByteArray(reinterpret_cast<const char*>(&(v = qToLittleEndian(v))), 2); };
  QByteArray wav = "RIFF" + le32(quint32(36 + samples.size())) + "WAVEfmt " + le32(16) + le16(1) + le16(1) +
                   le32(kRate) + le32(kRate * 2) + le16(2) + le16(16) + "data" + le32(quint32(samples.size())) +
                   samples;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(wav);
}

// A PulseAudio daemon of the test's own with one null sink, stopped at the
// end; the program's sound goes to it through PULSE_SERVER.
class TPrivatePulse {
 public:
  TPrivatePulse() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("HOME", dir_.path());
    environment.insert("XDG_RUNTIME_DIR", dir_.path());
    daemon_.setProcessEnvironment(environment);
    daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_.start("pulseaudio",
                  {"--daemonize=no", "-n", "--exit-idle-time=-1", "--disable-shm=yes", "--use-pid-file=no", "-L",
                   "module-null-sink", "-L", "module-native-protocol-unix socket=" + Socket()});
    qputenv("PULSE_SERVER", ("unix:" + Socket()).toLocal8Bit());
  }
  ~TPrivatePulse() {
    daemon_.kill();
    daemon_.waitForFinished();
  }
  TPrivatePulse(const TPrivatePulse&) = delete;
  TPrivatePulse& operator=(const TPrivatePulse&) = delete;

  bool Ready() {
    return WaitUntil([this] { return daemon_.state() == QProcess::Running && Pactl({"info"}).contains("Server"); },
                     20000);
  }
  // What `pactl` says, against this daemon.
  QString Pactl(const QStringList& arguments) const {
    QProcess pactl;
    pactl.start("pactl", QStringList{"-s", "unix:" + Socket()} + arguments);
    if (!pactl.waitForFinished(10000)) return {};
    return QString::fromUtf8(pactl.readAllStandardOutput());
  }
  // Whether a stream plays into the sink, and whether it is corked.
  bool StreamCorked(bool corked) const {
    const QString inputs = Pactl({"list", "sink-inputs"});
    return inputs.contains("Sink Input #") && inputs.contains(corked ? "Corked: yes" : "Corked: no");
  }

 private:
  QString Socket() const { return dir_.filePath("native"); }
  QTemporaryDir dir_;
  QProcess daemon_;
};

class Music : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    ASSERT_TRUE(pulse_.Ready()) << "pulseaudio (Debian package pulseaudio) did not start";
    musicFolder_ = program.MakeFolder("Music");
    WriteTone(musicFolder_ + "/b tone.wav", 20);
  }
  TPrivatePulse pulse_;
  QString musicFolder_;
};

TEST(MusicList, AFolderGivesItsAudioFilesInNameOrder) {
  QTemporaryDir dir;
  for (const char* name : {"b.OGG", "a.mp3", "c.txt", ".hidden.mp3", "d.flac"}) {
    QFile file(dir.filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  ASSERT_TRUE(QDir(dir.path()).mkdir("e.wav"));
  EXPECT_EQ(app::ListMusic(dir.path(), false),
            QStringList({dir.filePath("a.mp3"), dir.filePath("b.OGG"), dir.filePath("d.flac")}));
  QStringList shuffled = app::ListMusic(dir.path(), true);
  shuffled.sort(Qt::CaseInsensitive);
  EXPECT_EQ(shuffled, app::ListMusic(dir.path(), false));
  EXPECT_EQ(app::ListMusic(dir.filePath("a.mp3"), false), QStringList{dir.filePath("a.mp3")});
  EXPECT_TRUE(app::ListMusic(dir.filePath("absent"), false).isEmpty());
  EXPECT_TRUE(app::ListMusic({}, false).isEmpty());
}

// The music plays while the show does and pauses with it.
TEST_F(Music, PlaysWithTheShowAndPausesWithIt) {
  app::TStartSettings start;
  start.Music = musicFolder_;
  Open({}, start);
  ASSERT_NE(form->Music(), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return form->Music()->PositionMs() > 300; }, 20000)) << "the position advances";
  EXPECT_TRUE(WaitUntil([&] { return pulse_.StreamCorked(false); }, 20000))
      << pulse_.Pactl({"list", "sink-inputs"}).toStdString();

  form->SetPaused(true);
  EXPECT_FALSE(form->Music()->Playing());
  ASSERT_TRUE(WaitUntil([&] { return pulse_.StreamCorked(true); }, 20000))
      << pulse_.Pactl({"list", "sink-inputs"}).toStdString();
  const qint64 paused = form->Music()->PositionMs();
  ASSERT_TRUE(WaitUntil([&] { return pulse_.StreamCorked(true); }, 20000));
  EXPECT_EQ(form->Music()->PositionMs(), paused) << "the position stops on pause";

  form->SetPaused(false);
  EXPECT_TRUE(WaitUntil([&] { return form->Music()->PositionMs() > paused + 200; }, 20000));
}

// A file that cannot be played gives one clear message naming it; the next
// file plays and the show goes on.
TEST_F(Music, AnUnreadableFileGivesOneMessageAndTheShowGoesOn) {
  QFile broken(musicFolder_ + "/a broken.ogg");
  ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
  broken.write("not music at all");
  broken.close();
  app::TStartSettings start;
  start.Music = musicFolder_;
  Open({}, start);
  ASSERT_NE(form->Music(), nullptr);
  EXPECT_TRUE(WaitUntil([&] { return form->Vantrel->NoteText().contains("a broken.ogg"); }, 20000));
  EXPECT_TRUE(form->Vantrel->NoteText().startsWith(QString("音乐无法播放: a broken.ogg")))
      << form->Vantrel->NoteText().toStdString();
  // The next file plays.
  EXPECT_TRUE(WaitUntil([&] { return form->Music()->PositionMs() > 300; }, 20000));
  EXPECT_TRUE(form->Music()->Current().endsWith("b tone.wav"));
  EXPECT_FALSE(form->Paused());
}

}  // namespace
}  // namespace app_test
