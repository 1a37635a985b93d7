// SPDX-License-Identifier: MIT
// The real pelbixsolo-server program: command line, start-up line, request
// log, a prompt stop on SIGTERM whatever clients do, and no password left
// in the process list.
#include <csignal>
#include <gtest/gtest.h>
#include <fstream>
#include <sqlite3.h>
#include <poll.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include "testserver.h"

extern char** environ;

namespace {
using namespace std::chrono_literals;

class ServerProcess {
public:
    // launcher: a program that runs the server, as "prlimit --nofile=N".
    explicit ServerProcess(const std::vector<std::string>& args, const std::vector<std::string>& launcher = {})
    {
        int pipeEnds[2];
        if (::pipe(pipeEnds) != 0)
            throw std::runtime_error("pipe");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDERR_FILENO);
        posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
        std::vector<std::string> all = launcher;
        all.emplace_back(PELBIX_SERVER_EXE);
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (auto& a : all)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawnp(&m_pid, all.front().c_str(), &actions, nullptr, argv.data(), environ) != 0)
            throw std::runtime_error("cannot start " PELBIX_SERVER_EXE);
        posix_spawn_file_actions_destroy(&actions);
        ::close(pipeEnds[1]);
        m_output = pipeEnds[0];
    }
    ~ServerProcess()
    {
        if (m_pid > 0) {
            ::kill(m_pid, SIGKILL);
            ::waitpid(m_pid, nullptr, 0);
        }
        ::close(m_output);
    }

    // Output read so far plus whatever arrives until text shows up or the
    // wait runs out.
    std::string readUntil(std::string_view text, std::chrono::milliseconds wait = 10s)
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        while (m_text.find(text) == std::string::npos) {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(until - std::chrono::steady_clock::now());
            pollfd fd{m_output, POLLIN, 0};
            if (left.count() <= 0 || ::poll(&fd, 1, static_cast<int>(left.count())) <= 0)
                break;
            char buffer[4096];
            const ssize_t got = ::read(m_output, buffer, sizeof buffer);
            if (got <= 0)
                break;
            m_text.append(buffer, static_cast<std::size_t>(got));
        }
        return m_text;
    }

    // Exit status, or -1 when the program has not ended within the wait.
    int waitForExit(std::chrono::milliseconds wait = 10s)
    {
        const auto until = std::chrono::steady_clock::now() + wait;
        int status = 0;
        while (std::chrono::steady_clock::now() < until) {
            if (::waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            std::this_thread::sleep_for(20ms);
        }
        return -1;
    }

    void signal(int number) const { ::kill(m_pid, number); }
    [[nodiscard]] pid_t pid() const { return m_pid; }

private:
    pid_t m_pid = -1;
    int m_output = -1;
    std::string m_text;
};

int portFrom(const std::string& output)
{
    const std::string marker = "listening on 127.0.0.1:";
    const auto at = output.find(marker);
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + marker.size());
}
} // namespace

TEST(ServerProcess, ServesLogsEachRequestAndStopsCleanlyOnSigterm)
{
    TempFolder folder;
    ServerProcess server({"--listen", "127.0.0.1:0", "--data", folder.path().string(), "--version-text", "1.0.3"});
    const int port = portFrom(server.readUntil(", scores in"));
    ASSERT_GT(port, 0) << server.readUntil("");

    EXPECT_EQ(httpRequest(port, "GET", "/pelbixsolo/pelbixsoloversion.txt").body, "1.0.3");
    const std::string log = server.readUntil("pelbixsoloversion.txt");
    EXPECT_NE(log.find(" 127.0.0.1 \"GET /pelbixsolo/pelbixsoloversion.txt HTTP/1.1\" 200 5\n"), std::string::npos)
        << log;
    EXPECT_TRUE(std::filesystem::exists(folder.path() / "pelbixsolo-scores.sqlite3"));

    server.signal(SIGTERM);
    EXPECT_EQ(server.waitForExit(), 0);
    EXPECT_NE(server.readUntil("stopped").find("pelbixsolo-server: stopped"), std::string::npos);
}

TEST(ServerProcess, HelpAndBadOptions)
{
    ServerProcess help({"--help"});
    EXPECT_EQ(help.waitForExit(), 0);
    EXPECT_NE(help.readUntil("--post-limit").find("--post-limit"), std::string::npos);

    ServerProcess bad({"--listen", "nowhere"});
    EXPECT_EQ(bad.waitForExit(), 2);
    EXPECT_NE(bad.readUntil("--listen").find("--listen"), std::string::npos);
}

TEST(ServerProcess, SigtermUnderAttackEndsWithinTwoSecondsStoringNothingHalfWay)
{
    TempFolder folder;
    ServerProcess server({"--listen", "127.0.0.1:0", "--data", folder.path().string(), "--database-timeout", "60"});
    const int port = portFrom(server.readUntil(", scores in"));
    ASSERT_GT(port, 0) << server.readUntil("");

    // Slow clients hold connections; a post waits for a write lock held here.
    std::vector<int> slow;
    for (int i = 0; i < 100; ++i) {
        slow.push_back(connectLoopback(port, 5s));
        ::send(slow.back(), "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
    }
    sqlite3* db = nullptr;
    sqlite3_open((folder.path() / "pelbixsolo-scores.sqlite3").c_str(), &db);
    ASSERT_EQ(sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    HttpAnswer post;
    std::thread poster([&] { post = httpRequest(port, "GET", postTarget("Late", "3/7/26", "50"), {}, 10s, kOtherClientAddress); });
    (void)server.readUntil("X", 500ms); // time for the post to reach the database

    server.signal(SIGTERM);
    EXPECT_EQ(server.waitForExit(2s), 0);
    poster.join();
    EXPECT_TRUE(post.status == 503 || post.status == 0) << post.status;
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_stmt* count = nullptr;
    sqlite3_prepare_v2(db, "SELECT count(*) FROM pelbixsolo_scores", -1, &count, nullptr);
    ASSERT_EQ(sqlite3_step(count), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(count, 0), 0);
    sqlite3_finalize(count);
    sqlite3_close(db);
    for (const int sock : slow)
        ::close(sock);
}

TEST(ServerProcess, DatabasePasswordLeavesTheProcessListAndTheLog)
{
    ServerProcess server({"--database", "postgresql://pelbix:s3cret@127.0.0.1:1/none", "--database-timeout", "2"});
    (void)server.readUntil("PGPASSWORD", 2s);
    std::ifstream cmdline("/proc/" + std::to_string(server.pid()) + "/cmdline", std::ios::binary);
    const std::string arguments((std::istreambuf_iterator<char>(cmdline)), std::istreambuf_iterator<char>());
    EXPECT_NE(arguments.find("pelbix:xxxxxx@127.0.0.1"), std::string::npos) << arguments;
    EXPECT_EQ(server.waitForExit(), 1);
    EXPECT_EQ(server.readUntil("").find("s3cret"), std::string::npos);
}

TEST(ServerProcess, SecondServerOnABusyPortSaysWhyAndLeavesNoDatabase)
{
    TempFolder first;
    TempFolder second;
    ServerProcess running({"--listen", "127.0.0.1:0", "--data", first.path().string()});
    const int port = portFrom(running.readUntil(", scores in"));
    ASSERT_GT(port, 0) << running.readUntil("");

    ServerProcess late({"--listen", "127.0.0.1:" + std::to_string(port), "--data", second.path().string()});
    EXPECT_EQ(late.waitForExit(), 1);
    const std::string output = late.readUntil("in use");
    EXPECT_NE(output.find("cannot listen on 127.0.0.1:" + std::to_string(port) + ": Address already in use"),
              std::string::npos)
        << output;
    EXPECT_TRUE(std::filesystem::is_empty(second.path()));
}

TEST(ServerProcess, SighupReopensTheLogFileAndServingGoesOn)
{
    TempFolder folder;
    const auto logFile = folder.path() / "server.log";
    ServerProcess server({"--listen", "127.0.0.1:0", "--data", folder.path().string(), "--log", logFile.string()});
    const auto logText = [](const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    };
    const auto waitForText = [&](const std::filesystem::path& file, std::string_view text) {
        for (int i = 0; i < 500 && logText(file).find(text) == std::string::npos; ++i)
            (void)server.readUntil("\x01", 20ms); // also notices an early exit
        return logText(file);
    };
    const std::string started = waitForText(logFile, ", scores in");
    const int port = portFrom(started);
    ASSERT_GT(port, 0) << started << server.readUntil("");

    // A log rotation: the old file moved away, then SIGHUP.
    std::filesystem::rename(logFile, folder.path() / "server.log.1");
    server.signal(SIGHUP);
    EXPECT_NE(waitForText(logFile, "SIGHUP: reopened").find("SIGHUP: reopened the log file"), std::string::npos);
    EXPECT_EQ(httpRequest(port, "GET", ScoreServer::kListPath).status, 200);
    EXPECT_NE(waitForText(logFile, "pelbixsolo.shtml").find("\"GET /counter/pelbixsolo.shtml HTTP/1.1\" 200"),
              std::string::npos);
    server.signal(SIGTERM);
    EXPECT_EQ(server.waitForExit(), 0);
    EXPECT_NE(logText(logFile).find("pelbixsolo-server: stopped"), std::string::npos);
}

TEST(ServerProcess, OutOfDescriptorsAnswers503AndSaysWhy)
{
    TempFolder folder;
    ServerProcess server({"--listen", "127.0.0.1:0", "--data", folder.path().string(), "--threads", "1",
                          "--per-address-limit", "0"},
                         {"prlimit", "--nofile=64:64"});
    const int port = portFrom(server.readUntil(", scores in"));
    if (port <= 0)
        GTEST_SKIP() << "cannot start the server under prlimit: " << server.readUntil("");
    std::vector<int> held;
    for (int i = 0; i < 100; ++i) {
        held.push_back(connectLoopback(port, 5s));
        ::send(held.back(), "GET / HTTP/1.1\r\n", 16, MSG_NOSIGNAL);
    }
    // Answered at once, not left in the kernel's queue: 503, or 200 when a
    // slow machine let the oldest half-sent request age enough to make room.
    const int status = httpRequest(port, "GET", "/counter/pelbixsolo.shtml", {}, 5s, kOtherClientAddress).status;
    EXPECT_TRUE(status == 503 || status == 200) << status;
    EXPECT_NE(server.readUntil("no file descriptor left").find("refused: no file descriptor left"), std::string::npos);
    for (const int sock : held)
        ::close(sock);
}
