/*
 * Turns the program's arguments into a TCommandLine without exiting or printing. A
 * QCommandLineParser is given the program's own options, which are held together in TOptions, and
 * the toolkit's options, hidden from the help. The arguments are then parsed. Parse errors are
 * handled first, then --help, then --version. Only after that are the setting options read and
 * checked by ReadSettings and its helpers; the first bad value becomes the one-line Fail text, led
 * by the program's name. On success the positional arguments are returned, and the toolkit's
 * options are rebuilt into an argument list for the toolkit to read.
 */
#include "app/command_line.h"

#include <QCommandLineParser>
#include <cmath>
#include <optional>

namespace app {
namespace {

// The words of the options that name one of a few choices; the orders' lists
// stand in the order of video_export's StyleOrder and PhotoOrder.
const QStringList kOrderNames = {QStringLiteral("catalogue"), QStringLiteral("random"), QStringLiteral("fixed")};
// ReadShowChoices casts the index found here straight to PhotoOrder, so "date" (index 2) becomes
// that enum's third value.
const QStringList kPhotoOrderNames = {QStringLiteral("random"), QStringLiteral("name"), QStringLiteral("date"),
                                      QStringLiteral("shuffle")};
// These words are only checked for membership: ReadShowChoices maps "top" to CaptionPosition::Top
// and the other accepted word to Bottom by comparing the name, not by index.
const QStringList kCaptionPositionNames = {QStringLiteral("bottom"), QStringLiteral("top")};
// These are also only checked for membership: ReadMusic turns "shuffle" into MusicShuffle true and
// "name" into false.
const QStringList kMusicOrderNames = {QStringLiteral("name"), QStringLiteral("shuffle")};

// Where `value` stands among `words`, or nothing.
std::optional<int> WordIndex(const QString& value, const QStringList& words) {
  // indexOf compares case-sensitively, so "Random" is not found and the result is empty.
  const qsizetype index = words.indexOf(value);
  return index < 0 ? std::nullopt : std::optional<int>(static_cast<int>(index));
}

// The error of a value that is none of the option's words.
QString NotOneOf(const char* option, const QString& value, const QStringList& words) {
  // For example, --order with "x" gives: --order: 'x' is not one of catalogue, random, fixed.
  return QStringLiteral("--%1: '%2' is not one of %3").arg(QLatin1String(option), value, words.join(u", "));
}

// The toolkit's own options, which it takes from the command line itself;
// accepted here so that they do not count as unknown.
// (-style is not among them: --style is ours.)
const char* const kToolkitValueOptions[] = {
    "platform",   "platformpluginpath", "platformtheme", "plugin",      "display",
    "stylesheet", "qwindowgeometry",    "qwindowtitle",  "qwindowicon", "session"};
// Toolkit options that take no value are registered as flags and passed on bare.
const char* const kToolkitFlagOptions[] = {"reverse", "widgetcount", "nograb", "dograb", "sync"};

// More screens than a desktop joins.
constexpr int kMaxScreens = 64;

QString Program(const QStringList& arguments) {
  // This is the name shown in messages: the part after the last '/' of the first argument, so
  // "dir/prog" gives "prog". An empty argument list falls back to Project22.
  return arguments.isEmpty() ? QStringLiteral("Project22") : arguments.constFirst().section(u'/', -1);
}

// A whole number within [min, max], written in plain digits.
std::optional<int> WholeNumber(const QString& text, int min, int max) {
  bool ok = false;
  // toInt reads base ten after trimming, so " 42 " gives 42 while "4.0" or "0x10" fail.
  const int value = text.trimmed().toInt(&ok);
  // A value outside [min, max] fails the same way as unreadable text, so each caller reports both
  // cases with one message.
  if (!ok || value < min || value > max) return std::nullopt;
  return value;
}

// Seconds ("3", "2.5") within the display interval's range, as milliseconds.
std::optional<int> IntervalSeconds(const QString& text) {
  bool ok = false;
  const double seconds = text.trimmed().toDouble(&ok);
  // Any non-finite result is rejected before it could be multiplied, rounded and cast.
  if (!ok || !std::isfinite(seconds)) return std::nullopt;
  // The value is rounded to whole milliseconds before the range check, so "2.5" gives 2500 and
  // "2.0004" gives 2000.
  const double ms = std::round(seconds * 1000.0);
  if (ms < kMinIntervalMs || ms > kMaxIntervalMs) return std::nullopt;
  return static_cast<int>(ms);
}

// Holds one instance of each option; registration in ParseCommandLine and the readers, which query
// the parser with isSet and value, share these instances. A member added here must also be added
// to the list registered there, or the parser rejects that option as unknown.
struct TOptions {
  QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("Show this help and exit.")};
  QCommandLineOption version{QStringLiteral("version"), QStringLiteral("Show the program's version and exit.")};
  QCommandLineOption fullScreen{QStringLiteral("fullscreen"), QStringLiteral("Start in full screen.")};
  QCommandLineOption interval{QStringLiteral("interval"),
                              QStringLiteral("Seconds each photo stays on screen, 0.5 to 9.5."),
                              QStringLiteral("SECONDS")};
  // The range written here and in ReadSettings' error text is plain text; the check itself uses
  // kLastStyle.
  QCommandLineOption style{QStringLiteral("style"), QStringLiteral("Transition style of the first photo, 1 to 172."),
                           QStringLiteral("N")};
  QCommandLineOption order{QStringLiteral("order"),
                           QStringLiteral("How styles follow each other: catalogue, random or fixed."),
                           QStringLiteral("catalogue|random|fixed")};
  QCommandLineOption transitionMs{QStringLiteral("transition-ms"),
                                  QStringLiteral("Milliseconds between two frames of a transition, 5 to 1000."),
                                  QStringLiteral("MS")};
  QCommandLineOption photoOrder{QStringLiteral("photo-order"),
                                QStringLiteral("The order the photos play in: random (the default), name (as file "
                                               "managers sort, 2 before 10), date (taken, else the file's time) or "
                                               "shuffle (each photo once before any again)."),
                                QStringLiteral("random|name|date|shuffle")};
  QCommandLineOption caption{QStringLiteral("caption"),
                             QStringLiteral("What the caption over each photo tells: none (the default) or a "
                                            "comma-separated list of name, date, description and place."),
                             QStringLiteral("LIST")};
  QCommandLineOption captionPosition{QStringLiteral("caption-position"),
                                     QStringLiteral("Where the caption stands: bottom (the default) or top."),
                                     QStringLiteral("bottom|top")};
  QCommandLineOption placement{QStringLiteral("placement"),
                               QStringLiteral("How a photo fills the view: centre, stretch or fit (the check boxes "
                                              "of the panel), fill (cropped to fill, no bars) or blur (whole, over a "
                                              "blurred copy of itself)."),
                               QStringLiteral("centre|stretch|fit|fill|blur")};
  QCommandLineOption recursive{QStringLiteral("recursive"),
                               QStringLiteral("Play the photos of sub-folders too (symbolic links to folders are not "
                                              "followed).")};
  // This option takes a value that may be empty; ReadMusic stores it as given, so an empty PATH
  // reaches the settings as an empty Music string.
  QCommandLineOption music{QStringLiteral("music"),
                           QStringLiteral("Music during the show: an audio file, or a folder whose audio files play in "
                                          "name order (or shuffled, see --music-order), looped. An empty PATH plays "
                                          "none."),
                           QStringLiteral("PATH")};
  QCommandLineOption musicOrder{QStringLiteral("music-order"),
                                QStringLiteral("The order a music folder's files play in: name (the default) or "
                                               "shuffle."),
                                QStringLiteral("name|shuffle")};
  QCommandLineOption musicVolume{QStringLiteral("music-volume"),
                                 QStringLiteral("The music's volume, 0 to 100 per cent (80)."),
                                 QStringLiteral("PERCENT")};
  QCommandLineOption kenBurns{QStringLiteral("ken-burns"),
                              QStringLiteral("Slowly pan and zoom over each photo while it is shown.")};
  QCommandLineOption kenBurnsZoom{QStringLiteral("ken-burns-zoom"),
                                  QStringLiteral("How much closer the closest view of the pan and zoom is, 5 to 50 "
                                                 "per cent (20)."),
                                  QStringLiteral("PERCENT")};
  QCommandLineOption kenBurnsSpeed{QStringLiteral("ken-burns-speed"),
                                   QStringLiteral("Share of the pan and zoom range crossed while a photo is shown, 20 "
                                                  "to 100 per cent (100)."),
                                   QStringLiteral("PERCENT")};
  // The screen is counted from 1 here; ReadSettings stores it counted from 0.
  QCommandLineOption screen{QStringLiteral("screen"),
                            QStringLiteral("Open the window on screen N, 1 the primary screen; full screen goes to "
                                           "the screen the window is on."),
                            QStringLiteral("N")};
  QCommandLineOption resetSettings{QStringLiteral("reset-settings"),
                                   QStringLiteral("Forget the remembered settings and start with the defaults.")};
};

// The toolkit's options as it reads them, after the program's name.
QStringList ToolkitArguments(const QCommandLineParser& parser, const QString& program) {
  // The list starts with the first argument exactly as given, path included; it is not shortened
  // by Program.
  QStringList arguments{program};
  for (const char* name : kToolkitValueOptions) {
    for (const QString& value : parser.values(QString::fromLatin1(name))) {
      // Each value option is written back in single-dash form once per occurrence, for example
      // "-platform", "offscreen". Repeats of one option keep their order, but the options come out
      // grouped by name in the order of kToolkitValueOptions.
      arguments << u'-' + QString::fromLatin1(name) << value;
    }
  }
  for (const char* name : kToolkitFlagOptions) {
    // A flag is passed once, bare, however often it was given.
    if (parser.isSet(QString::fromLatin1(name))) arguments << u'-' + QString::fromLatin1(name);
  }
  return arguments;
}

void AddToolkitOptions(QCommandLineParser& parser) {
  for (const char* name : kToolkitValueOptions) {
    // The option is registered with a value name so that the parser takes the next word as its
    // value rather than as a positional argument.
    QCommandLineOption option(QString::fromLatin1(name), QString(), QStringLiteral("value"));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
  for (const char* name : kToolkitFlagOptions) {
    QCommandLineOption option(QString::fromLatin1(name));
    option.setFlags(QCommandLineOption::HiddenFromHelp);
    parser.addOption(option);
  }
}

// The placement named on the command line: one of the check boxes' three,
// or one that fills the view instead of them.
bool ReadPlacement(const QString& name, TStartSettings& s) {
  if (name == QStringLiteral("fill") || name == QStringLiteral("blur")) {
    // fill and blur set only FillPlacement and leave Center, Stretch and Proportional as they
    // were.
    s.FillPlacement = name == QStringLiteral("fill") ? kPlacementFill : kPlacementBlur;
    return true;
  }
  const bool fit = name == QStringLiteral("fit"), stretch = name == QStringLiteral("stretch");
  // Any other word fails, and ReadShowChoices reports it.
  if (!fit && !stretch && name != QStringLiteral("centre")) return false;
  // The check-box words set all three boxes: centre gives Center true, Stretch false, Proportional
  // false; stretch gives true, true, false; fit gives true, true, true.
  s.FillPlacement = kPlacementOfCheckBoxes;
  s.Center = true;
  s.Stretch = fit || stretch;
  s.Proportional = fit;
  return true;
}

// The photo order, captions and placement; the first bad one is the error.
QString ReadShowChoices(const QCommandLineParser& parser, const TOptions& o, TStartSettings& s) {
  // The options are checked in this order, and the first failure is returned at once, so later
  // options are not read.
  if (parser.isSet(o.photoOrder)) {
    const QString name = parser.value(o.photoOrder);
    const std::optional<int> order = WordIndex(name, kPhotoOrderNames);
    if (!order) return NotOneOf("photo-order", name, kPhotoOrderNames);
    s.PhotoOrder = static_cast<video_export::PhotoOrder>(*order);
  }
  if (parser.isSet(o.caption)) {
    // The whole value is handed over as a std::string; an empty result means the value is
    // rejected.
    const std::optional<uint32_t> parts = platform::ParseCaptionParts(parser.value(o.caption).toStdString());
    if (!parts) {
      return QStringLiteral("--caption: '%1' is not none or a comma-separated list of name, date, description, place")
          .arg(parser.value(o.caption));
    }
    s.Captions = static_cast<int>(*parts);
  }
  if (parser.isSet(o.captionPosition)) {
    const QString name = parser.value(o.captionPosition);
    if (!WordIndex(name, kCaptionPositionNames)) return NotOneOf("caption-position", name, kCaptionPositionNames);
    s.CaptionPosition = static_cast<int>(name == QStringLiteral("top") ? platform::CaptionPosition::Top
                                                                       : platform::CaptionPosition::Bottom);
  }
  if (parser.isSet(o.placement) && !ReadPlacement(parser.value(o.placement), s)) {
    return QStringLiteral("--placement: '%1' is not one of centre, stretch, fit, fill, blur")
        .arg(parser.value(o.placement));
  }
  return {};
}

// The music, its order and its volume; the first bad one is the error.
QString ReadMusic(const QCommandLineParser& parser, const TOptions& o, TStartSettings& s) {
  // The value is stored even when it is empty.
  if (parser.isSet(o.music)) s.Music = parser.value(o.music);
  if (parser.isSet(o.musicOrder)) {
    const QString name = parser.value(o.musicOrder);
    if (!WordIndex(name, kMusicOrderNames)) return NotOneOf("music-order", name, kMusicOrderNames);
    s.MusicShuffle = name == QStringLiteral("shuffle");
  }
  if (parser.isSet(o.musicVolume)) {
    // WholeNumber's result is assigned directly, so a bad value leaves MusicVolume empty, and that
    // empty value is the test for the error.
    s.MusicVolume = WholeNumber(parser.value(o.musicVolume), kMinMusicVolume, kMaxMusicVolume);
    if (!s.MusicVolume)
      return QStringLiteral("--music-volume: '%1' is not a whole number of per cent from 0 to 100")
          .arg(parser.value(o.musicVolume));
  }
  return {};
}

// Reads the values of the setting options; the first bad one is the error.
QString ReadSettings(const QCommandLineParser& parser, const TOptions& o, TCommandLine& result) {
  TStartSettings& s = result.Settings;
  // The flag only ever sets true; when it is absent, FullScreen stays empty rather than false.
  if (parser.isSet(o.fullScreen)) s.FullScreen = true;
  if (parser.isSet(o.interval)) {
    // As with the other checked values, the parse result is assigned directly and its emptiness
    // signals the error.
    s.IntervalMs = IntervalSeconds(parser.value(o.interval));
    if (!s.IntervalMs)
      return QStringLiteral("--interval: '%1' is not a number of seconds from 0.5 to 9.5")
          .arg(parser.value(o.interval));
  }
  if (parser.isSet(o.style)) {
    s.FirstStyle = WholeNumber(parser.value(o.style), 1, kLastStyle);
    if (!s.FirstStyle)
      return QStringLiteral("--style: '%1' is not a style number from 1 to 172").arg(parser.value(o.style));
  }
  if (parser.isSet(o.order)) {
    const QString name = parser.value(o.order);
    const std::optional<int> order = WordIndex(name, kOrderNames);
    if (!order) return NotOneOf("order", name, kOrderNames);
    // The index is cast to StyleOrder, so "random" becomes that enum's second value.
    s.StyleOrder = static_cast<video_export::StyleOrder>(*order);
  }
  if (parser.isSet(o.transitionMs)) {
    s.Delay = WholeNumber(parser.value(o.transitionMs), kMinDelay, kMaxDelay);
    if (!s.Delay) {
      return QStringLiteral("--transition-ms: '%1' is not a whole number of milliseconds from 5 to 1000")
          .arg(parser.value(o.transitionMs));
    }
  }
  // The music options are checked before the pan and zoom ones, so with both a bad --music-volume
  // and a bad --ken-burns-zoom only the volume is reported.
  if (const QString error = ReadMusic(parser, o, s); !error.isEmpty()) return error;
  // This flag only turns pan and zoom on; the zoom and speed below may be given without it and are
  // stored either way.
  if (parser.isSet(o.kenBurns)) s.PanZoom = true;
  if (parser.isSet(o.kenBurnsZoom)) {
    s.PanZoomPercent =
        WholeNumber(parser.value(o.kenBurnsZoom), raster::kMinPanZoomPercent, raster::kMaxPanZoomPercent);
    if (!s.PanZoomPercent)
      return QStringLiteral("--ken-burns-zoom: '%1' is not a whole number of per cent from 5 to 50")
          .arg(parser.value(o.kenBurnsZoom));
  }
  if (parser.isSet(o.kenBurnsSpeed)) {
    s.PanZoomSpeed = WholeNumber(parser.value(o.kenBurnsSpeed), raster::kMinPanZoomSpeed, raster::kMaxPanZoomSpeed);
    if (!s.PanZoomSpeed)
      return QStringLiteral("--ken-burns-speed: '%1' is not a whole number of per cent from 20 to 100")
          .arg(parser.value(o.kenBurnsSpeed));
  }
  if (parser.isSet(o.screen)) {
    const std::optional<int> screen = WholeNumber(parser.value(o.screen), 1, kMaxScreens);
    if (!screen)
      return QStringLiteral("--screen: '%1' is not a screen number from 1 to %2")
          .arg(parser.value(o.screen))
          .arg(kMaxScreens);
    // The screen is converted to count from 0: --screen 2 gives Screen 1. Whether that screen
    // exists is not known here; NoSuchScreenError builds the message for that case.
    result.Screen = *screen - 1;
  }
  // Photo order, captions and placement are the last values checked.
  if (const QString error = ReadShowChoices(parser, o, s); !error.isEmpty()) return error;
  // These two are reached only when every value above was good; an earlier failure leaves both
  // false.
  result.Recursive = parser.isSet(o.recursive);
  result.ResetSettings = parser.isSet(o.resetSettings);
  return {};
}

}  // namespace

TCommandLine ParseCommandLine(const QStringList& arguments) {
  QCommandLineParser parser;
  // -platform and friends are words, not bundles of one-letter options.
  parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
  parser.setApplicationDescription(
      QStringLiteral("A photo-album slideshow: the photos of FOLDER, one after another, each brought in by a "
                     "transition effect.\nPhotos: JPEG, PNG, BMP, ICO, TIFF, WebP, HEIC/HEIF, AVIF, JPEG XL and camera "
                     "RAW (DNG, CR2, CR3, NEF, ARW, ORF, RW2, RAF).\n\nKeys: Right or Page Down next photo, Left or "
                     "Page Up the one before, "
                     "Space pause or resume,\nF11 or F full screen, + and - display interval, Home first photo, "
                     "Esc leave full screen,\nmedia keys Play, Next and Previous as Space, Right and Left.\nThe mouse "
                     "wheel over the photo steps as Right and Left.\nA folder or a "
                     "photo dropped on the window plays the same way as FOLDER or PHOTO."));
  parser.addPositionalArgument(QStringLiteral("FOLDER"),
                               QStringLiteral("The folder of photos to play (default: the last one played, "
                                              "else the album: Photos beside the program, or "
                                              "$XDG_DATA_HOME/vantrel/Photos when installed)."),
                               QStringLiteral("[FOLDER|PHOTO]"));
  parser.addPositionalArgument(QStringLiteral("PHOTO"),
                               QStringLiteral("A photo in place of FOLDER: its folder plays, starting with it."));
  const TOptions o;
  // Every TOptions member must appear in this list; one left out would make the parser reject its
  // option as unknown.
  for (const QCommandLineOption* option :
       {&o.help,        &o.version,      &o.fullScreen,   &o.interval,      &o.style,
        &o.order,       &o.transitionMs, &o.photoOrder,   &o.caption,       &o.captionPosition,
        &o.placement,   &o.recursive,    &o.screen,       &o.music,         &o.musicOrder,
        &o.musicVolume, &o.kenBurns,     &o.kenBurnsZoom, &o.kenBurnsSpeed, &o.resetSettings}) {
    parser.addOption(*option);
  }
  // Without these hidden options, parse would fail on -platform and the other toolkit options.
  AddToolkitOptions(parser);

  TCommandLine result;
  const QString program = Program(arguments);
  // parse, unlike process, neither prints nor exits; unknown options, a missing value and similar
  // problems come back here with the parser's own error text.
  if (!parser.parse(arguments)) {
    result.Action = TCommandLine::TAction::Fail;
    result.Text = program + QStringLiteral(": ") + parser.errorText();
    return result;
  }
  // Help is checked before version and before any value is read, so --help with a bad --interval
  // still shows the help; a parse error still takes priority over both.
  if (parser.isSet(o.help)) {
    result.Action = TCommandLine::TAction::ShowHelp;
    // The usage line names the program as it was called, whether or not an
    // application object exists yet.
    const QString text = parser.helpText();
    // helpText begins with its own usage line; everything from its first newline onward is kept,
    // and that first line is replaced.
    result.Text = QStringLiteral("Usage: %1 [options] [FOLDER|PHOTO]").arg(program) + text.mid(text.indexOf(u'\n'));
    return result;
  }
  if (parser.isSet(o.version)) {
    result.Action = TCommandLine::TAction::ShowVersion;
    // The version text ends with a newline, unlike the error texts.
    result.Text = program + u' ' + QStringLiteral(VANTREL_VERSION) + u'\n';
    return result;
  }
  const QString error = ReadSettings(parser, o, result);
  if (!error.isEmpty()) {
    result.Action = TCommandLine::TAction::Fail;
    result.Text = program + QStringLiteral(": ") + error;
    return result;
  }
  // The positional arguments are returned unchecked; how many there are and what they name is left
  // to the caller.
  result.Arguments = parser.positionalArguments();
  // An empty argument list gives an empty program name here, not Project22.
  result.ToolkitArguments = ToolkitArguments(parser, arguments.isEmpty() ? QString() : arguments.constFirst());
  return result;
}

QString NoSuchScreenError(const QString& program, int screen, qsizetype count) {
  // program may be a whole path, and Program shortens it to its last part. screen is shown counted
  // from 1 again, so screen 2 on a two-screen display reads "there is no screen 3 (the display has
  // 2)".
  return QStringLiteral("%1: --screen: there is no screen %2 (the display has %3)")
      .arg(Program({program}))
      .arg(screen + 1)
      .arg(count);
}

}  // namespace app
