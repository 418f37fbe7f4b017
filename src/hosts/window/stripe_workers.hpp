// A few threads that scale the stripes of a large frame while the window host shows the ones
// already done: the display copies stripe after stripe in order while the next are scaled.
//
// Jobs are numbered 0..count-1 and taken in that order, also by the host while it waits for each
// in turn. The threads start at the first large frame (a small window never has them) and end
// with the host.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace platform::sdl_detail {

class StripeWorkers {
 public:
  // Runs job(index, worker) for one index; `worker` (0..threads-1) names the thread, for its
  // own scratch memory.
  using Job = std::function<void(int index, int worker)>;

  explicit StripeWorkers(int threads);
  ~StripeWorkers();
  StripeWorkers(const StripeWorkers&) = delete;
  StripeWorkers& operator=(const StripeWorkers&) = delete;

  int threads() const { return static_cast<int>(threads_.size()); }
  // Starts jobs 0..count-1 (the last ones must be finished: see finish()).
  void start(int count, Job job);
  // Waits until job `index` is done, meanwhile doing jobs not yet taken itself (as worker number
  // threads()), so that a frame never waits for a thread that has yet to wake on a busy machine;
  // returns the first job after it not yet done (or the count), so that the caller can take
  // every job done meanwhile at once.
  int wait_for(int index);
  // Waits until every job started is done.
  void finish();

 private:
  void run(int worker);
  // Takes the next job and does it (the lock held on entry and on return).
  void do_next(std::unique_lock<std::mutex>& lock, int worker);

  std::mutex mutex_;
  std::condition_variable work_;  // a job to take, or the end
  std::condition_variable done_;  // a job done
  Job job_;
  int count_ = 0;
  int next_ = 0;
  int running_ = 0;
  std::vector<char> finished_;
  bool ending_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace platform::sdl_detail
