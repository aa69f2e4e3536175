#include "app/analysis/worker_pool.h"

#include <poll.h>
#include <sched.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <thread>

#include "units/console.h"

namespace ogivex {

int MachineCores() {
  cpu_set_t Allowed;
  CPU_ZERO(&Allowed);
  if (sched_getaffinity(0, sizeof Allowed, &Allowed) == 0 && CPU_COUNT(&Allowed) > 0) {
    return CPU_COUNT(&Allowed);
  }
  const unsigned Cores = std::thread::hardware_concurrency();
  return Cores > 0 ? static_cast<int>(Cores) : 1;
}

// ------------------------------------------------------------------ wire

void WireWriter::Int(std::int64_t V) {
  Out.append(reinterpret_cast<const char*>(&V), sizeof V);
}

void WireWriter::Float(long double V) {
  Out.append(reinterpret_cast<const char*>(&V), sizeof V);
}

void WireWriter::Text(const std::string& S) {
  Int(static_cast<std::int64_t>(S.size()));
  Out.append(S);
}

void WireReader::Take(void* Into, std::size_t N) {
  // A short message can only come from a worker that broke off mid-reply,
  // which the pool reports as an ended worker; reading past it is a bug.
  if (At + N > In.size()) std::abort();
  std::memcpy(Into, In.data() + At, N);
  At += N;
}

std::int64_t WireReader::Int() {
  std::int64_t V = 0;
  Take(&V, sizeof V);
  return V;
}

long double WireReader::Float() {
  long double V = 0;
  Take(&V, sizeof V);
  return V;
}

std::string WireReader::Text() {
  const auto N = static_cast<std::size_t>(Int());
  std::string S(N, '\0');
  if (N > 0) Take(S.data(), N);
  return S;
}

// ------------------------------------------------------------------ framing

namespace {

bool SendAll(int Socket, const char* Data, std::size_t N) {
  while (N > 0) {
    // MSG_NOSIGNAL: a peer that has gone is an error to handle, not SIGPIPE.
    const ssize_t Sent = send(Socket, Data, N, MSG_NOSIGNAL);
    if (Sent < 0 && errno == EINTR) continue;
    if (Sent <= 0) return false;
    Data += Sent;
    N -= static_cast<std::size_t>(Sent);
  }
  return true;
}

bool ReceiveAll(int Socket, char* Data, std::size_t N) {
  while (N > 0) {
    const ssize_t Got = recv(Socket, Data, N, 0);
    if (Got < 0 && errno == EINTR) continue;
    if (Got <= 0) return false;
    Data += Got;
    N -= static_cast<std::size_t>(Got);
  }
  return true;
}

// A message is its length (8 bytes) followed by its bytes.
bool SendMessage(int Socket, const std::string& Bytes) {
  const std::uint64_t N = Bytes.size();
  // One send for both parts: half the calls into the system.
  std::string Message(reinterpret_cast<const char*>(&N), sizeof N);
  Message += Bytes;
  return SendAll(Socket, Message.data(), Message.size());
}

bool ReceiveMessage(int Socket, std::string& Bytes) {
  std::uint64_t N = 0;
  if (!ReceiveAll(Socket, reinterpret_cast<char*>(&N), sizeof N)) return false;
  Bytes.assign(N, '\0');
  return N == 0 || ReceiveAll(Socket, Bytes.data(), N);
}

}  // namespace

// ------------------------------------------------------------------ pool

WorkerPool::WorkerPool(int NWorkers, JobFunction Work) {
  // Whatever the console holds unwritten would be copied into every worker.
  Console::Flush();
  Workers.reserve(static_cast<std::size_t>(NWorkers));
  for (int I = 0; I < NWorkers; ++I) Start(Work);
}

WorkerPool::~WorkerPool() {
  for (Worker& W : Workers) End(W, W.Busy);
}

void WorkerPool::Start(const JobFunction& Work) {
  int Ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, Ends) != 0) return;
  const pid_t Run = getpid();
  const pid_t Pid = fork();
  if (Pid < 0) {
    close(Ends[0]);
    close(Ends[1]);
    return;
  }
  if (Pid == 0) {
    EndWithRun(Run);
    close(Ends[0]);
    // The sockets of the workers started before this one belong to the run:
    // held open here, they would keep those workers from seeing their end.
    for (const Worker& Other : Workers) close(Other.Socket);
    Serve(Ends[1], Work);
  }
  close(Ends[1]);
  Workers.push_back(Worker{Pid, Ends[0], false, 0});
}

void WorkerPool::EndWithRun(pid_t Run) {
  // A run that dies without ending its workers (SIGKILL, a CPU-time limit)
  // must not leave them computing for minutes: the kernel kills a worker
  // when the run goes. Between the fork and this call the run may already
  // have gone, in which case the worker has a new parent and ends itself.
  // Elsewhere a worker notices the run's end only at its socket, between
  // jobs.
#ifdef __linux__
  prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
  if (getppid() != Run) _exit(0);
}

void WorkerPool::Serve(int Socket, const JobFunction& Work) {
  // An interrupt ends a worker at once: whatever the run does on an
  // interrupt (flushing reports, a message) is the run's to do, not a copy's.
  for (const int Signal : {SIGINT, SIGTERM, SIGHUP, SIGQUIT}) std::signal(Signal, SIG_DFL);
  std::string Job;
  while (ReceiveMessage(Socket, Job)) {
    if (!SendMessage(Socket, Work(Job))) break;
  }
  // _exit, not exit: the worker's copies of the report files' buffers and of
  // the run's exit handlers must never run.
  _exit(0);
}

void WorkerPool::End(Worker& W, bool Kill) {
  if (W.Pid < 0) return;
  if (Kill) kill(W.Pid, SIGKILL);
  close(W.Socket);
  while (waitpid(W.Pid, nullptr, 0) < 0 && errno == EINTR) {
  }
  W.Pid = -1;
  W.Socket = -1;
  W.Busy = false;
}

int WorkerPool::Busy() const {
  int N = 0;
  for (const Worker& W : Workers) N += W.Busy ? 1 : 0;
  return N;
}

int WorkerPool::IdleWorker() const {
  for (std::size_t I = 0; I < Workers.size(); ++I) {
    if (Workers[I].Pid >= 0 && !Workers[I].Busy) return static_cast<int>(I);
  }
  return -1;
}

bool WorkerPool::Submit(int Index, std::int64_t Tag, const std::string& Job) {
  Worker& W = Workers[static_cast<std::size_t>(Index)];
  if (!SendMessage(W.Socket, Job)) {
    End(W, true);
    return false;
  }
  W.Busy = true;
  W.Tag = Tag;
  return true;
}

bool WorkerPool::Wait(Reply& R) {
  std::vector<pollfd> Polls;
  std::vector<Worker*> Polled;
  for (Worker& W : Workers) {
    if (!W.Busy) continue;
    Polls.push_back(pollfd{W.Socket, POLLIN, 0});
    Polled.push_back(&W);
  }
  const int Ready = poll(Polls.data(), Polls.size(), -1);
  if (Ready < 0 && errno == EINTR) return false;
  for (std::size_t I = 0; I < Polls.size(); ++I) {
    // A failed poll or one that reports an error is read too: the read
    // then tells an ended worker.
    if (Ready > 0 && Polls[I].revents == 0) continue;
    Worker& W = *Polled[I];
    R = Reply{};
    R.Tag = W.Tag;
    W.Busy = false;
    if (!ReceiveMessage(W.Socket, R.Bytes)) {
      R.WorkerEnded = true;
      End(W, true);
    }
    return true;
  }
  return false;
}

}  // namespace ogivex
