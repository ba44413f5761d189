// Music during the show, played through a private PulseAudio daemon with a
// null sink: no sound card is needed, and the sink tells whether the stream
// plays or is corked (paused).
#include <gtest/gtest.h>

#include <QAudio>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSlider>
#include <QTemporaryDir>
#include <QtEndian>
#include <cmath>
#include <functional>
#include <memory>

#include "app/elided_label.h"
#include "app/music_controls.h"
#include "app/music_list.h"
#include "app/music_player.h"
#include "app_fixture.h"
#include "platform/raster/random.h"
#include "stderr_capture.h"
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

// The factor of the samples' amplitude for a volume setting, which is a
// scale of loudness as heard: below the setting's share.
float OutputVolume(int percent) {
  return QAudio::convertVolume(float(percent) / 100.0f, QAudio::LogarithmicVolumeScale, QAudio::LinearVolumeScale);
}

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
  start.MusicVolume = 30;
  Open({}, start);
  ASSERT_NE(form->Music(), nullptr);
  EXPECT_FLOAT_EQ(form->Music()->Volume(), OutputVolume(30));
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

// Every audio type a folder's music is listed by plays through the installed
// back end: a type listed without its decoder would only ever be reported.
TEST_F(Music, EveryTypeListedPlays) {
  const struct {
    const char* extension;
    const char* encoder;
  } types[] = {{"mp3", "libmp3lame"}, {"ogg", "libvorbis"}, {"oga", "flac"}, {"opus", "libopus"},
               {"flac", "flac"},      {"wav", "pcm_s16le"}, {"m4a", "aac"},  {"aac", "aac"}};
  for (const auto& type : types) {
    SCOPED_TRACE(type.extension);
    const QString file = musicFolder_ + "/tone." + type.extension;
    QProcess ffmpeg;
    ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "sine=frequency=440:duration=3", "-c:a",
                            type.encoder, file});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0) << ffmpeg.readAllStandardError().data();
    ASSERT_TRUE(app::IsMusicName(file));
    QStringList problems;
    app::TMusicPlayer player([&](const QString& problem) { problems << problem; });
    player.SetFiles({file});
    player.SetPlaying(true);
    EXPECT_TRUE(WaitUntil([&] { return player.PositionMs() > 300 || !problems.isEmpty(); }, 20000));
    EXPECT_GT(player.PositionMs(), 300);
    EXPECT_TRUE(problems.isEmpty()) << problems.join('\n').toStdString();
  }
}

// Writes a file of about two seconds that holds a picture stream and no
// sound, through the ffmpeg program.
bool WriteVideoOnly(const QString& path) {
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", {"-v", "error", "-y", "-f", "lavfi", "-i", "testsrc=size=64x48:rate=10", "-t", "2", "-c:v",
                          "libtheora", "-f", "ogg", path});
  return ffmpeg.waitForFinished(60000) && ffmpeg.exitStatus() == QProcess::NormalExit && ffmpeg.exitCode() == 0;
}

// A file that cannot be played, or that holds no sound, gives one clear
// message naming it, even when its turn comes again; the next file plays and
// the show goes on.
TEST_F(Music, AFileThatCannotBePlayedGivesOneMessageAndTheShowGoesOn) {
  const struct {
    const char* name;
    std::function<bool(const QString&)> write;
    const char* cause;
  } cases[] = {
      {"a broken.ogg",
       [](const QString& path) {
         QFile broken(path);
         return broken.open(QIODevice::WriteOnly) && broken.write("not music at all") > 0;
       },
       ""},
      {"a picture only.ogg", WriteVideoOnly, "其中没有声音"},
  };
  WriteTone(musicFolder_ + "/b tone.wav", 1);  // short, so that the list comes round again soon
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const QString bad = musicFolder_ + "/" + c.name;
    ASSERT_TRUE(c.write(bad));
    const TStderrCapture err;
    app::TStartSettings start;
    start.Music = musicFolder_;
    Open({}, start);
    ASSERT_NE(form->Music(), nullptr);
    EXPECT_TRUE(WaitUntil([&] { return form->Vantrel->NoteText().contains(c.name); }, 20000));
    const QString said = QString("音乐无法播放: %1 (%2").arg(c.name, c.cause);
    EXPECT_TRUE(form->Vantrel->NoteText().startsWith(said)) << form->Vantrel->NoteText().toStdString();
    // The tone plays to its end, the bad file has its turn again, and the
    // tone begins once more.
    bool toneNearItsEnd = false;
    EXPECT_TRUE(WaitUntil(
        [&] {
          const qint64 position = form->Music()->PositionMs();
          const bool tone = form->Music()->Current().endsWith("b tone.wav");
          toneNearItsEnd = toneNearItsEnd || (tone && position > 600);
          return toneNearItsEnd && tone && position > 0 && position < 400;
        },
        30000));
    EXPECT_EQ(err.Text().count(said), 1) << err.Text().toStdString();
    EXPECT_FALSE(form->Paused());
    EXPECT_TRUE(dialogs.CallsOf(TDialogCall::Message).empty()) << "the show goes on without a message box";
    form.reset();
    QFile::remove(bad);
  }
}

// The fourth page's music choices: each reaches the player at once and is
// among the settings remembered, and remembered ones show on the page.
TEST_F(Music, ThePanelsChoicesReachThePlayerAtOnce) {
  for (const char* name : {"a.wav", "c.wav", "d.wav", "e.wav", "f.wav"}) WriteTone(musicFolder_ + "/" + name, 1);
  const QString file = musicFolder_ + "/b tone.wav";
  Open();
  app::TMusicControls* controls = form->musicControls_;
  EXPECT_EQ(form->Music(), nullptr);
  EXPECT_FALSE(controls->btnMusicNone->isEnabled());

  dialogs.FileAnswers = {QString(), file};
  controls->btnMusicFile->click();  // cancelled
  EXPECT_EQ(form->Music(), nullptr);
  const TDialogCall asked = dialogs.CallsOf(TDialogCall::OpenFile).at(0);
  EXPECT_TRUE(asked.filters.value(0).contains("*.mp3")) << asked.filters.join('|').toStdString();
  EXPECT_TRUE(asked.filters.value(0).contains("*.flac"));
  controls->btnMusicFile->click();
  ASSERT_NE(form->Music(), nullptr);
  EXPECT_EQ(form->Music()->Files(), QStringList{file});
  EXPECT_EQ(controls->lblMusicChoice->WholeText(), file);
  EXPECT_TRUE(WaitUntil([&] { return form->Music()->PositionMs() > 300; }, 20000)) << "it plays at once";

  dialogs.FolderAnswers = {musicFolder_};
  controls->btnMusicFolder->click();
  EXPECT_EQ(dialogs.CallsOf(TDialogCall::ChooseFolder).at(0).initialFolder, musicFolder_) << "the file's folder";
  const QStringList inOrder = app::ListMusic(musicFolder_, false);
  ASSERT_EQ(inOrder.size(), 6);
  EXPECT_EQ(form->Music()->Files(), inOrder);

  // Shuffled by the shared generator, pinned to a draw that is not the name order.
  constexpr uint32_t kSeed = 7;
  QStringList shuffled;
  {
    const raster::TThreadGenerator pinned(kSeed);
    shuffled = app::ListMusic(musicFolder_, true);
  }
  ASSERT_NE(shuffled, inOrder);
  {
    const raster::TThreadGenerator pinned(kSeed);
    controls->ckMusicShuffle->click();
  }
  EXPECT_EQ(form->Music()->Files(), shuffled);

  controls->tbMusicVolume->setValue(0);
  EXPECT_FLOAT_EQ(form->Music()->Volume(), 0.0f);
  controls->tbMusicVolume->setValue(100);
  EXPECT_FLOAT_EQ(form->Music()->Volume(), 1.0f);
  controls->tbMusicVolume->setValue(35);
  EXPECT_FLOAT_EQ(form->Music()->Volume(), OutputVolume(35));
  EXPECT_EQ(controls->lblMusicVolumeValue->text(), "35 %");

  const app::TStartSettings remembered = form->RememberedSettings();
  EXPECT_EQ(remembered.Music, musicFolder_);
  EXPECT_EQ(remembered.MusicShuffle, true);
  EXPECT_EQ(remembered.MusicVolume, 35);

  controls->btnMusicNone->click();
  EXPECT_TRUE(form->Music()->Files().isEmpty());
  EXPECT_FALSE(form->Music()->Playing());
  EXPECT_EQ(form->RememberedSettings().Music.value_or(QString()), QString());
  EXPECT_FALSE(controls->btnMusicNone->isEnabled());

  form.reset();
  Open({}, remembered);
  controls = form->musicControls_;
  EXPECT_EQ(controls->lblMusicChoice->WholeText(), musicFolder_);
  EXPECT_TRUE(controls->ckMusicShuffle->isChecked());
  EXPECT_EQ(controls->tbMusicVolume->value(), 35);
  ASSERT_NE(form->Music(), nullptr);
  EXPECT_FLOAT_EQ(form->Music()->Volume(), OutputVolume(35));
}

}  // namespace
}  // namespace app_test
