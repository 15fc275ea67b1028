/*
 * Hands jobs from a calling thread to one started on demand. busy_ holds from posting until the
 * job returns, and post, wait and stop all block on it, so a job must not call them.
 */
#include "sound/worker_thread.h"

#include <utility>

namespace gn::sound {

void WorkerThread::post(std::function<void()> job) {
  std::unique_lock<std::mutex> lock(lock_);
  changed_.wait(lock, [this] { return !busy_; });
  job_ = std::move(job);
  busy_ = true;
  if (!thread_.joinable()) thread_ = std::thread([this] { loop(); });
  changed_.notify_all();
}

void WorkerThread::wait() {
  std::unique_lock<std::mutex> lock(lock_);
  changed_.wait(lock, [this] { return !busy_; });
}

void WorkerThread::stop() {
  {
    std::unique_lock<std::mutex> lock(lock_);
    changed_.wait(lock, [this] { return !busy_; });
    if (!thread_.joinable()) return;
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
  const std::lock_guard<std::mutex> lock(lock_);
  // Left true, the thread a later post starts would end after its first job.
  stopping_ = false;
}

void WorkerThread::loop() {
  if (atStart_) atStart_();
  std::unique_lock<std::mutex> lock(lock_);
  for (;;) {
    changed_.wait(lock, [this] { return job_ != nullptr || stopping_; });
    if (job_ == nullptr) break;  // stopping, with nothing left to do
    std::function<void()> job = std::move(job_);
    // A moved-from std::function may still hold a target, which the loop would take for a new job.
    job_ = nullptr;
    lock.unlock();
    job();
    lock.lock();
    busy_ = false;
    changed_.notify_all();
  }
  lock.unlock();
  if (atExit_) atExit_();
}

}  // namespace gn::sound
