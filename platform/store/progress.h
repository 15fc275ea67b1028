#pragma once
// The learner's progress for the run: off unless they choose to keep it ("Keep my progress
// on this device"). While it is off nothing is written and no file is made. While it is on,
// every drill answer is stored, and so are the settings (listening, the neck's hand) and
// the last track and language, which the next run takes up again.
//
// The store is one SQLite file in the data folder; when it cannot be used progress stays
// off, and `unavailable` says why.
//
// The progress belongs to the run's services (services/services.h), which make one
// `RunProgress`; the functions below work with that of the newest alive. Without a run they
// work with one the process keeps for itself (tools and tests that run no app).

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "alive/alive_chain.h"
#include "store/answer.h"
#include "store/progress_view.h"

namespace gn::progress {

struct State;

/// The progress of one run: its store, whether it is kept, why not. While it lives, the one
/// the functions below work with; it closes its store when it goes.
class RunProgress {
 public:
  RunProgress();
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

 private:
  friend State& state();
  std::unique_ptr<State> state_;
  // Last: out of the chain of those alive before the rest of it goes.
  alive::AliveChain<RunProgress>::Link alive_;
};

/// The folder the store lives in: `$XDG_DATA_HOME/guitar-notes`, else
/// `~/.local/share/guitar-notes` (on the web, the page's own storage).
[[nodiscard]] std::string defaultDataFolder();
/// Moves the store to `folder` (for tests and the console's `set data`). What is kept there
/// is taken up at once, as at launch.
void setDataFolder(std::string folder);
[[nodiscard]] std::string storePath();

/// At launch: when the data folder holds a store that keeps progress, opens it and brings
/// back the settings it remembers. Nothing is made when there is none.
void resume();

[[nodiscard]] bool keeping();
/// Turns keeping progress on: opens or makes the store and writes the settings of the run.
/// False when the store cannot be used (see `unavailable`); progress then stays off.
bool startKeeping();
/// Turns it off: nothing more is written. With `deleteStored` every stored answer and
/// setting goes too, else the store remembers only that it is off.
void stopKeeping(bool deleteStored);
/// Deletes everything stored (keeping stays as it is, with a fresh store when on).
bool deleteStored();
/// Whether there is anything to delete: an answer while keeping, a store file while off.
[[nodiscard]] bool anythingStored();

/// Progress cannot be kept in this run, for `why` (a page whose browser refuses storage):
/// it stays off, and `unavailable` says so.
void refuseStorage(std::string why);

/// Why progress cannot be kept ("…/progress.sqlite: read-only"), empty when it can.
[[nodiscard]] const std::string& unavailable();
/// The name a damaged or foreign store file was kept under when a fresh one was started,
/// empty when that has not happened in this run.
[[nodiscard]] const std::string& setAsideAs();

/// Stores one answer while keeping progress; does nothing while off.
void record(const Answer& answer);
/// The section on show, remembered while keeping progress.
void rememberSection(std::string_view track, std::string_view language);
/// The last track and language remembered, if any.
[[nodiscard]] std::optional<std::pair<std::string, std::string>> lastSection();

/// Everything stored added up (empty while off).
[[nodiscard]] ProgressView view();
/// For a drill that picks its questions from what the learner knows: per place of the neck
/// and per note, the questions, first-try rights and median time of the right answers.
[[nodiscard]] std::vector<PlaceTally> placeTallies();
[[nodiscard]] std::vector<NoteTally> noteTallies();
/// "answers N; right R; first try F; …", the console's `progress`.
[[nodiscard]] std::string summary();
/// Writes the stored answers to `path` as CSV. False, with the reason in `why`, when there
/// is nothing to export or the file cannot be written.
bool exportCsv(const std::string& path, std::string& why);

/// Where the learner's "Export" went: the file written, or the download offered.
struct Exported {
  bool downloaded = false;  ///< in a page: offered to the browser as a download named `where`
  std::string where;        ///< the file's path (desktop) or the download's name (page)
};
/// The learner's "Export": every answer as CSV, named after the moment
/// (`guitar-notes-progress-20270104-110512.csv`); on the desktop a file beside the store,
/// in a page a download. Nothing, with the reason in `why`, when it cannot be done.
[[nodiscard]] std::optional<Exported> exportForLearner(std::string& why);

/// Goes up with every change of what is shown (keeping, a reason, an answer stored), and
/// when a run's progress comes or goes.
[[nodiscard]] long revision();

}  // namespace gn::progress
