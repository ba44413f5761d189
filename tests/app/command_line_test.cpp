// The command line: options read into settings, bad values refused, and the
// real program answering --help and bad values before any window exists.
#include <gtest/gtest.h>

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include "app/command_line.h"
#include "app_fixture.h"

namespace app_test {
namespace {

using app::ParseCommandLine;
using app::TCommandLine;
using TAction = TCommandLine::TAction;

// Puts a fixed program path in front of the options, so each test passes only its own options.
// ParseCommandLine still gets a full argument list, and that path is also the first entry that
// ToolkitArguments must hold below.
TCommandLine Parse(const QStringList& options) { return ParseCommandLine(QStringList{"/opt/x/Project22"} + options); }

TEST(CommandLine, WithoutOptionsNothingIsSetAndTheFirstArgumentIsTheFolder) {
  // The value with a space stays one argument, and every word after the program path is kept in
  // order, because no word here starts with a dash.
  const TCommandLine line = Parse({"/photos/a b", "extra"});
  EXPECT_EQ(line.Action, TAction::Run);
  EXPECT_EQ(line.Arguments, QStringList({"/photos/a b", "extra"}));
  EXPECT_FALSE(line.Recursive);
  EXPECT_FALSE(line.ResetSettings);
  int given = 0;
  // ForEachField calls the visitor once for each field of Settings. The lambda is generic because
  // the fields have different types, and has_value adds 1 or 0, so a final count of 0 means no
  // option filled any setting.
  app::TStartSettings::ForEachField([&](const auto&, const auto& field) { given += field.has_value(); }, line.Settings);
  EXPECT_EQ(given, 0);
  // An empty option list gives empty Arguments: the program path is never counted as an argument.
  EXPECT_EQ(Parse({}).Arguments, QStringList());
}

TEST(CommandLine, OptionsSetTheirSettings) {
  // Separate values and the "=" form are mixed on purpose. Each option takes its own value, so
  // only the last word, "album", is left as an argument.
  const TCommandLine line =
      Parse({"--interval", "2.5", "--style=172", "--order", "random", "--transition-ms", "5", "--fullscreen",
             "--recursive", "--music", "/home/me/Music", "--reset-settings", "album"});
  // The ASSERT stops the test on Fail, so the field checks below never run against a refused line;
  // Text holds the refusal to print.
  ASSERT_EQ(line.Action, TAction::Run) << line.Text.toStdString();
  // Seconds become milliseconds: 2.5 gives 2500.
  EXPECT_EQ(line.Settings.IntervalMs, 2500);
  EXPECT_EQ(line.Settings.FirstStyle, 172);
  EXPECT_EQ(line.Settings.StyleOrder, video_export::StyleOrder::Random);
  // The --transition-ms value is stored in Delay as given; 5 is accepted, while 4 is refused in
  // kBadValues.
  EXPECT_EQ(line.Settings.Delay, 5);
  EXPECT_EQ(line.Settings.FullScreen, true);
  EXPECT_EQ(line.Settings.Music, QString("/home/me/Music"));
  // An empty PATH is stored as an empty string, which differs from nullopt (option not given).
  EXPECT_EQ(Parse({"--music", ""}).Settings.Music, QString()) << "an empty PATH plays none";
  EXPECT_TRUE(line.Recursive);
  EXPECT_TRUE(line.ResetSettings);
  EXPECT_EQ(line.Arguments, QStringList{"album"});
  // Without --screen, Screen stays empty.
  EXPECT_EQ(line.Screen, std::nullopt);
  // Screens are counted from 1 on the command line and from 0 in Screen: "1" gives 0 and
  // "--screen=3" gives 2; "0" and "-1" are refused in kBadValues.
  EXPECT_EQ(Parse({"--screen", "1"}).Screen, 0);
  EXPECT_EQ(Parse({"--screen=3"}).Screen, 2);

  // Each case sets one option. {} means that setting must stay unset, so an option filling a field
  // that is not its own fails the test.
  const struct {
    QStringList options;
    std::optional<int> interval, style;
    std::optional<video_export::StyleOrder> order;
    std::optional<int> delay;
  } cases[] = {
      {{"--interval", "0.5"}, 500, {}, {}, {}},
      {{"--interval", "9.5"}, 9500, {}, {}, {}},
      {{"--interval", "3"}, 3000, {}, {}, {}},
      {{"--style", "1"}, {}, 1, {}, {}},
      {{"--order", "catalogue"}, {}, {}, video_export::StyleOrder::Cycle, {}},
      {{"--order", "fixed"}, {}, {}, video_export::StyleOrder::Fixed, {}},
      {{"--transition-ms", "1000"}, {}, {}, {}, 1000},
  };
  for (const auto& c : cases) {
    const TCommandLine one = Parse(c.options);
    ASSERT_EQ(one.Action, TAction::Run) << c.options.join(' ').toStdString();
    // 0.5 and 9.5 are accepted while 0.4 and 9.6 are refused in kBadValues, so both ends of the
    // range are included.
    EXPECT_EQ(one.Settings.IntervalMs, c.interval) << c.options.join(' ').toStdString();
    EXPECT_EQ(one.Settings.FirstStyle, c.style);
    // The word "catalogue" maps to StyleOrder::Cycle; "fixed" maps to the value of the same name.
    EXPECT_EQ(one.Settings.StyleOrder, c.order);
    EXPECT_EQ(one.Settings.Delay, c.delay);
  }
}

TEST(CommandLine, ToolkitOptionsPassToTheToolkitAndADoubleDashEndsTheOptions) {
  // "-platform offscreen" is not one of the program's options, so both words go to the toolkit.
  // After "--" every word is a plain argument, so "-folder" is kept even though it starts with a
  // dash.
  const TCommandLine line = Parse({"-platform", "offscreen", "--", "-folder"});
  ASSERT_EQ(line.Action, TAction::Run) << line.Text.toStdString();
  EXPECT_EQ(line.Arguments, QStringList{"-folder"});
  // ToolkitArguments starts with the program path, the argument-vector shape a toolkit application
  // is built from.
  EXPECT_EQ(line.ToolkitArguments, QStringList({"/opt/x/Project22", "-platform", "offscreen"}));
  // --style is ours: the toolkit never sees it.
  EXPECT_EQ(Parse({"--style", "4"}).ToolkitArguments, QStringList{"/opt/x/Project22"});
}

// Each bad value with the words its one-line message must hold.
const struct {
  // The table is shared by the parser test and the real-program test, so both refuse exactly the
  // same inputs.
  QStringList options;
  // For a value, the option and its quoted value; for a missing value, only the option; for an
  // unknown option, only its quoted name without dashes ("'speed'").
  const char* says;
} kBadValues[] = {
    {{"--interval", "x"}, "--interval: 'x'"},
    {{"--interval", "0.4"}, "--interval: '0.4'"},
    {{"--interval", "9.6"}, "--interval: '9.6'"},
    {{"--interval", "nan"}, "--interval: 'nan'"},
    {{"--interval"}, "--interval"},
    {{"--style", "0"}, "--style: '0'"},
    {{"--style", "173"}, "--style: '173'"},
    {{"--style", "1.5"}, "--style: '1.5'"},
    {{"--style", ""}, "--style: ''"},
    {{"--order", "Random"}, "--order: 'Random'"},
    {{"--transition-ms", "4"}, "--transition-ms: '4'"},
    {{"--transition-ms", "1001"}, "--transition-ms: '1001'"},
    {{"--transition-ms", "2e2"}, "--transition-ms: '2e2'"},
    {{"--screen", "0"}, "--screen: '0'"},
    {{"--screen", "-1"}, "--screen: '-1'"},
    {{"--screen", "two"}, "--screen: 'two'"},
    {{"--speed", "3"}, "'speed'"},
    {{"--photo-order", "Name"}, "--photo-order: 'Name'"},
    {{"--photo-order", ""}, "--photo-order: ''"},
    {{"--caption", "name,size"}, "--caption: 'name,size'"},
    {{"--caption", "name,"}, "--caption: 'name,'"},
    {{"--caption-position", "middle"}, "--caption-position: 'middle'"},
    {{"--placement", "zoom"}, "--placement: 'zoom'"},
    {{"--music-order", "Shuffle"}, "--music-order: 'Shuffle'"},
    {{"--music-order", "random"}, "--music-order: 'random'"},
    {{"--music-volume", "101"}, "--music-volume: '101'"},
    {{"--music-volume", "-1"}, "--music-volume: '-1'"},
    {{"--music-volume", "50%"}, "--music-volume: '50%'"},
    {{"--music-volume", ""}, "--music-volume: ''"},
};

// The music's order and volume; the music itself is only named.
TEST(CommandLine, MusicOptionsSetTheirSettings) {
  // Each case gives the expected MusicShuffle and MusicVolume; {} means the setting stays unset.
  const struct {
    QStringList options;
    std::optional<bool> shuffle;
    // 0 and 100 are accepted; 101, -1, "50%" and "" are refused in kBadValues, so the range is 0
    // to 100 in whole numbers without a sign.
    std::optional<int> volume;
  } cases[] = {
      {{"--music-order", "shuffle"}, true, {}},
      {{"--music-order", "name"}, false, {}},
      {{"--music-volume", "0"}, {}, 0},
      {{"--music-volume", "100"}, {}, 100},
      {{"--music-volume=35", "--music-order=shuffle"}, true, 35},
  };
  for (const auto& c : cases) {
    // SCOPED_TRACE labels every failure in this pass with its options, so the checks below need no
    // message of their own.
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const TCommandLine line = Parse(c.options);
    ASSERT_EQ(line.Action, TAction::Run) << line.Text.toStdString();
    EXPECT_EQ(line.Settings.MusicShuffle, c.shuffle);
    EXPECT_EQ(line.Settings.MusicVolume, c.volume);
    // Order and volume alone never set a music path.
    EXPECT_EQ(line.Settings.Music, std::nullopt);
  }
}

// The photo order, captions and placement: each word sets its settings, and
// the placements of the check boxes put back the fill placement.
TEST(CommandLine, ShowChoicesSetTheirSettings) {
  using video_export::PhotoOrder;
  const struct {
    QStringList options;
    std::optional<PhotoOrder> order;
    // captions is a set of bits: "date,name" gives 3 and all four words give 15, so each word adds
    // its own bit, and "none" gives 0. For the position, bottom is 0 and top is 1.
    std::optional<int> captions, position, fill;
    // "fill" and "blur" leave the three boxes unset. centre, stretch and fit each set
    // FillPlacement to kPlacementOfCheckBoxes plus the boxes: true/false/false, true/true/false
    // and true/true/true.
    std::optional<bool> center, stretch, proportional;
  } cases[] = {
      {{"--photo-order", "random"}, PhotoOrder::Random, {}, {}, {}, {}, {}, {}},
      {{"--photo-order", "name"}, PhotoOrder::Name, {}, {}, {}, {}, {}, {}},
      {{"--photo-order", "date"}, PhotoOrder::Date, {}, {}, {}, {}, {}, {}},
      {{"--photo-order", "shuffle"}, PhotoOrder::Shuffle, {}, {}, {}, {}, {}, {}},
      {{"--caption", "none"}, {}, 0, {}, {}, {}, {}, {}},
      {{"--caption", "date,name"}, {}, 3, {}, {}, {}, {}, {}},
      {{"--caption", "name,date,description,place"}, {}, 15, {}, {}, {}, {}, {}},
      {{"--caption-position", "top"}, {}, {}, 1, {}, {}, {}, {}},
      {{"--caption-position", "bottom"}, {}, {}, 0, {}, {}, {}, {}},
      {{"--placement", "fill"}, {}, {}, {}, app::kPlacementFill, {}, {}, {}},
      {{"--placement", "blur"}, {}, {}, {}, app::kPlacementBlur, {}, {}, {}},
      {{"--placement", "centre"}, {}, {}, {}, app::kPlacementOfCheckBoxes, true, false, false},
      {{"--placement", "stretch"}, {}, {}, {}, app::kPlacementOfCheckBoxes, true, true, false},
      {{"--placement", "fit"}, {}, {}, {}, app::kPlacementOfCheckBoxes, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.options.join(' ').toStdString());
    const TCommandLine line = Parse(c.options);
    ASSERT_EQ(line.Action, TAction::Run) << line.Text.toStdString();
    // A reference, so the seven checks below read the same settings without copying them.
    const app::TStartSettings& s = line.Settings;
    EXPECT_EQ(s.PhotoOrder, c.order);
    EXPECT_EQ(s.Captions, c.captions);
    EXPECT_EQ(s.CaptionPosition, c.position);
    EXPECT_EQ(s.FillPlacement, c.fill);
    EXPECT_EQ(s.Center, c.center);
    EXPECT_EQ(s.Stretch, c.stretch);
    EXPECT_EQ(s.Proportional, c.proportional);
  }
}

// Every kBadValues entry must give Fail, with a single-line message that starts with the
// program-name prefix and holds its expected words.
TEST(CommandLine, BadValuesAreRefusedWithOneLineNamingTheOption) {
  for (const auto& c : kBadValues) {
    const TCommandLine line = Parse(c.options);
    EXPECT_EQ(line.Action, TAction::Fail) << c.options.join(' ').toStdString();
    EXPECT_TRUE(line.Text.startsWith("Project22: ")) << line.Text.toStdString();
    EXPECT_TRUE(line.Text.contains(QString::fromUtf8(c.says))) << line.Text.toStdString();
    // No line break inside Text: the program test below expects exactly one line break on stderr
    // for the same inputs.
    EXPECT_FALSE(line.Text.contains(u'\n')) << line.Text.toStdString();
  }
}

TEST(CommandLine, HelpAndVersion) {
  // --help is chosen even when it comes after a plain argument.
  const TCommandLine help = Parse({"folder", "--help"});
  ASSERT_EQ(help.Action, TAction::ShowHelp);
  EXPECT_TRUE(help.Text.startsWith("Usage: Project22 [options] [FOLDER|PHOTO]")) << help.Text.toStdString();
  // "-h" is the short form.
  EXPECT_EQ(Parse({"-h"}).Action, TAction::ShowHelp);
  const TCommandLine version = Parse({"--version"});
  ASSERT_EQ(version.Action, TAction::ShowVersion);
  EXPECT_TRUE(version.Text.startsWith("Project22 ")) << version.Text.toStdString();
}

// The real program, with no display and the X11 platform asked for: a window
// (or the toolkit's start) would end it with an error status of its own.
struct TRun {
  // -1 is kept when the run timed out or did not end normally, so a hung or crashed program fails
  // every status check.
  int status = -1;
  QString out, err;
};

// Runs the built program, whose path comes from the PROJECT22_PROGRAM macro, with the given
// arguments. It waits up to 20 s and returns the exit status and both output streams.
TRun RunProgram(const QStringList& arguments) {
  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // Both display variables are removed, so the session that runs the tests can supply neither an X
  // server nor a Wayland display.
  environment.remove("DISPLAY");
  environment.remove("WAYLAND_DISPLAY");
  environment.insert("QT_QPA_PLATFORM", "xcb");
  // A fresh configuration folder for each run, so no run reads settings from the user's own
  // configuration or from an earlier run.
  QTemporaryDir config;
  environment.insert("XDG_CONFIG_HOME", config.path());
  process.setProcessEnvironment(environment);
  process.start(PROJECT22_PROGRAM, arguments);
  // On timeout the process is killed and waited for, so no child outlives the test; the default
  // TRun with status -1 is returned.
  if (!process.waitForFinished(20000)) {
    process.kill();
    process.waitForFinished();
    return {};
  }
  // After a crash exitCode would mean nothing, so -1 is returned instead.
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
          QString::fromLocal8Bit(process.readAllStandardOutput()),
          QString::fromLocal8Bit(process.readAllStandardError())};
}

TEST(Program, HelpPrintsEveryOptionAndExitsZero) {
  const TRun run = RunProgram({"--help"});
  EXPECT_EQ(run.status, 0) << run.err.toStdString();
  // Each entry is matched as a substring of stdout, so the help must write the value placeholders
  // exactly as shown here.
  for (const char* option : {"--help",
                             "--version",
                             "--fullscreen",
                             "--interval <SECONDS>",
                             "--style <N>",
                             "--order <catalogue|random|fixed>",
                             "--transition-ms <MS>",
                             "--recursive",
                             "--screen <N>",
                             "--reset-settings",
                             "--photo-order <random|name|date|shuffle>",
                             "--caption <LIST>",
                             "--caption-position <bottom|top>",
                             "--placement <centre|stretch|fit|fill|blur>",
                             "--ken-burns",
                             "--ken-burns-zoom <PERCENT>",
                             "--ken-burns-speed <PERCENT>",
                             "--music <PATH>",
                             "--music-order <name|shuffle>",
                             "--music-volume <PERCENT>",
                             "FOLDER",
                             "PHOTO"}) {
    EXPECT_TRUE(run.out.contains(QString::fromUtf8(option))) << option;
  }
  // Help goes to stdout only; anything on stderr fails the test.
  EXPECT_TRUE(run.err.isEmpty()) << run.err.toStdString();
  const TRun version = RunProgram({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_TRUE(version.out.startsWith("Project22 "));
}

TEST(Program, EachBadValueExitsTwoWithItsMessageBeforeAnyWindow) {
  for (const auto& c : kBadValues) {
    const TRun run = RunProgram(c.options);
    // The status must be kBadCommandLineStatus, not the toolkit's own error status, which shows
    // the refusal happened before the toolkit started.
    EXPECT_EQ(run.status, app::kBadCommandLineStatus) << c.options.join(' ').toStdString() << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
    // Exactly one line break on stderr: the message is one line.
    EXPECT_EQ(run.err.count(u'\n'), 1) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QString::fromUtf8(c.says))) << run.err.toStdString();
  }
}

// A value holding a terminal's escape sequence (set the window title) is
// shown with its control characters escaped.
TEST(Program, ControlCharactersOfValuesAreShownEscaped) {
  // This value is not a number, so it takes the same refusal path as any bad --style.
  const TRun run = RunProgram({"--style", "\x1b]0;owned\x07"});
  EXPECT_EQ(run.status, app::kBadCommandLineStatus);
  EXPECT_FALSE(run.err.contains(QChar(0x1b))) << run.err.toStdString();
  EXPECT_FALSE(run.err.contains(QChar(0x07))) << run.err.toStdString();
  // Inside the quotes, the raw bytes appear as \x1B and \x07.
  EXPECT_TRUE(run.err.contains("'\\x1B]0;owned\\x07'")) << run.err.toStdString();
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

// The real program on the offscreen platform, with a settings file that is
// not what it wrote: one line on stderr, and it goes on running.
TEST(Program, ADamagedSettingsFileNeitherStopsNorCrashesTheStart) {
  // The damaged file is put where the error message below says the program reads its settings.
  QTemporaryDir config;
  QDir().mkpath(config.filePath("Project22"));
  QByteArray garbage("[Panel]\nStep=999\n");
  // 2000 bytes of (i*131)%256, starting 0, 131, 6. Because 131 is odd, the first 256 of them take
  // every byte value once.
  for (int i = 0; i < 2000; ++i) garbage.append(static_cast<char>((i * 131) % 256));
  Touch(config.filePath("Project22/Project22.ini"), garbage);

  QProcess process;
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // The offscreen platform lets the program open its window without a display, so it keeps
  // running.
  environment.insert("QT_QPA_PLATFORM", "offscreen");
  environment.insert("XDG_CONFIG_HOME", config.path());
  process.setProcessEnvironment(environment);
  // The configuration folder doubles as the folder to play; it holds no photos.
  process.start(PROJECT22_PROGRAM, {config.path()});
  ASSERT_TRUE(process.waitForStarted());
  // The program must still be running after 3 s; if it ended, its stderr is printed with the
  // failure.
  EXPECT_FALSE(process.waitForFinished(3000)) << process.readAllStandardError().toStdString();
  EXPECT_EQ(process.state(), QProcess::Running);
  // Killing it and waiting makes all of stderr ready to read.
  process.kill();
  process.waitForFinished();
  const QString err = QString::fromLocal8Bit(process.readAllStandardError());
  EXPECT_TRUE(
      err.contains("Project22: the settings file " + config.filePath("Project22/Project22.ini") + " is damaged"))
      << err.toStdString();
  // The message also names the key, Panel/Step.
  EXPECT_TRUE(err.contains("Panel/Step")) << err.toStdString();
}

}  // namespace
}  // namespace app_test
