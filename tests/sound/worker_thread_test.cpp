// The sound's worker thread runs its jobs one after another on one thread kept between them,
// with its start and end work on that thread; `wait` returns once the last job is done, and a
// stopped worker starts again for the next job.

#include "sound/worker_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace gn::sound {
namespace {

TEST(WorkerThread, RunsJobsInTurnOnOneKeptThread) {
  std::mutex lock;
  std::vector<std::thread::id> ran;  // the thread of the start, each job and the end, in order
  std::vector<int> order;
  auto note = [&](int what) {
    const std::lock_guard<std::mutex> held(lock);
    ran.push_back(std::this_thread::get_id());
    order.push_back(what);
  };
  {
    WorkerThread worker([&] { note(-1); }, [&] { note(-2); });
    std::atomic<bool> slowDone{false};
    worker.post([&] {
      std::this_thread::sleep_for(std::chrono::milliseconds(30));
      slowDone = true;
      note(1);
    });
    worker.post([&] { note(2); });  // waits for the slow one: one job at a time
    worker.wait();
    EXPECT_TRUE(slowDone);
    {
      const std::lock_guard<std::mutex> held(lock);
      EXPECT_EQ(order, (std::vector<int>{-1, 1, 2}));
    }
    worker.stop();                  // the end runs on the thread
    worker.post([&] { note(3); });  // a new thread, started again
    worker.wait();
  }
  ASSERT_EQ(order, (std::vector<int>{-1, 1, 2, -2, -1, 3, -2}));
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(ran[i], ran[0]) << i;  // the first thread throughout
  for (std::size_t i = 5; i < 7; ++i) EXPECT_EQ(ran[i], ran[4]) << i;
  for (const std::thread::id id : ran) EXPECT_NE(id, std::this_thread::get_id());
}

}  // namespace
}  // namespace gn::sound
