#pragma once
// Worker processes for the bootstrap: each worker is a fork of the run as it
// stands when the pool starts, so it owns a private copy of every piece of
// run state (the distributions with their caches, the generator, the
// shared standard distributions, the problem-report and search settings,
// the console). Jobs and replies are byte strings sent over one socket per
// worker; the pool neither knows nor cares what they mean.
//
// Processes rather than threads: the library keeps its state in process-wide
// variables that the analysis writes as it goes (the search leaves its
// minimum in a module variable, problem reports set the last result code,
// distributions fill integral caches). Each forked worker has its own copy of
// all of it with no change to the library, and runs exactly the code of the
// one-process run, which is what makes its results the same bytes.

#include <sys/types.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ogivex {

// Upper limit of the worker count a user can ask for.
inline constexpr int MaxWorkers = 256;

// The processors this process may run on (at least 1).
int MachineCores();

// Packs integers, extended reals (as their bytes, so that every value
// travels exactly) and strings into one byte string, and reads them back in
// the same order.
class WireWriter {
 public:
  void Int(std::int64_t V);
  void Float(long double V);
  void Text(const std::string& S);
  const std::string& Bytes() const { return Out; }

 private:
  std::string Out;
};

class WireReader {
 public:
  explicit WireReader(const std::string& Bytes) : In(Bytes) {}
  std::int64_t Int();
  long double Float();
  std::string Text();

 private:
  void Take(void* Into, std::size_t N);
  const std::string& In;
  std::size_t At = 0;
};

class WorkerPool {
 public:
  // Runs inside a worker: the reply to one job.
  using JobFunction = std::function<std::string(const std::string& Job)>;

  // Starts NWorkers workers, each serving jobs with Work until the pool ends.
  // Console output not yet flushed is flushed first, so that no worker holds
  // a copy of it. A worker that cannot be started is simply missing.
  WorkerPool(int NWorkers, JobFunction Work);
  // Ends every worker (a busy one is killed) and waits for it.
  ~WorkerPool();
  WorkerPool(const WorkerPool&) = delete;
  WorkerPool& operator=(const WorkerPool&) = delete;

  int Busy() const;
  // The number of workers started (an ended one keeps its number).
  int Size() const { return static_cast<int>(Workers.size()); }
  // The number of a worker waiting for a job; -1 when none is.
  int IdleWorker() const;

  // Hands Job, known by Tag, to the idle worker Index. False when the worker
  // turned out to have ended; the job is then not taken.
  bool Submit(int Index, std::int64_t Tag, const std::string& Job);

  struct Reply {
    std::int64_t Tag = 0;
    bool WorkerEnded = false;  // no reply: the worker died while on this job
    std::string Bytes;
  };
  // Waits until a busy worker replies or ends (true, with its reply in R)
  // or a signal arrives (false), so that the caller can look at it. Only
  // while Busy() > 0.
  bool Wait(Reply& R);

 private:
  struct Worker {
    pid_t Pid = -1;
    int Socket = -1;
    bool Busy = false;
    std::int64_t Tag = 0;
  };
  void Start(const JobFunction& Work);
  // In a new worker: ties its life to the run's (process Run).
  static void EndWithRun(pid_t Run);
  [[noreturn]] void Serve(int Socket, const JobFunction& Work);
  void End(Worker& W, bool Kill);

  std::vector<Worker> Workers;
};

}  // namespace ogivex
