// Settings the window starts with: remembered from the last run (a settings
// file in a temporary configuration folder) or given on the command line,
// applied through the settings panel, and handed back at the end of a run.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QTimer>

#include "app/color_conversion.h"
#include "app/radio_group.h"
#include "app/settings_store.h"
#include "app/up_down.h"
#include "app_fixture.h"
#include "view/vantrel.h"

namespace app_test {
namespace {

// Each test starts from a fresh temporary configuration folder, so settings saved by one test
// never reach another.
class StartSettings : public AppTest {
 protected:
  // Ends the window's run the way the program does: its settings go to the
  // file; then a new window starts from what the file holds.
  void Restart() {
    const app::TSettingsStore store(config.filePath("Project22/Project22.ini"));
    // The store path lies inside this test's temporary folder. An empty string from Save is
    // success; any other text is printed as the failure.
    ASSERT_EQ(store.Save(form->RememberedSettings()), "");
    // The first window is destroyed before loading, so only what the file holds carries over to
    // the new window.
    form.reset();
    const app::TSettingsStore::TLoaded loaded = store.Load();
    ASSERT_TRUE(loaded.Problems.isEmpty()) << loaded.Problems.join('\n').toStdString();
    Open({}, loaded.Settings);
  }
  QTemporaryDir config;
};

TEST_F(StartSettings, EveryPanelChoiceAndTheFolderSurviveARestart) {
  const QString other = program.MakeFolder("other", {"x.jpg", "y.png"});
  program.MakeFolder("back", {"wall.png"});
  Open();
  form->rgStyleControl->SetItemIndex(1);
  form->udProgressStep->SetPosition(7);
  form->udProgressDelay->SetPosition(45);
  // Each click toggles a box away from its default. Exact timing starts on (see the start-state
  // test), so one click leaves it off after the restart.
  form->ckExactTiming->click();
  form->ckThreaded->click();
  form->ckCenter->click();
  form->ckStretch->click();
  form->ckProportional->click();
  form->cbBackgroundMode->setCurrentIndex(3);
  form->cbBackgroundModeChange(form->cbBackgroundMode);
  // The answer is queued before the click, because the scripted dialog takes it while the button's
  // handler runs.
  dialogs.PictureAnswers.push_back(program.File("back/wall.png"));
  form->btnChangeBackground->click();
  form->udFrameWidth->SetPosition(6);
  dialogs.ColorAnswers.push_back(QColor(200, 100, 50));
  form->btnChangeFrameColor->click();
  // 6500 ms must come back both as the timer interval and as the label "[ 6.500 Seconds ]".
  form->tbDisplayInterval->setValue(6500);
  form->PlayFolder(other);
  form->move(40, 30);

  Restart();
  EXPECT_EQ(form->rgStyleControl->ItemIndex(), 1);
  EXPECT_EQ(form->Vantrel->Step(), 7);
  EXPECT_EQ(form->edtProgressStep->text(), "7");
  EXPECT_EQ(form->Vantrel->Delay(), 45);
  EXPECT_FALSE(form->Vantrel->ExactTiming());
  EXPECT_FALSE(form->ckExactTiming->isChecked());
  EXPECT_FALSE(form->Vantrel->Threaded());
  EXPECT_FALSE(form->Vantrel->Center());
  EXPECT_TRUE(form->Vantrel->Stretch());
  EXPECT_FALSE(form->Vantrel->Proportional());
  EXPECT_EQ(form->cbBackgroundMode->currentIndex(), 3);
  // Combo index 3 stands for the centred background mode.
  EXPECT_EQ(form->Vantrel->BgMode(), view::bmCentered);
  ASSERT_NE(form->Vantrel->BgPicture().Graphic(), nullptr);
  EXPECT_EQ(form->Vantrel->BgPicture().Width(), 48);  // wall.png, not the 64 x 64 1002.jpg
  EXPECT_EQ(form->Vantrel->FrameWidth(), 6);
  EXPECT_EQ(form->edtFrameWidth->text(), "6");
  EXPECT_EQ(app::ToQColor(form->Vantrel->FrameColor()), QColor(200, 100, 50));
  EXPECT_EQ(form->Timer->interval(), 6500);
  EXPECT_EQ(form->lblDisplayIntervalValue->text(), "[ 6.500 Seconds ]");
  EXPECT_EQ(form->Playlist().PicturesPath(), other);
  EXPECT_EQ(form->Playlist().Pictures(), QStringList({"x.jpg", "y.png"}));
  EXPECT_EQ(form->pos(), QPoint(40, 30));
  // The automatic progress and the running timer are defaults; the restart must keep them, as
  // nothing above changed them.
  EXPECT_TRUE(form->rbProgressAuto->isChecked());
  EXPECT_TRUE(form->Timer->isActive());
  // Loading the file and restarting must not raise any message box.
  EXPECT_TRUE(dialogs.CallsOf(TDialogCall::Message).empty());
}

// The fourth page's choices reach the show at once and survive a restart;
// the default is the show as it was (random order, no caption, the check
// boxes' placement).
TEST_F(StartSettings, ShowChoicesReachTheShowAndSurviveARestart) {
  Open();
  app::TShowChoicesPage* page = form->TabSheet4;
  // Random order sits at index 0 of the order combo; index 1 is name order, as checked below.
  EXPECT_EQ(form->Playlist().Order(), video_export::PhotoOrder::Random);
  EXPECT_EQ(page->cbPhotoOrder->currentIndex(), 0);
  EXPECT_FALSE(page->ckCaptionName->isChecked());
  EXPECT_EQ(page->cbFillPlacement->currentIndex(), 0);
  EXPECT_TRUE(form->Vantrel->CaptionText().isEmpty());

  page->cbPhotoOrder->setCurrentIndex(1);
  page->ckCaptionName->click();
  page->ckCaptionPlace->click();
  page->cbCaptionPosition->setCurrentIndex(1);
  // Fill placement 2 overrides the stretch and proportional boxes: stretch on, proportional off.
  page->cbFillPlacement->setCurrentIndex(2);
  EXPECT_EQ(form->Playlist().Order(), video_export::PhotoOrder::Name);
  EXPECT_TRUE(form->Vantrel->Stretch());
  EXPECT_FALSE(form->Vantrel->Proportional()) << "the composed pictures fill the view exactly";
  // The composed picture has its final size only once the next photo is preloaded.
  ASSERT_TRUE(WaitForPreload());
  // At a device-pixel ratio of 1, inside the frame band.
  EXPECT_EQ(form->Vantrel->Picture().Width(), form->Vantrel->width() - 2 * form->Vantrel->FrameWidth())
      << "the photo to come (48 x 32) is composed at the view's size";
  EXPECT_EQ(form->Vantrel->Picture().Height(), form->Vantrel->height() - 2 * form->Vantrel->FrameWidth());
  // The caption may not be set at once, so the test waits for it instead of reading it now.
  ASSERT_TRUE(WaitUntil([&] { return !form->Vantrel->CaptionText().isEmpty(); }));
  const QString onScreen = form->Playlist().History().back();
  EXPECT_TRUE(form->Vantrel->CaptionText().startsWith(onScreen)) << form->Vantrel->CaptionText().toStdString();
  EXPECT_TRUE(form->Vantrel->CaptionText().contains(QStringLiteral(" / 3")));
  // Caption position index 1 places the caption at the top of the view.
  EXPECT_EQ(form->Vantrel->CaptionRect().top(), 0) << "at the top";

  Restart();
  page = form->TabSheet4;
  EXPECT_EQ(form->Playlist().Order(), video_export::PhotoOrder::Name);
  EXPECT_EQ(page->cbPhotoOrder->currentIndex(), 1);
  EXPECT_TRUE(page->ckCaptionName->isChecked());
  // The date box was never clicked, so it stays off across the restart.
  EXPECT_FALSE(page->ckCaptionDate->isChecked());
  EXPECT_TRUE(page->ckCaptionPlace->isChecked());
  EXPECT_EQ(page->cbCaptionPosition->currentIndex(), 1);
  EXPECT_EQ(page->cbFillPlacement->currentIndex(), 2);
  EXPECT_FALSE(form->Vantrel->Proportional());

  // Back to the check boxes' placement: the view follows them again.
  page->cbFillPlacement->setCurrentIndex(0);
  // Index 0 gives placement back to the check boxes, so proportional turns on again.
  EXPECT_TRUE(form->Vantrel->Proportional());
}

// `--music ""` plays no music for one run; the music remembered stays for
// the next, as any other value given for one run does.
TEST_F(StartSettings, NoMusicForOneRunKeepsTheRememberedMusic) {
  app::TStartSettings remembered;
  remembered.Music = config.filePath("Music");
  app::TStartSettings given;
  given.Music = QString();
  // Overridden lets the value given for this run win over the remembered one.
  Open({}, app::Overridden(remembered, given));
  EXPECT_EQ(form->Music(), nullptr) << "no music this run";
  // ToRemember puts back the remembered music for a value that was given only for this run.
  EXPECT_EQ(app::ToRemember(form->RememberedSettings(), given, remembered).Music, remembered.Music);
}

TEST_F(StartSettings, NothingRememberedIsTheStartStateAsBefore) {
  // Empty settings must reproduce the window's start state, as checked below.
  Open({}, {});
  EXPECT_EQ(form->lblStyleNo->text(), "[ #0 ]");
  EXPECT_EQ(form->lblDisplayIntervalValue->text(), QString::fromUtf8("[ 3.0 秒 ]"));
  EXPECT_EQ(form->Vantrel->Style(), 0);
  EXPECT_EQ(form->Vantrel->Step(), 3);
  EXPECT_EQ(form->Vantrel->BgMode(), view::bmTiled);
  EXPECT_EQ(form->Playlist().PicturesPath(), program.File("Photos"));
  // The same values written back and read again change nothing either.
  Restart();
  EXPECT_EQ(form->lblStyleNo->text(), "[ #0 ]");
  EXPECT_EQ(form->lblDisplayIntervalValue->text(), QString::fromUtf8("[ 3.0 秒 ]"));
  // After a save and load, the defaults come back unchanged: delay 30, exact timing on, and frame
  // colour 0x808080.
  EXPECT_EQ(form->Vantrel->Delay(), 30);
  EXPECT_TRUE(form->Vantrel->ExactTiming());
  EXPECT_EQ(form->Vantrel->FrameColor(), 0x808080u);
}

TEST_F(StartSettings, PausedPlayIsRememberedAndStartsPaused) {
  Open();
  form->rbProgressManual->setChecked(true);
  Restart();
  EXPECT_TRUE(form->rbProgressManual->isChecked());
  EXPECT_TRUE(form->Vantrel->Manual());
  EXPECT_TRUE(form->tbProgress->isEnabled());
  EXPECT_FALSE(form->edtProgressStep->isEnabled());
  // The timer is checked again after 200 ms of events, so that a delayed start would also show up.
  EXPECT_FALSE(form->Timer->isActive());
  Pump(200);
  EXPECT_FALSE(form->Timer->isActive());
}

TEST_F(StartSettings, AFolderThatIsGoneOrACommandLineFolderWinsOverTheRememberedOne) {
  app::TStartSettings start;
  // A remembered folder that no longer exists falls back to Photos silently, with no dialog of any
  // kind.
  start.Folder = program.File("gone");
  Open({}, start);
  EXPECT_EQ(form->Playlist().PicturesPath(), program.File("Photos"));
  EXPECT_TRUE(dialogs.Calls.empty());

  const QString other = program.MakeFolder("other", {"x.jpg"});
  start.Folder = other;
  // A folder given on the command line wins over the remembered one, even though the remembered
  // one exists.
  Open({program.File("Photos")}, start);
  EXPECT_EQ(form->Playlist().PicturesPath(), program.File("Photos"));
}

TEST_F(StartSettings, ABackgroundPictureThatIsGoneLeavesTheDefaultAndOpensNoMessage) {
  app::TStartSettings start;
  start.BackgroundPicture = program.File("gone.png");
  start.FrameWidth = 4;
  Open({}, start);
  ASSERT_NE(form->Vantrel->BgPicture().Graphic(), nullptr);
  EXPECT_EQ(form->Vantrel->BgPicture().Width(), 64);  // 1002.jpg
  EXPECT_EQ(form->Vantrel->FrameWidth(), 4);  // the rest applies all the same
  EXPECT_TRUE(dialogs.Calls.empty());
  // A background that failed to load is not written back, so the next run does not try it again.
  EXPECT_FALSE(form->RememberedSettings().BackgroundPicture.has_value());
}

TEST_F(StartSettings, TheFirstStyleIsTheStyleOfTheFirstTransitionInEachOrder) {
  const struct {
    int order, style;
    std::vector<int> expected;  // the styles of the first transitions
  } cases[] = {{0, 5, {5, 6, 7}}, {0, 1, {1, 2}}, {0, 172, {172, 1}}, {2, 40, {40, 40}}, {2, 1, {1, 1}}};
  for (const auto& c : cases) {
    app::TStartSettings start;
    start.StyleOrder = static_cast<video_export::StyleOrder>(c.order);
    start.FirstStyle = c.style;
    Open({}, start);
    // With the timer stopped, only Tick brings transitions, so each one can be checked in turn.
    form->Timer->stop();
    for (int expected : c.expected) {
      Tick();
      EXPECT_EQ(form->Vantrel->Style(), expected) << "order " << c.order << " style " << c.style;
      EXPECT_EQ(form->lblStyleNo->text(), QString("[ #%1 ]").arg(expected));
    }
  }
}

TEST_F(StartSettings, FullScreenStartsOnceTheWindowIsShown) {
  app::TStartSettings start;
  start.FullScreen = true;
  Open({}, start);
  // Full screen waits for the window to be shown; before show() the window is still not full
  // screen.
  EXPECT_FALSE(form->IsFullScreen());
  form->show();
  ASSERT_TRUE(WaitUntil([&] { return form->IsFullScreen(); }, 2000));
  // In full screen the background mode reads none.
  EXPECT_EQ(form->Vantrel->BgMode(), view::bmNone);
  EXPECT_TRUE(form->RememberedSettings().FullScreen.value_or(false));
  // Leaving full screen is remembered too, so the next run starts in a window.
  form->SetFullScreen(false);
  EXPECT_FALSE(form->RememberedSettings().FullScreen.value_or(true));
}

TEST_F(StartSettings, APositionOffEveryScreenIsNotUsed) {
  app::TStartSettings start;
  start.WindowPosition = QPoint(50000, 50000);
  Open();
  // The first Open gives the centred position used when no usable position is given. A position
  // off every screen must end in the same place.
  const QPoint centred = form->pos();
  Open({}, start);
  EXPECT_EQ(form->pos(), centred);
}

}  // namespace
}  // namespace app_test
