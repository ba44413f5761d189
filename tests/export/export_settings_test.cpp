/*
 * Checks the export settings validator and the mapping from photo placement to the view's
 * placement rule. Each validation case starts from Valid(), applies one change and either expects
 * ValidateSettings to pass or expects it to throw an ExportError whose text contains a given
 * fragment. Boundary pairs pin the limits: 8192 passes and 8194 fails for size, 172 and 173 for
 * style, 50 and 51 percent for zoom, 20 and 19 percent for speed. The second test expects Centre,
 * Stretch and Fit to set center, stretch and proportional one more at a time.
 */
#include "export/export_settings.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "export/export_error.h"

namespace video_export {
namespace {

// The defaults plus a folder and an output name; the defaults alone must pass, and the messages
// expect 1920 x 1080 as the size.
ExportSettings Valid() {
  ExportSettings settings;
  settings.folder = "/photos";
  settings.output = "show.mp4";
  return settings;
}

// The style is only range-checked under StyleOrder::Fixed: the cycling case shows 999 passing
// without it.
void FixedStyle(ExportSettings& settings, int32_t style) {
  settings.order = StyleOrder::Fixed;
  settings.style = style;
}

// A value that cannot make a video is refused with a message naming it;
// the limits themselves are accepted.
TEST(ExportSettings, RefusesWhatCannotMakeAVideoAndNamesIt) {
  struct Case {
    const char* what;
    std::function<void(ExportSettings&)> change;
    const char* message;  // nullptr: accepted
  };
  const Case cases[] = {
      {"the defaults", [](ExportSettings&) {}, nullptr},
      {"smallest size", [](ExportSettings& s) { s.width = s.height = 2; }, nullptr},
      {"largest size", [](ExportSettings& s) { s.width = s.height = 8192; }, nullptr},
      {"zero width", [](ExportSettings& s) { s.width = 0; }, "0x1080"},
      {"negative height", [](ExportSettings& s) { s.height = -2; }, "1920x-2"},
      {"too wide", [](ExportSettings& s) { s.width = 8194; }, "8194x1080"},
      {"odd width", [](ExportSettings& s) { s.width = 641; }, "even"},
      {"odd height", [](ExportSettings& s) { s.height = 479; }, "even"},
      {"1 fps", [](ExportSettings& s) { s.fps = 1; }, nullptr},
      {"0 fps", [](ExportSettings& s) { s.fps = 0; }, "frame rate 0"},
      {"too many fps", [](ExportSettings& s) { s.fps = 241; }, "frame rate 241"},
      {"negative interval", [](ExportSettings& s) { s.intervalSeconds = -1; }, "interval"},
      {"interval over an hour", [](ExportSettings& s) { s.intervalSeconds = 3601; }, "interval"},
      {"negative transition", [](ExportSettings& s) { s.transitionMs = -1; }, "transition"},
      {"transition over a minute", [](ExportSettings& s) { s.transitionMs = 60001; }, "transition"},
      {"no frames at all",
       [](ExportSettings& s) {
         // Each value alone may be zero, but with both at zero there is nothing to show, so this
         // is refused.
         s.intervalSeconds = 0;
         s.transitionMs = 0;
       },
       "no frames"},
      {"cut", [](ExportSettings& s) { FixedStyle(s, 0); }, nullptr},
      {"last style", [](ExportSettings& s) { FixedStyle(s, 172); }, nullptr},
      {"style past the catalogue", [](ExportSettings& s) { FixedStyle(s, 173); }, "style 173"},
      {"negative style", [](ExportSettings& s) { FixedStyle(s, -1); }, "style -1"},
      {"style unused when cycling", [](ExportSettings& s) { s.style = 999; }, nullptr},
      {"pan and zoom at its limits",
       [](ExportSettings& s) {
         s.panZoom = true;
         s.panZoomChoice = {50, 20};
       },
       nullptr},
      {"pan and zoom too close",
       [](ExportSettings& s) {
         s.panZoom = true;
         s.panZoomChoice.zoomPercent = 51;
       },
       "pan and zoom of 51 %"},
      {"pan and zoom too slow",
       [](ExportSettings& s) {
         s.panZoom = true;
         s.panZoomChoice.speedPercent = 19;
       },
       "speed of 19 %"},
      {"pan and zoom values unused when off",
       [](ExportSettings& s) {
         // With panZoom left off, even zero percentages pass, because they are never checked.
         s.panZoomChoice = {0, 0};
       },
       nullptr},
      {"WebM", [](ExportSettings& s) { s.output = "show.webm"; }, nullptr},
      {"Matroska", [](ExportSettings& s) { s.output = "show.mkv"; }, nullptr},
      {"unknown extension", [](ExportSettings& s) { s.output = "show.avi"; }, "avi"},
      {"no extension", [](ExportSettings& s) { s.output = "show"; }, ".mp4, .mkv or .webm"},
      {"extension in capitals", [](ExportSettings& s) { s.output = "SHOW.MP4"; }, nullptr},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh copy, so one change never leaks into the next case.
    ExportSettings settings = Valid();
    c.change(settings);
    if (c.message == nullptr) {
      EXPECT_NO_THROW(ValidateSettings(settings)) << c.what;
      continue;
    }
    try {
      // Only an ExportError is caught; any other exception escapes the loop and fails the whole
      // test.
      ValidateSettings(settings);
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ExportError& error) {
      // A substring match, so a message only has to contain the fragment, such as "even" for an
      // odd width.
      EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos)
          << c.what << ": the message reads \"" << error.what() << "\"";
    }
  }
}

// The placements are named after the view's switches.
TEST(ExportSettings, PlacementsMapOntoTheViewsSwitches) {
  struct Case {
    PhotoPlacement placement;
    bool center, stretch, proportional;
  };
  for (const Case& c :
       {Case{PhotoPlacement::Centre, true, false, false}, Case{PhotoPlacement::Stretch, true, true, false},
        Case{PhotoPlacement::Fit, true, true, true}}) {
    // Fit is the only placement expected to keep proportions; Centre expects neither stretch nor
    // proportional.
    const raster::PlacementRule rule = RuleFor(c.placement);
    EXPECT_EQ(rule.center, c.center);
    EXPECT_EQ(rule.stretch, c.stretch);
    EXPECT_EQ(rule.proportional, c.proportional);
  }
}

}  // namespace
}  // namespace video_export
