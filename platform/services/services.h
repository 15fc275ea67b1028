#pragma once
// The services of one run of the app: its stage, and what the platform keeps for the run
// beside it (where its trace lines go, the run's settings, its progress, the advertising layer and the
// pages it shows on that stage, its random source, the log of its sounds, its mixer, what it hears, its
// browser). Each front end (the window, the headless console, the web page) and each test that runs the app
// makes one and hands them, or their stage, to what it drives; display objects reach the stage they stand on
// through `stage()`. A test that needs a clean run makes a fresh one instead of resetting anything.

#include "ads/advertising.h"
#include "browser/browser.h"
#include "display/stage.h"
#include "listen/hearing.h"
#include "random/random.h"
#include "settings/run_settings.h"
#include "sound/sound.h"
#include "sound/sound_log.h"
#include "store/progress.h"
#include "trace/trace.h"

namespace gn {

class Services {
 public:
  Services();
  ~Services();
  Services(const Services&) = delete;
  Services& operator=(const Services&) = delete;

  // What the lessons reach while they are built, run and let go: made before the stage, gone after it.
  trace::RunTrace trace;     // where the run's trace lines go
  random::Source random;     // drawn from by the lessons; the console and the soak test seed it
  sound::SoundLog soundLog;  // what the mixer was asked to play
  sound::Mixer mixer;        // silent until the front end starts it; shut down as it goes
  listen::Hearing hearing;   // the microphone or a file, heard in display-frame time
  browser::Browser browser;  // records the store links opened; a front end that shows the app hands them on
  Stage stage;               // made before the services below, gone after them: they show on it until they go
  run_settings::RunSettings settings;
  progress::RunProgress progress;  // after the settings: it brings back those it remembers
  ads::Advertising advertising;
};

}  // namespace gn
