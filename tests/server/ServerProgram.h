#pragma once
// The real velm-save-server program run by a test, and the port it reports in its log.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

// Runs the real program with arguments; its output goes to a file.
struct Program {
  pid_t pid = -1;
  std::filesystem::path log;

  Program(const std::vector<std::string>& args, std::filesystem::path logFile) : log(std::move(logFile)) {
    pid = ::fork();
    if (pid == 0) {
      std::FILE* out = std::freopen(log.c_str(), "w", stderr);
      (void)out;
      ::dup2(STDERR_FILENO, STDOUT_FILENO);
      std::vector<char*> argv;
      std::string program = VELM_SAVE_SERVER_PROGRAM;
      argv.push_back(program.data());
      std::vector<std::string> copies = args;
      for (std::string& arg : copies) argv.push_back(arg.data());
      argv.push_back(nullptr);
      ::execv(program.c_str(), argv.data());
      std::_Exit(127);
    }
  }
  ~Program() {
    if (pid > 0) {
      ::kill(pid, SIGKILL);
      ::waitpid(pid, nullptr, 0);
    }
  }
  // Waits for the exit; its status, or -1 after the time-out.
  int Wait(int seconds) {
    for (int i = 0; i < seconds * 100; ++i) {
      int status = 0;
      if (::waitpid(pid, &status, WNOHANG) == pid) {
        pid = -1;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return -1;
  }
  std::string Output() const {
    std::ifstream in(log);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
};

// The port of "listening on http://127.0.0.1:PORT" in the program's log, or 0 after 5 s.
inline int WaitForListeningPort(const Program& program) {
  const std::regex listening("listening on http://127\\.0\\.0\\.1:([0-9]+)");
  std::smatch match;
  for (int i = 0; i < 500; ++i) {
    const std::string output = program.Output();
    if (std::regex_search(output, match, listening)) return std::stoi(match[1].str());
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return 0;
}
