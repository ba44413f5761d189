// The slideshow program: Project22 [options] [FOLDER|PHOTO]
#include <QApplication>
#include <QByteArray>
#include <QLocale>
#include <QTranslator>
#include <cstdio>
#include <exception>
#include <vector>

#include "app/Uphoto.h"
#include "app/command_line.h"
#include "app/console.h"
#include "app/error_text.h"
#include "app/program_files.h"
#include "app/qt_dialogs.h"
#include "app/resources_init.h"
#include "app/settings_store.h"
#include "app/theme.h"
#include "app/translation.h"
#include "export/codec_messages.h"
#include "platform/raster/heap_policy.h"

namespace {

// The program's name at argv[0] is kept, so the parser receives every argument, each read in the
// local 8-bit encoding.
QStringList ProgramArguments(int argc, char** argv) {
  QStringList arguments;
  for (int i = 0; i < argc; ++i) arguments << QString::fromLocal8Bit(argv[i]);
  return arguments;
}

// Empty lines are skipped, so a store call that reports nothing prints nothing.
void PrintProblems(const QStringList& lines) {
  for (const QString& line : lines) {
    if (!line.isEmpty()) app::PrintProblem(line);
  }
}

}  // namespace

int main(int argc, char** argv) {
  raster::KeepHeapForNextFrames();
  video_export::ShowCodecMessages(false);
  // The command line is read before the toolkit starts, so that --help and a
  // bad value answer without a display and before any window opens.
  const app::TCommandLine line = app::ParseCommandLine(ProgramArguments(argc, argv));
  switch (line.Action) {
    case app::TCommandLine::TAction::ShowHelp:
    // Help and version are answered with status 0 before any toolkit or window exists.
    case app::TCommandLine::TAction::ShowVersion: std::fputs(line.Text.toLocal8Bit().constData(), stdout); return 0;
    case app::TCommandLine::TAction::Fail:
      std::fprintf(stderr, "%s\n", app::PrintableLine(line.Text).toLocal8Bit().constData());
      return app::kBadCommandLineStatus;
    case app::TCommandLine::TAction::Run: break;
  }

  // The toolkit sees only its own options: it would take --style for itself.
  std::vector<QByteArray> toolkitArguments;
  // toolkitArguments owns the bytes that toolkitArgv points into; both must outlive the
  // QApplication, which keeps argc and argv for its whole life.
  for (const QString& argument : line.ToolkitArguments) toolkitArguments.push_back(argument.toLocal8Bit());
  std::vector<char*> toolkitArgv;
  for (QByteArray& argument : toolkitArguments) toolkitArgv.push_back(argument.data());
  // The trailing null ends argv but is not counted in toolkitArgc.
  toolkitArgv.push_back(nullptr);
  int toolkitArgc = static_cast<int>(toolkitArguments.size());
  QApplication application(toolkitArgc, toolkitArgv.data());
  QApplication::setApplicationName(QStringLiteral("Project22"));
  QGuiApplication::setDesktopFileName(QStringLiteral(VANTREL_APP_ID));
  // Screens count from 0, and this needs the toolkit running to list them: with two screens, 0 and
  // 1 pass and 2 fails.
  if (line.Screen && *line.Screen >= QGuiApplication::screens().size()) {
    std::fprintf(stderr, "%s\n",
                 app::PrintableLine(app::NoSuchScreenError(QString::fromLocal8Bit(argv[0]), *line.Screen,
                                                           QGuiApplication::screens().size()))
                     .toLocal8Bit()
                     .constData());
    return app::kBadCommandLineStatus;
  }
  app::InitResources();
  // Both translators stay installed while they live, so they are kept on main's stack until exec
  // returns.
  QTranslator english;
  app::InstallTranslation(application, english, QLocale::system());
  QTranslator toolkitChinese;
  app::InstallToolkitTranslation(application, toolkitChinese, QLocale::system());

  const app::TSettingsStore store(app::TSettingsStore::DefaultFile());
  app::TSettingsStore::TLoaded remembered;
  // On reset, remembered stays default-constructed, so the start uses only the command-line
  // settings.
  if (line.ResetSettings) {
    PrintProblems({store.Reset()});
  } else {
    remembered = store.Load();
    PrintProblems(remembered.Problems);
  }

  app::TQtDialogs dialogs;
  app::ApplyTheme(application, app::kThemeName, dialogs);

  const app::TProgramFiles files = app::LocateProgramFiles(QCoreApplication::applicationDirPath());
  try {
    app::MakeUserAlbumOnFirstStart(files);
  } catch (const std::exception& error) {
    // The window still opens; it reports the missing album when it lists it.
    dialogs.Message(nullptr, {QCoreApplication::applicationName(),
                              app::ErrorText(error),
                              app::TMessageIcon::Error,
                              {app::TMessageButton::Ok}});
  }

  // A top-level window has its own task-bar button.
  app::TFormSetup setup;
  setup.ProgramDir = files.DataDir;
  setup.AlbumHome = files.AlbumHome;
  setup.Arguments = line.Arguments;
  setup.Dialogs = &dialogs;
  // Command-line settings override the remembered ones for this run only.
  setup.Start = app::Overridden(remembered.Settings, line.Settings);
  setup.Recursive = line.Recursive;
  setup.Screen = line.Screen;
  app::TPhotosform Photosform(setup);
  Photosform.show();
  const int status = application.exec();
  // Photosform is still alive here, so its settings can be read after the event loop ends; a save
  // problem is printed but does not change the exit status.
  PrintProblems({store.Save(app::ToRemember(Photosform.RememberedSettings(), line.Settings, remembered.Settings))});
  return status;
}
