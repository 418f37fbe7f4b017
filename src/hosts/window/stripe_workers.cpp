// Stripe jobs on a few threads, waited for in order.
#include "hosts/window/stripe_workers.hpp"

#include <utility>

namespace platform::sdl_detail {

StripeWorkers::StripeWorkers(int threads) {
  threads_.reserve(static_cast<std::size_t>(threads));
  for (int i = 0; i < threads; ++i) threads_.emplace_back([this, i] { run(i); });
}

StripeWorkers::~StripeWorkers() {
  {
    // Set under the mutex, so a worker between testing its condition and sleeping cannot miss the
    // wake-up.
    const std::lock_guard lock(mutex_);
    ending_ = true;
  }
  work_.notify_all();
  for (std::thread& t : threads_) t.join();
}

void StripeWorkers::start(int count, Job job) {
  // The job runs outside the lock, so job_ must not be replaced until the previous round's last
  // stripe is done.
  finish();
  {
    const std::lock_guard lock(mutex_);
    job_ = std::move(job);
    count_ = count;
    next_ = 0;
    finished_.assign(static_cast<std::size_t>(count), 0);
  }
  work_.notify_all();
}

int StripeWorkers::wait_for(int index) {
  std::unique_lock lock(mutex_);
  while (finished_[static_cast<std::size_t>(index)] == 0) {
    // Rather than sleep, the caller scales unclaimed stripes itself, perhaps later ones than it
    // waits for.
    if (next_ < count_) {
      do_next(lock, threads());
    } else {
      done_.wait(lock);
    }
  }
  // Counts on over stripes already done: for index 2 with 3 and 4 finished and 5 not, returns 5.
  int after = index + 1;
  while (after < count_ && finished_[static_cast<std::size_t>(after)] != 0) ++after;
  return after;
}

void StripeWorkers::finish() {
  std::unique_lock lock(mutex_);
  // All stripes being claimed is not enough, as the last may still be running.
  done_.wait(lock, [&] { return next_ >= count_ && running_ == 0; });
}

void StripeWorkers::do_next(std::unique_lock<std::mutex>& lock, int worker) {
  // Claimed under the lock, so no two threads get the same stripe.
  const int index = next_++;
  ++running_;
  lock.unlock();
  job_(index, worker);
  lock.lock();
  --running_;
  finished_[static_cast<std::size_t>(index)] = 1;
  done_.notify_all();
}

void StripeWorkers::run(int worker) {
  std::unique_lock lock(mutex_);
  for (;;) {
    work_.wait(lock, [&] { return ending_ || next_ < count_; });
    // Tested before taking work, so stripes still unclaimed at destruction are dropped.
    if (ending_) return;
    do_next(lock, worker);
  }
}

}  // namespace platform::sdl_detail
