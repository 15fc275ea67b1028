#pragma once
// One thread kept for the sound's slow work (starting, opening and closing the audio device),
// which runs one job at a time. It is started on the first job and then waits for the next:
// a thread made anew for each job is the last to get a processor on a busy machine, and a
// note waiting on its device being opened again waited with it (several milliseconds).

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace gn::sound {

class WorkerThread {
 public:
  /// `atStart` runs on the thread as it starts (to raise its priority), `atExit` before it
  /// ends (its per-thread state to free).
  explicit WorkerThread(std::function<void()> atStart = {}, std::function<void()> atExit = {})
      : atStart_(std::move(atStart)), atExit_(std::move(atExit)) {}
  ~WorkerThread() { stop(); }
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  /// Runs `job` on the thread, once the job before it has finished.
  void post(std::function<void()> job);
  /// Waits until the last job posted has finished.
  void wait();
  /// Waits for the last job, then ends the thread (a later `post` starts it again).
  void stop();

 private:
  void loop();

  std::function<void()> atStart_;
  std::function<void()> atExit_;
  std::mutex lock_;
  std::condition_variable changed_;
  std::function<void()> job_;  ///< posted and not yet taken
  bool busy_ = false;          ///< a job is posted or running
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace gn::sound
