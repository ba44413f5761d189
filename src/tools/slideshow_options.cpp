/*
 * Turns the slideshow command's arguments into video export settings. ParseSlideshowOptions walks
 * the list once, taking the two flags alone and every other option together with the argument
 * after it. It hands each value to a small parser that checks its form and throws UsageError
 * naming the option and the text it got. Settings that are not named keep ExportSettings'
 * defaults, and a repeated option overwrites the earlier value.
 */
#include "tools/slideshow_options.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <optional>

#include "tools/render_options.h"

namespace tools {

namespace {

using video_export::ExportSettings;

// The whole text must be decimal digits for a value from 0 to max: '12' gives 12, while '', '12a',
// ' 12', '-3' and, with the default max, '2147483648' all throw.
int64_t WholeNumber(const std::string& option, const std::string& text, int64_t max = INT32_MAX) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
    throw UsageError(option + " expects a whole number, got '" + text + "'");
  }
  return value;
}

double Seconds(const std::string& option, const std::string& text) {
  double value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must parse as a finite number, in plain or exponent form ('2.5', '1e1'); 'inf',
  // 'nan' and trailing text throw.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
    throw UsageError(option + " expects a number of seconds, got '" + text + "'");
  }
  return value;
}

void ParseSize(const std::string& text, ExportSettings& s) {
  // Splits at the first x or X: '1920x1080' gives 1920 by 1080, while '1920' throws and '1920x'
  // throws because the empty height fails WholeNumber.
  const size_t x = text.find_first_of("xX");
  if (x == std::string::npos) throw UsageError("--size expects WxH, got '" + text + "'");
  s.width = int32_t(WholeNumber("--size", text.substr(0, x)));
  s.height = int32_t(WholeNumber("--size", text.substr(x + 1)));
}

void ParseStyle(const std::string& text, ExportSettings& s) {
  // Any text other than random or cycle must be a whole number, which selects that one style;
  // random and cycle leave s.style as it was.
  if (text == "random")
    s.order = video_export::StyleOrder::Random;
  else if (text == "cycle")
    s.order = video_export::StyleOrder::Cycle;
  else {
    s.order = video_export::StyleOrder::Fixed;
    s.style = int32_t(WholeNumber("--style", text));
  }
}

video_export::PhotoPlacement Placement(const std::string& text) {
  if (text == "centre") return video_export::PhotoPlacement::Centre;
  if (text == "stretch") return video_export::PhotoPlacement::Stretch;
  if (text == "fit") return video_export::PhotoPlacement::Fit;
  if (text == "fill") return video_export::PhotoPlacement::Fill;
  if (text == "blur") return video_export::PhotoPlacement::Blur;
  throw UsageError("--placement expects centre, stretch, fit, fill or blur, got '" + text + "'");
}

video_export::PhotoOrder Order(const std::string& text) {
  if (text == "random") return video_export::PhotoOrder::Random;
  if (text == "name") return video_export::PhotoOrder::Name;
  if (text == "date") return video_export::PhotoOrder::Date;
  if (text == "shuffle") return video_export::PhotoOrder::Shuffle;
  throw UsageError("--photo-order expects random, name, date or shuffle, got '" + text + "'");
}

uint32_t Captions(const std::string& text) {
  const std::optional<uint32_t> parts = platform::ParseCaptionParts(text);
  if (!parts)
    throw UsageError("--caption expects none or a comma-separated list of name, date, description and place, got '" +
                     text + "'");
  return *parts;
}

platform::CaptionPosition CaptionPosition(const std::string& text) {
  if (text == "top") return platform::CaptionPosition::Top;
  if (text == "bottom") return platform::CaptionPosition::Bottom;
  throw UsageError("--caption-position expects top or bottom, got '" + text + "'");
}

uint32_t Colour(const std::string& text) {
  // Only # and exactly six hex digits pass, so stoul cannot fail: '#FF8000' gives 0xFF8000, red in
  // the high byte, and lower case is accepted too.
  const bool hex = text.size() == 7 && text[0] == '#' &&
                   std::all_of(text.begin() + 1, text.end(), [](unsigned char c) { return std::isxdigit(c); });
  if (!hex) throw UsageError("--background expects #RRGGBB, got '" + text + "'");
  return uint32_t(std::stoul(text.substr(1), nullptr, 16));
}

}  // namespace

bool WantsSlideshow(const std::vector<std::string>& args) {
  return std::find(args.begin(), args.end(), "--slideshow") != args.end();
}

ExportSettings ParseSlideshowOptions(const std::vector<std::string>& args) {
  ExportSettings s;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // The two flags are matched before the value check, so either may be the last argument; every
    // other option takes the next argument whatever it is, so '--video --size' makes the output
    // '--size'.
    if (a == "--recursive") {
      s.recursive = true;
      continue;
    }
    if (a == "--ken-burns") {
      s.panZoom = true;
      continue;
    }
    if (i + 1 >= args.size()) throw UsageError("unknown option or missing value: " + a);
    const std::string& v = args[++i];
    // --slideshow is parsed like any valued option, its folder being the next argument. The
    // pan-zoom percentages are not range-checked here; PanZoomPath clamps zoom to 5..50 and speed
    // to 20..100 where it uses them.
    if (a == "--slideshow")
      s.folder = v;
    else if (a == "--video")
      s.output = v;
    else if (a == "--size")
      ParseSize(v, s);
    else if (a == "--fps")
      s.fps = int32_t(WholeNumber(a, v));
    else if (a == "--interval")
      s.intervalSeconds = Seconds(a, v);
    else if (a == "--transition-ms")
      s.transitionMs = int32_t(WholeNumber(a, v));
    else if (a == "--style")
      ParseStyle(v, s);
    else if (a == "--seed")
      s.seed = uint32_t(WholeNumber(a, v, UINT32_MAX));
    else if (a == "--placement")
      s.placement = Placement(v);
    else if (a == "--photo-order")
      s.photoOrder = Order(v);
    else if (a == "--caption")
      s.captions = Captions(v);
    else if (a == "--caption-position")
      s.captionPosition = CaptionPosition(v);
    else if (a == "--background")
      s.background = Colour(v);
    else if (a == "--audio")
      s.audio = v;
    else if (a == "--ken-burns-zoom")
      s.panZoomChoice.zoomPercent = int32_t(WholeNumber(a, v));
    else if (a == "--ken-burns-speed")
      s.panZoomChoice.speedPercent = int32_t(WholeNumber(a, v));
    else
      throw UsageError("unknown option for a slideshow video: " + a);
  }
  // The two required options are checked only after the loop, so they may come in any order.
  if (s.folder.empty()) throw UsageError("--slideshow expects a folder");
  if (s.output.empty()) throw UsageError("missing --video OUT (.mp4, .mkv or .webm)");
  return s;
}

}  // namespace tools
